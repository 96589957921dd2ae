// The help page that the program ships: installed with the program, or the
// source tree's copy for a program run from its build tree. The desktop's
// program for HTML shows it, or the program's own window.
#include "helpdocument.h"

#include "helpwindow.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace HelpDocument {

namespace {

// The installed page's place relative to the installed program, so that an
// installation under any prefix (or a staging DESTDIR) finds its own copy.
QString installedPath(const QString& programDir)
{
    return QDir::cleanPath(programDir + QLatin1Char('/') + QStringLiteral(TOLVY_HELP_FROM_PROGRAM));
}

bool inBuildTree(const QString& programDir)
{
    const QString buildDir = QFileInfo(QStringLiteral(TOLVY_BUILD_DIR)).canonicalFilePath();
    const QString dir = QFileInfo(programDir).canonicalFilePath();
    if (buildDir.isEmpty() || dir.isEmpty())
        return false;
    return dir == buildDir || dir.startsWith(buildDir + QLatin1Char('/'));
}

} // namespace

QStringList candidatePaths(const QString& programDir)
{
    QStringList candidates{installedPath(programDir)};
    if (inBuildTree(programDir))
        candidates.append(QStringLiteral(TOLVY_HELP_SOURCE));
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

bool desktopOpensHtml()
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty() || query.isEmpty())
        return false;
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
        && !process.readAllStandardOutput().trimmed().isEmpty();
}

Shown show(const QString& path, QWidget* owner, const DesktopOpener& opener)
{
    if (path.isEmpty())
        return Shown::Nothing;
    const QUrl url = QUrl::fromLocalFile(path);
    if (opener.opensHtml() && (opener.open ? opener.open(url) : QDesktopServices::openUrl(url)))
        return Shown::ByDesktop;

    auto* window = owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new HelpWindow(path, owner);
    window->showInFront();
    return Shown::InOwnWindow;
}

Shown show(QWidget* owner)
{
    return show(path(), owner);
}

} // namespace HelpDocument
