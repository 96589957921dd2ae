// The settings store on QSettings: QSettings finds the file, locks it against
// other processes, merges their changes and replaces the file atomically.
#include "settings/settingsstore.h"

#include "settings/settingsformat.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QThread>

#include <chrono>
#include <memory>

namespace {

const QString organisation = QStringLiteral("Quadrel的扫雷");
const QString application = QStringLiteral("用户设置");

QSettings::Format storeFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(
        QStringLiteral("conf"), &SettingsFormat::read, &SettingsFormat::write, Qt::CaseSensitive);
    return format;
}

std::unique_ptr<QSettings> openStore()
{
    auto settings = std::make_unique<QSettings>(storeFormat(), QSettings::UserScope, organisation, application);
    // One file only: no organisation-wide or system-wide values mixed in.
    settings->setFallbacksEnabled(false);
    return settings;
}

using namespace std::chrono_literals;

// How long a save waits for another copy's lock before it is dropped; the
// saves right after one was dropped (the others of a shut-down) do not wait.
constexpr auto lockWait = 1s;
constexpr auto noWaitAfterDrop = 5s;
// A lock file without a readable owner is taken over once it is this old. A
// live writer fills it right after creating it and holds it with flock() all
// the while; 2 s covers a writer descheduled on a busy machine in between.
constexpr auto emptyLockGrace = 2s;

// QSettings waits for its lock with no bound other than Qt's 30 s staleness,
// which a lock left empty by a killed copy always runs into. So the lock is
// cleared first, with bounds: a dead owner's lock goes at once (Qt checks the
// process), an ownerless one after the grace, and a live owner is waited for
// only briefly. False when the lock stays held; the save is then dropped.
// A writer may still slip in between this and the sync, but it is live and
// holds the lock only for its own quick write.
bool lockObtainable(const QString& lockName)
{
    static QDeadlineTimer noWait;
    QDeadlineTimer deadline(noWait.hasExpired() ? lockWait : 0ms);
    for (;;) {
        QLockFile probe(lockName);
        if (probe.tryLock(0ms)) {
            probe.unlock();
            return true;
        }
        // No folder yet, no permission: the sync finds out and fails at once.
        if (probe.error() != QLockFile::LockFailedError)
            return true;
        qint64 pid = 0;
        QString host;
        QString application;
        if (!probe.getLockInfo(&pid, &host, &application)) {
            const QDateTime changed = QFileInfo(lockName).lastModified();
            const std::chrono::milliseconds age(qAbs(changed.msecsTo(QDateTime::currentDateTime())));
            if (changed.isValid() && age > emptyLockGrace
                && probe.removeStaleLockFile())
                continue;
        }
        if (deadline.hasExpired()) {
            noWait.setRemainingTime(noWaitAfterDrop);
            return false;
        }
        QThread::msleep(10);
    }
}

} // namespace

qint32 SettingsStore::readNumber(const QString& name)
{
    const QVariant value = openStore()->value(name);
    return value.typeId() == QMetaType::Int ? value.toInt() : 0;
}

QString SettingsStore::readText(const QString& name)
{
    const QVariant value = openStore()->value(name);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (value.typeId() == qMetaTypeId<ExpandableText>())
        return SettingsFormat::expandEnvironment(value.value<ExpandableText>().text);
    return QString();
}

SettingsChange& SettingsChange::setNumber(const QString& name, qint32 value)
{
    values_.append({name, QVariant(int(value))});
    return *this;
}

SettingsChange& SettingsChange::setText(const QString& name, const QString& text)
{
    values_.append({name, QVariant(text)});
    return *this;
}

bool SettingsStore::store(const SettingsChange& change)
{
    if (change.isEmpty())
        return true;
    const std::unique_ptr<QSettings> settings = openStore();
    // Checked before the change: QSettings would sync a pending one on destruction.
    if (!lockObtainable(settings->fileName() + QStringLiteral(".lock")))
        return false;
    for (const auto& [name, value] : change.values_)
        settings->setValue(name, value);
    // One sync: QSettings reads the file as it is now, puts these values in
    // and replaces the file atomically.
    settings->sync();
    return settings->status() == QSettings::NoError;
}

bool SettingsStore::storeNumber(const QString& name, qint32 value)
{
    return store(SettingsChange().setNumber(name, value));
}

bool SettingsStore::storeText(const QString& name, const QString& text)
{
    return store(SettingsChange().setText(name, text));
}

void SettingsStore::setBaseFolder(const QString& folder)
{
    QSettings::setPath(storeFormat(), QSettings::UserScope, folder);
}

QString SettingsStore::fileName()
{
    return openStore()->fileName();
}
