// A second copy of the program, as far as the settings store is concerned:
//   storewriter write <folder> <prefix> <count>   stores <prefix>1..<prefix><count> = 1..count
//   storewriter crash <folder>                    starts a write and hangs in it until killed
//   storewriter abandon <folder>                  takes the store's lock and dies holding it
//   storewriter store <folder> <name> <text>      stores one text; exit 0 when stored, 3 when not
//   storewriter loop <folder> <name> <first>      stores <name> = first, first + 1 ... and prints each once stored
//   storewriter dump <folder>                     prints the game's stored values, one a line
#include "settings/settingsstore.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QSaveFile>
#include <QThread>

#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    SettingsStore::setBaseFolder(args[2]);

    if (args[1] == QStringLiteral("write") && args.size() == 5) {
        const int count = args[4].toInt();
        for (int i = 1; i <= count; ++i) {
            if (!SettingsStore::storeNumber(args[3] + QString::number(i), i))
                return 1;
        }
        return 0;
    }

    if (args[1] == QStringLiteral("crash")) {
        // What a write looks like from outside when its process dies half-way.
        QLockFile lock(SettingsStore::fileName() + QStringLiteral(".lock"));
        QSaveFile file(SettingsStore::fileName());
        if (!lock.lock() || !file.open(QIODevice::WriteOnly))
            return 1;
        file.write("级别 = 1\n横 = ");
        file.flush();
        std::puts("writing");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }
    if (args[1] == QStringLiteral("store") && args.size() == 5)
        return SettingsStore::storeText(args[3], args[4]) ? 0 : 3;

    if (args[1] == QStringLiteral("loop") && args.size() == 5) {
        for (int i = args[4].toInt();; ++i) {
            if (SettingsStore::storeNumber(args[3], i))
                std::printf("%d\n", i);
            else
                --i;
            std::fflush(stdout);
        }
    }

    if (args[1] == QStringLiteral("dump")) {
        for (const QString& name : {SettingName::level, SettingName::judgeFlags, SettingName::marks})
            std::printf("%s\n", qPrintable(name + u'=' + SettingsStore::readText(name)
                                           + u'=' + QString::number(SettingsStore::readNumber(name))));
        for (const char16_t* name : {u"初级", u"中级", u"高级"}) {
            const QString key = QString::fromUtf16(name);
            std::printf("%s\n", qPrintable(key + u'=' + SettingsStore::readText(key)));
        }
        for (int i = 3; i < args.size(); ++i)
            std::printf("%s\n", qPrintable(args[i] + u'=' + QString::number(SettingsStore::readNumber(args[i]))));
        return 0;
    }

    if (args[1] == QStringLiteral("abandon")) {
        QLockFile lock(SettingsStore::fileName() + QStringLiteral(".lock"));
        if (!lock.lock())
            return 1;
        _exit(0); // no unlock: the lock file stays, naming a process that is gone
    }
    return 2;
}
