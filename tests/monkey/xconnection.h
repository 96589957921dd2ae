// A connection of the monkey's own to the X display, for what xdotool does
// not offer: asking a window whether its program still answers, asking it to
// close as the window manager's close button does, and what the server and
// the window manager hold.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

struct xcb_connection_t;

class XConnection {
public:
    XConnection();
    ~XConnection();

    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool isValid() const { return connection_ != nullptr; }

    // Sends the window manager's ping (_NET_WM_PING) to the window and waits
    // for the reply. The program answers it from its GUI thread while it
    // handles X events, so a reply proves that its event loop runs.
    // Gives up early once giveUp returns true.
    bool ping(quint32 window, int timeoutMs, const std::function<bool()>& giveUp = {});
    // WM_DELETE_WINDOW, as the close button of the window's frame sends it.
    bool requestClose(quint32 window);
    // Whether the window bypasses the window manager, as menus do.
    bool isOverrideRedirect(quint32 window) const;
    // Whether a window manager would offer the window its close button: not
    // one that bypasses it (a menu, or the picture that follows a drag of
    // text; Qt 6.8's X11 drag code read a null pointer when that picture was
    // asked to close while its drag ran).
    bool mayAskToClose(quint32 window) const { return !isOverrideRedirect(window); }
    // Gives the window the keyboard focus; done once this returns.
    bool setFocus(quint32 window);
    // The keys (as keycodes) and pointer buttons the X server holds down now.
    struct Held {
        QList<int> keys;
        QList<int> buttons;
        bool isEmpty() const { return keys.isEmpty() && buttons.isEmpty(); }
        QString text() const;
    };
    Held heldInput() const;
    // The window that has the keyboard's focus (0 for none).
    quint32 inputFocus() const;
    // The windows the window manager manages now (_NET_CLIENT_LIST).
    QList<quint32> managedWindows() const;

private:
    bool sendProtocolMessage(quint32 window, quint32 protocol, quint32 stamp);

    xcb_connection_t* connection_ = nullptr;
    quint32 root_ = 0;
    quint32 protocolsAtom_ = 0;
    quint32 pingAtom_ = 0;
    quint32 deleteAtom_ = 0;
    quint32 clientListAtom_ = 0;
    quint32 nextStamp_ = 1;
};
