// The program's own help window.
#include "ui/helpwindow.h"

#include "dialogs/dialogplacement.h"

#include <QKeySequence>
#include <QShortcut>
#include <QUrl>

namespace {
// The window's size where nothing smaller is needed: the owner's available area shrinks it, never
// enlarges it.
constexpr QSize preferredSize{640, 720};
} // namespace

HelpWindow::HelpWindow(const QString& path, QWidget* owner) : QTextBrowser(owner)
{
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Tolvy扫雷帮助"));
    setAccessibleName(QStringLiteral("帮助"));
    setSource(QUrl::fromLocalFile(path));
    // At most the screen's available area, frame included; the page scrolls.
    const QRect available = owner ? WindowPlacement::availableArea(*owner) : QRect();
    // fitInside gets the preferred size, the frame margins and the available area, so the window
    // with its frame stays inside that area. Without an owner, or with an empty area, the window
    // takes the full 640 by 720.
    resize(available.isEmpty() ? preferredSize
                               : fitInside(preferredSize, WindowPlacement::frameMargins(*this), available));
    WindowPlacement::keepOnScreenWhenShown(*this, false);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Closing only hides the window, which owner still keeps, so a later showInFront finds it and
    // shows the same page again.
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::showInFront()
{
    show();
    // show alone would leave an already shown window behind the main window; raise and
    // activateWindow bring it forward.
    raise();
    activateWindow();
}
