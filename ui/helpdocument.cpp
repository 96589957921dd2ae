// The help page that the program ships: installed with the program, or the
// source tree's copy for a program run from its build tree. The desktop's
// program for HTML shows it, or the program's own window.
#include "ui/helpdocument.h"

#include "ui/helpwindow.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace HelpDocument {

namespace {

// The installed page's place relative to the installed program, so that an
// installation under any prefix (or a staging DESTDIR) finds its own copy.
QString installedPath(const QString& programDir)
{
    return QDir::cleanPath(programDir + QLatin1Char('/') + QStringLiteral(TOLVY_HELP_FROM_PROGRAM));
}

#ifdef TOLVY_BUILD_DIR
bool inBuildTree(const QString& programDir)
{
    const QString buildDir = QFileInfo(QStringLiteral(TOLVY_BUILD_DIR)).canonicalFilePath();
    const QString dir = QFileInfo(programDir).canonicalFilePath();
    if (buildDir.isEmpty() || dir.isEmpty())
        return false;
    return dir == buildDir || dir.startsWith(buildDir + QLatin1Char('/'));
}
#endif

} // namespace

QStringList candidatePaths(const QString& programDir)
{
    QStringList candidates{installedPath(programDir)};
#ifdef TOLVY_BUILD_DIR
    if (inBuildTree(programDir))
        candidates.append(QStringLiteral(TOLVY_HELP_SOURCE));
#endif
    return candidates;
}

QStringList candidatePaths()
{
    return candidatePaths(QCoreApplication::applicationDirPath());
}

QString path(const QString& programDir)
{
    for (const QString& candidate : candidatePaths(programDir)) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

QString path()
{
    return path(QCoreApplication::applicationDirPath());
}

void askDesktopOpensHtml(QObject* context, const Answer& answer)
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty() || query.isEmpty()) {
        answer(false);
        return;
    }
    // The application's, not context's: a window closed meanwhile only
    // drops the answer, and the program's end stops a question still open.
    auto* process = new QProcess(QCoreApplication::instance());
    const QPointer<QObject> asker(context);
    const auto reply = [process, asker, answer](bool opensHtml) {
        process->deleteLater();
        if (asker)
            answer(opensHtml);
    };
    auto* patience = new QTimer(process);
    patience->setSingleShot(true);
    QObject::connect(patience, &QTimer::timeout, process, &QProcess::kill);
    QObject::connect(process, &QProcess::finished, process,
                     [process, reply](int exitCode, QProcess::ExitStatus status) {
                         reply(status == QProcess::NormalExit && exitCode == 0
                               && !process->readAllStandardOutput().trimmed().isEmpty());
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [reply](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) // the other errors end in finished
            reply(false);
    });
    process->start(query, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    patience->start(5000);
}

void show(const QString& path, QWidget* owner, const DesktopOpener& opener, const std::function<void(Shown)>& done)
{
    const auto report = [done](Shown shown) {
        if (done)
            done(shown);
    };
    if (path.isEmpty()) {
        report(Shown::Nothing);
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    const std::function<bool(const QUrl&)> open = opener.open;
    opener.opensHtml(owner, [=](bool opensHtml) {
        if (opensHtml && (open ? open(url) : QDesktopServices::openUrl(url))) {
            report(Shown::ByDesktop);
            return;
        }
        auto* window = owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
        if (!window)
            window = new HelpWindow(path, owner);
        window->showInFront();
        report(Shown::InOwnWindow);
    });
}

void show(QWidget* owner)
{
    show(path(), owner);
}

} // namespace HelpDocument
