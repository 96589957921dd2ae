// The help page that the program ships.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QUrl;
class QWidget;

namespace HelpDocument {

// Where the page may be for a program in programDir: the copy installed
// beside it first; the source tree's copy only for a program that runs from
// its build tree, so an installed program never hides a missing page.
QStringList candidatePaths(const QString& programDir);
// The same for this program.
QStringList candidatePaths();
// The first candidate that exists, or an empty text.
QString path(const QString& programDir);
QString path();

// Whether the desktop can open an HTML page: xdg-open is there, and xdg-mime
// names a program for text/html. Without one, xdg-open would start and fail
// out of sight, and QDesktopServices::openUrl would still report success.
// Asks the desktop, never starts a browser.
bool desktopOpensHtml();

// The desktop's side of showing the page; tests put stand-ins in.
struct DesktopOpener {
    std::function<bool()> opensHtml = desktopOpensHtml;
    std::function<bool(const QUrl&)> open;   // QDesktopServices::openUrl when empty
};

enum class Shown { Nothing, ByDesktop, InOwnWindow };

// Shows the page at path: with the desktop's program for HTML where there is
// one and it starts; else in the program's own help window, a window kept by
// owner that a second call brings to the front. An empty path (no page)
// shows nothing and asks nothing of the desktop.
Shown show(const QString& path, QWidget* owner, const DesktopOpener& opener = {});
// The program's page.
Shown show(QWidget* owner);

} // namespace HelpDocument
