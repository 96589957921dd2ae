// The monkey's own X connection.
#include "tests/monkey/xconnection.h"

#include <QDeadlineTimer>
#include <QStringList>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>

namespace {

// Interns the atom by name and asks the server to create it if it does not exist yet; a failed
// request yields 0 instead of an atom.
quint32 internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, quint16(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return 0;
    const quint32 atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

// Connects to the display named by DISPLAY. If that fails, connection_ stays null, so isValid() is
// false and every other method returns false, 0 or an empty result.
XConnection::XConnection()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
    // The first screen's root window holds _NET_CLIENT_LIST and receives the ping replies.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    protocolsAtom_ = internAtom(connection_, "WM_PROTOCOLS");
    pingAtom_ = internAtom(connection_, "_NET_WM_PING");
    deleteAtom_ = internAtom(connection_, "WM_DELETE_WINDOW");
    clientListAtom_ = internAtom(connection_, "_NET_CLIENT_LIST");
    // The replies to pings are sent to the root window for whoever listens
    // to its changes (Qt) or its children's (the protocol); the window
    // manager's own listening on it does not exclude ours.
    const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

XConnection::~XConnection()
{
    if (connection_)
        xcb_disconnect(connection_);
}

// Builds a WM_PROTOCOLS client message with the protocol atom, the stamp and the window in its
// first three words; for _NET_WM_PING, the client sends those words back unchanged. A true result
// only means the request was flushed, not that the program received it.
bool XConnection::sendProtocolMessage(quint32 window, quint32 protocol, quint32 stamp)
{
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = protocolsAtom_;
    event.data.data32[0] = protocol;
    event.data.data32[1] = stamp;
    event.data.data32[2] = window;
    // An empty mask delivers the event to the client that made the window.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    return xcb_flush(connection_) > 0;
}

// Sends the ping, then alternates between draining the event queue and sleeping on the socket. Any
// event other than the matching reply is freed and dropped. Returns false on a connection error,
// at the deadline, or once giveUp returns true.
bool XConnection::ping(quint32 window, int timeoutMs, const std::function<bool()>& giveUp)
{
    if (!connection_)
        return false;
    // The stamp tells this ping's reply from earlier, late ones.
    const quint32 stamp = nextStamp_++;
    if (!sendProtocolMessage(window, pingAtom_, stamp))
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            bool answered = false;
            // The reply comes through another client's SendEvent, which sets the high bit of
            // response_type, so the mask strips that bit before comparing.
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                // Matching the window as well as the stamp keeps a reply from another window from
                // counting.
                answered = message->type == protocolsAtom_ && message->data.data32[0] == pingAtom_
                    && message->data.data32[1] == stamp && message->data.data32[2] == window;
            }
            std::free(event);
            if (answered)
                return true;
        }
        if (xcb_connection_has_error(connection_) || deadline.hasExpired() || (giveUp && giveUp()))
            return false;
        // The 50 ms cap keeps giveUp polled while the socket stays silent; with 30 ms left, poll
        // waits 30 ms.
        pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
        ::poll(&descriptor, 1, int(qMin<qint64>(deadline.remainingTime(), 50)));
    }
}

// Carries the current-time stamp, which is 0.
bool XConnection::requestClose(quint32 window)
{
    return connection_ && sendProtocolMessage(window, deleteAtom_, XCB_CURRENT_TIME);
}

bool XConnection::isOverrideRedirect(quint32 window) const
{
    if (!connection_)
        return false;
    xcb_get_window_attributes_reply_t* reply
        = xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
    if (!reply)
        return false;
    const bool overrideRedirect = reply->override_redirect;
    std::free(reply);
    return overrideRedirect;
}

bool XConnection::setFocus(quint32 window)
{
    if (!connection_)
        return false;
    // The checked request and xcb_request_check wait for the server's answer, so the focus has
    // changed once this returns.
    const xcb_void_cookie_t cookie
        = xcb_set_input_focus_checked(connection_, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
    std::free(error);
    return error == nullptr;
}

XConnection::Held XConnection::heldInput() const
{
    Held held;
    if (!connection_)
        return held;
    if (xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(connection_, xcb_query_keymap(connection_), nullptr)) {
        // The keymap is 32 bytes with one bit per keycode: keycode 38 is bit 6 of byte 4. Codes
        // below 8 are skipped because X never uses them.
        for (int code = 8; code < 256; ++code) {
            if (keymap->keys[code / 8] & (1 << (code % 8)))
                held.keys << code;
        }
        std::free(keymap);
    }
    if (xcb_query_pointer_reply_t* pointer
        = xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr)) {
        for (int button = 1; button <= 5; ++button) {
            // The button masks start at XCB_BUTTON_MASK_1 (256), so button 3 is 256 << 2 = 1024.
            if (pointer->mask & (XCB_BUTTON_MASK_1 << (button - 1)))
                held.buttons << button;
        }
        std::free(pointer);
    }
    return held;
}

quint32 XConnection::inputFocus() const
{
    if (!connection_)
        return 0;
    xcb_get_input_focus_reply_t* reply
        = xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
    if (!reply)
        return 0;
    const quint32 window = reply->focus;
    std::free(reply);
    return window;
}

QList<quint32> XConnection::managedWindows() const
{
    QList<quint32> windows;
    if (!connection_)
        return windows;
    const xcb_get_property_cookie_t cookie
        = xcb_get_property(connection_, 0, root_, clientListAtom_, XCB_ATOM_WINDOW, 0, 4096);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr)) {
        if (reply->format == 32) {
            const auto* ids = static_cast<const quint32*>(xcb_get_property_value(reply));
            // The value's length is given in bytes: 12 bytes are three windows.
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
                windows << ids[i];
        }
        std::free(reply);
    }
    return windows;
}

QString XConnection::Held::text() const
{
    QStringList words;
    for (int code : keys)
        words << QStringLiteral("key %1").arg(code);
    for (int button : buttons)
        words << QStringLiteral("button %1").arg(button);
    // Keys come before buttons: keys {38} and buttons {1} give "key 38, button 1", and nothing
    // held gives "nothing".
    return words.isEmpty() ? QStringLiteral("nothing") : words.join(QStringLiteral(", "));
}
