// The help page that the program ships.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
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
// Asks the desktop, never starts a browser, and never waits: answer is
// called at once where xdg-open or xdg-mime is missing, else from the event
// loop when xdg-mime has answered (false after 5 s without an answer).
// Nothing is called once context is gone.
using Answer = std::function<void(bool)>;
void askDesktopOpensHtml(QObject* context, const Answer& answer);

// The desktop's side of showing the page; tests put stand-ins in.
struct DesktopOpener {
    std::function<void(QObject* context, const Answer& answer)> opensHtml = askDesktopOpensHtml;
    std::function<bool(const QUrl&)> open;   // QDesktopServices::openUrl when empty
};

enum class Shown { Nothing, ByDesktop, InOwnWindow };

// Shows the page at path: with the desktop's program for HTML where there is
// one and it starts; else in the program's own help window, a window kept by
// owner that a second call brings to the front. An empty path (no page)
// shows nothing and asks nothing of the desktop. done, if given, learns how
// the page was shown, once the desktop has answered.
void show(const QString& path, QWidget* owner, const DesktopOpener& opener = {},
          const std::function<void(Shown)>& done = {});
// The program's page.
void show(QWidget* owner);

} // namespace HelpDocument
