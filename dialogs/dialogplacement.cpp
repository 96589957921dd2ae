// Placing the program's windows: dialogs over the main window, and every
// window inside the available area of its screen.
#include "dialogs/dialogplacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
constexpr int frameSides = 6;
constexpr int offsetBelowTop = 90;

// One axis: the start of a span of length inside [low, high).
int keepSpanInside(int start, int length, int low, int high)
{
    if (length >= high - low)
        return low;
    return std::clamp(start, low, high - length);
}

// The frame the window manager has drawn around a shown window, if it has.
QMargins knownFrame(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle && window.isVisible() ? handle->frameMargins() : QMargins();
}

// The frame's top-left corner where the window's client area has topLeft.
QPoint frameCorner(QPoint clientTopLeft, const QMargins& frame)
{
    return clientTopLeft - QPoint(frame.left(), frame.top());
}

void moveFrameTo(QWidget& window, QPoint frameTopLeft, const QMargins& frame, const QSize& clientSize)
{
    // Before the window exists, and once the window manager has framed it,
    // the toolkit places the frame itself; in between, the client area is
    // placed inside the frame as estimated.
    if (!window.testAttribute(Qt::WA_WState_Created) || !knownFrame(window).isNull()) {
        if (window.size() != clientSize)
            window.resize(clientSize);
        window.move(frameTopLeft);
        return;
    }
    window.setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), clientSize));
}

// Applies the rule as the window opens and once more when the window manager
// has framed it; with onResize, also at every change of size while shown.
class ScreenKeeper : public QObject {
public:
    ScreenKeeper(QWidget& window, bool onResize) : QObject(&window), window_(window), onResize_(onResize)
    {
        setObjectName(QStringLiteral("screenKeeper"));
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            framed_ = false;
            // A window nobody placed is the window manager's to place.
            if (window_.testAttribute(Qt::WA_Moved))
                WindowPlacement::keepOnScreen(window_);
            break;
        case QEvent::Resize:
            if (onResize_ && window_.isVisible()) {
                WindowPlacement::keepOnScreen(window_);
                break;
            }
            [[fallthrough]];
        case QEvent::Move:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            if (!framed_ && !knownFrame(window_).isNull()) {
                framed_ = true;
                WindowPlacement::keepOnScreen(window_);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget& window_;
    bool onResize_;
    bool framed_ = false;
};

} // namespace

QPoint keepInside(const QRect& frame, const QRect& available)
{
    return {keepSpanInside(frame.left(), frame.width(), available.left(), available.left() + available.width()),
            keepSpanInside(frame.top(), frame.height(), available.top(), available.top() + available.height())};
}

QSize fitInside(const QSize& wanted, const QMargins& frame, const QRect& available)
{
    const QSize room = available.size().shrunkBy(frame);
    return wanted.boundedTo(room).expandedTo(QSize(1, 1));
}

void placeOverMainWindow(QWidget& dialog, const QWidget* mainWindow, int dialogWidth)
{
    if (!mainWindow)
        return;
    const QRect outer = mainWindow->frameGeometry();
    const QMargins frame = WindowPlacement::frameMargins(dialog);
    QRect wanted(QPoint(outer.left() + outer.width() / 2 - dialogWidth / 2, outer.top() + offsetBelowTop),
                 dialog.size().grownBy(frame));
    if (WindowPlacement::mayPlaceWindows()) {
        const QScreen* screen = mainWindow->screen();
        if (const QScreen* under = QGuiApplication::screenAt(wanted.center()))
            screen = under;
        if (screen)
            wanted.moveTopLeft(keepInside(wanted, screen->availableGeometry()));
    }
    moveFrameTo(dialog, wanted.topLeft(), frame, dialog.size());
    WindowPlacement::keepOnScreenWhenShown(dialog, true);
}

int outerWidth(const QWidget& dialog)
{
    const QRect frame = dialog.frameGeometry();
    return frame.width() > dialog.width() ? frame.width() : dialog.width() + frameSides;
}

namespace WindowPlacement {

bool mayPlaceWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QMargins frameMargins(const QWidget& window)
{
    if (const QMargins own = knownFrame(window); !own.isNull())
        return own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || other->windowType() == Qt::Popup || other->windowType() == Qt::ToolTip)
            continue;
        if (const QMargins theirs = knownFrame(*other); !theirs.isNull())
            return theirs;
    }
    return {};
}

QRect frameFor(const QWidget& window, const QSize& clientSize)
{
    const QMargins frame = frameMargins(window);
    return QRect(frameCorner(window.geometry().topLeft(), frame), clientSize.grownBy(frame));
}

QRect availableArea(const QWidget& window)
{
    const QRect frame = frameFor(window, window.size());
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}

void keepOnScreen(QWidget& window, const QSize& clientSize)
{
    if (!mayPlaceWindows())
        return;
    const QRect available = availableArea(window);
    if (available.isEmpty())
        return;
    const QMargins margins = frameMargins(window);
    QSize size = clientSize;
    // A window the player may resize is made to fit; a fixed one only moves.
    if (window.minimumSize() != window.maximumSize())
        size = fitInside(clientSize, margins, available);
    const QRect frame = frameFor(window, size);
    const QPoint inside = keepInside(frame, available);
    if (inside != frame.topLeft() || size != clientSize)
        moveFrameTo(window, inside, margins, size);
}

void keepOnScreen(QWidget& window)
{
    keepOnScreen(window, window.size());
}

void keepOnScreenWhenShown(QWidget& window, bool onResize)
{
    if (!window.findChild<QObject*>(QStringLiteral("screenKeeper"), Qt::FindDirectChildrenOnly))
        new ScreenKeeper(window, onResize);
}

} // namespace WindowPlacement
