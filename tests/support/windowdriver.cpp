// The game's main window driven inside the process.
#include "tests/support/windowdriver.h"

#include "dialogs/messagebox.h"
#include "settings/settingsstore.h"
#include "tests/support/fieldtext.h"
#include "ui/boardcanvas.h"
#include "ui/fieldlayout.h"

#include <QApplication>
#include <QMouseEvent>

// The QTemporaryDir member is built before this body runs, so its folder already exists when its
// path becomes the settings store's base folder.
IsolatedSettings::IsolatedSettings()
{
    SettingsStore::setBaseFolder(folder.path());
}

WindowDriver::WindowDriver() : window_(std::make_unique<MainWindow>())
{
    // The hook is set only after window_ is built, so messages shown while MainWindow is being
    // constructed do not reach messageShown. The lambda calls the pure virtual messageShown only
    // when a message is shown, never during construction.
    setMessageHook([this](const QString& text, MessageStyle style, const QString& title) {
        messageShown(text, style, title);
    });
    canvas_ = window_->findChild<BoardCanvas*>(QStringLiteral("boardCanvas"));
}

WindowDriver::~WindowDriver()
{
    // The hook captures this, so it is cleared here before the driver's members are destroyed.
    setMessageHook({});
}

void WindowDriver::plant(const QStringList& rows, Level level)
{
    plantField(game(), *window_, rows, level);
}

void WindowDriver::sendMouse(QEvent::Type type, Qt::MouseButton button, QPoint imagePos)
{
    // buttons_ carries the held buttons from call to call, so each event reports the whole state:
    // a left press and then a right press give LeftButton|RightButton, and a move leaves the state
    // unchanged.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        buttons_ |= button;
    else if (type == QEvent::MouseButtonRelease)
        buttons_ &= ~Qt::MouseButtons(button);
    // Image pixel (0, 0) lies canvasEdge pixels inside the widget on each axis.
    const QPointF local = imagePos + QPoint(FieldLayout::canvasEdge, FieldLayout::canvasEdge);
    QMouseEvent event(type, local, canvas_->mapToGlobal(local), button, buttons_, Qt::NoModifier);
    QApplication::sendEvent(canvas_, &event);
}
