// A close request that no window manager sends, ignored.
#pragma once

#include <QObject>

class QEvent;

// Installed on the application: ignores a close request for a window that
// bypasses the window manager, such as the picture that follows a drag of
// text. No window manager asks such a window to close; another program on
// the display can, and Qt's X11 drag code, which still holds the picture,
// then crashes at the drop.
class StrayCloseFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
