// Counts how often a file is put in place (created, or replaced by a rename)
// in its folder, as a reader of the folder sees it.
#pragma once

#include <QByteArray>
#include <QFileInfo>

#include <sys/inotify.h>
#include <unistd.h>


class FileReplacements {
public:
    explicit FileReplacements(const QString& fileName)
        : name_(QFileInfo(fileName).fileName().toUtf8()),
          fd_(inotify_init1(IN_NONBLOCK))
    {
        if (fd_ >= 0)
            inotify_add_watch(fd_, QFileInfo(fileName).path().toUtf8().constData(), IN_MOVED_TO | IN_CREATE);
    }
    ~FileReplacements()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    FileReplacements(const FileReplacements&) = delete;
    FileReplacements& operator=(const FileReplacements&) = delete;

    bool isWatching() const { return fd_ >= 0; }

    // The times since the last call.
    int count()
    {
        int found = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t size = read(fd_, buffer, sizeof buffer);
            if (size <= 0)
                return found;
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && name_ == QByteArray(event->name))
                    ++found;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    QByteArray name_;
    int fd_;
};
