// The X display driven through xdotool.
#include "tests/realwindow/xdotool.h"

#include <QHash>
#include <QProcess>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace XdoTool {
namespace {

// Bounds each wait here for an xdotool, xwininfo or xprop process; one that runs longer counts as
// failed.
constexpr int runTimeoutMs = 30000;

QString number(int value)
{
    return QString::number(value);
}

// Each button gets its own action word, so buttons {1, 3} with "mousedown" become "mousedown 1
// mousedown 3", sent in list order.
QStringList buttonArguments(const char* action, const QList<int>& buttons)
{
    QStringList arguments;
    for (int button : buttons)
        arguments << QString::fromLatin1(action) << number(button);
    return arguments;
}

// No --sync: it waits for a movement that never comes when the pointer is
// there already. The server takes the move and the buttons in their order.
QStringList moveArguments(QPoint at)
{
    return {QStringLiteral("mousemove"), number(at.x()), number(at.y())};
}

// The X keysyms of the keys a player presses bare: the function keys,
// Escape, and the keys a screen reader takes as its own.
xcb_keysym_t keysymOf(const QString& name)
{
    static const QHash<QString, xcb_keysym_t> named{
        {QStringLiteral("Escape"), 0xff1b},      {QStringLiteral("Insert"), 0xff63},
        {QStringLiteral("KP_Insert"), 0xff9e},   {QStringLiteral("KP_Enter"), 0xff8d},
        {QStringLiteral("KP_Home"), 0xff95},     {QStringLiteral("KP_Add"), 0xffab},
        {QStringLiteral("KP_Subtract"), 0xffad},
    };
    // Named keys are looked up first; any other name is tried as F1 to F12.
    if (const auto found = named.constFind(name); found != named.constEnd())
        return *found;
    bool isNumber = false;
    // toInt fails on a bare "F" or on a name such as "Foo", which leaves isNumber false and the
    // result 0, and bareKey then keeps the name.
    const int function = name.startsWith(u'F') ? name.mid(1).toInt(&isNumber) : 0;
    // The twelve function keysyms are consecutive: F1 takes the base value and F3, for example,
    // the base plus 2.
    return isNumber && function >= 1 && function <= 12 ? xcb_keysym_t(0xffbe + function - 1) : 0;
}

// The keycode of the first key whose first level is each keysym, read once
// from the X display.
const QHash<xcb_keysym_t, int>& firstLevelKeycodes()
{
    // The lambda runs once, on first use, so the keyboard map is read once per process; a failed
    // connection or reply leaves the map empty for good, and every key then falls back to its
    // name.
    static const QHash<xcb_keysym_t, int> keycodes = [] {
        QHash<xcb_keysym_t, int> found;
        // A connection of its own, closed by xcb_disconnect on every return from the lambda, early
        // ones included.
        const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(
            xcb_connect(nullptr, nullptr), xcb_disconnect);
        if (xcb_connection_has_error(connection.get()))
            return found;
        const xcb_setup_t* setup = xcb_get_setup(connection.get());
        // Keycodes run from min_keycode through max_keycode inclusive, so a range of 8 to 255
        // gives 248 keys.
        const int count = setup->max_keycode - setup->min_keycode + 1;
        // The reply is allocated by xcb and freed with std::free; it is null when the request
        // fails.
        const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, void (*)(void*)> reply(
            xcb_get_keyboard_mapping_reply(
                connection.get(), xcb_get_keyboard_mapping(connection.get(), setup->min_keycode, count), nullptr),
            std::free);
        if (!reply || reply->keysyms_per_keycode == 0)
            return found;
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
        for (int index = 0; index < count; ++index) {
            // The mapping is a flat table with keysyms_per_keycode entries per key, and the first
            // entry of each row is that key's first level.
            const xcb_keysym_t keysym = keysyms[index * reply->keysyms_per_keycode];
            // When several keys carry the same keysym, only the lowest keycode is kept; zero, a
            // key with no symbol there, is skipped.
            if (keysym != 0 && !found.contains(keysym))
                found.insert(keysym, setup->min_keycode + index);
        }
        return found;
    }();
    return keycodes;
}

} // namespace

QString bareKey(const QString& name)
{
    // A combination is split on '+' and each part is mapped alone, so "Insert+KP_Enter" becomes
    // two keycodes joined again by '+'; parts bareKey does not know stay as written.
    if (name.contains(u'+')) {
        QStringList parts = name.split(u'+');
        for (QString& part : parts)
            part = bareKey(part);
        return parts.join(u'+');
    }
    const xcb_keysym_t keysym = keysymOf(name);
    if (keysym == 0)
        return name;
    // value() gives 0 for a keysym that no key has on its first level, and the check below rejects
    // that too, keeping the name.
    const int keycode = firstLevelKeycodes().value(keysym);
    return keycode >= 10 ? QString::number(keycode) : name;
}

QStringList bareKeys(const QStringList& keyNames)
{
    QStringList keys;
    for (const QString& name : keyNames)
        keys << bareKey(name);
    return keys;
}

bool run(const QStringList& arguments, QString* output)
{
    QProcess process;
    // Standard error is kept apart, so only standard output reaches output.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral("xdotool"), arguments);
    // A process that times out is killed and reaped before returning, and output is left
    // untouched.
    if (!process.waitForFinished(runTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    // A crash or a nonzero exit both count as failure, even when output was read.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QList<WindowId> visibleWindows(qint64 pid)
{
    QString output;
    // xdotool exits with 1 when it finds nothing.
    run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
         QString::number(pid)},
        &output);
    QList<WindowId> windows;
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        bool ok = false;
        // Lines that are not decimal window ids are dropped.
        const WindowId id = line.trimmed().toULongLong(&ok);
        if (ok)
            windows << id;
    }
    return windows;
}

// Titles are compared here, exactly, rather than as xdotool's patterns,
// which are regular expressions.
QList<WindowId> visibleWindows(qint64 pid, const QString& title)
{
    QList<WindowId> matching;
    for (WindowId window : visibleWindows(pid)) {
        QString name;
        // getwindowname ends its output with a newline, which is dropped before comparing; a
        // window that vanished between the search and this call fails the run and is left out.
        if (run({QStringLiteral("getwindowname"), QString::number(window)}, &name)
            && name.chopped(name.endsWith(u'\n') ? 1 : 0) == title)
            matching << window;
    }
    return matching;
}

// Asked of xwininfo: under a window manager xdotool reports the window's
// place shifted by its frame's edge and title bar.
QRect geometry(WindowId window)
{
    QProcess process;
    process.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    if (!process.waitForFinished(runTimeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // Fields missing from xwininfo's output stay 0, so the rectangle comes out empty.
    int x = 0, y = 0, width = 0, height = 0;
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QString key = line.section(u':', 0, 0).trimmed();
        const int value = line.section(u':', 1).trimmed().toInt();
        if (key == u"Absolute upper-left X")
            x = value;
        else if (key == u"Absolute upper-left Y")
            y = value;
        else if (key == u"Width")
            width = value;
        else if (key == u"Height")
            height = value;
    }
    return {x, y, width, height};
}

QRect frameGeometry(WindowId window)
{
    // An empty client rectangle, a failed xprop, or a property without four values gives back the
    // client rectangle alone.
    const QRect client = geometry(window);
    QProcess process;
    process.start(QStringLiteral("xprop"),
                  {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_FRAME_EXTENTS")});
    if (client.isEmpty() || !process.waitForFinished(runTimeoutMs) || process.exitCode() != 0)
        return client;
    // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
    const QStringList extents = QString::fromUtf8(process.readAllStandardOutput()).section(u'=', 1).split(u',');
    if (extents.size() != 4)
        return client;
    // Left and top move the corner up and left, while right and bottom push out the far edges:
    // extents 1, 1, 20, 1 on a 100 x 50 window at 10, 30 give 102 x 71 at 9, 10.
    return client.adjusted(-extents.at(0).trimmed().toInt(), -extents.at(2).trimmed().toInt(),
                           extents.at(1).trimmed().toInt(), extents.at(3).trimmed().toInt());
}

bool moveWindow(WindowId window, QPoint frameTopLeft)
{
    return run({QStringLiteral("windowmove"), QString::number(window), number(frameTopLeft.x()),
                number(frameTopLeft.y())});
}

bool moveTo(QPoint at)
{
    return run(moveArguments(at));
}

bool click(QPoint at, int button)
{
    // The move and the click go in one xdotool run, so the click lands where the pointer was just
    // moved.
    return run(moveArguments(at) << QStringLiteral("click") << number(button));
}

bool press(QPoint at, const QList<int>& buttons)
{
    // Press and release are separate runs, so buttons can stay held across other calls, such as a
    // moveTo.
    return run(moveArguments(at) + buttonArguments("mousedown", buttons));
}

bool release(QPoint at, const QList<int>& buttons)
{
    return run(moveArguments(at) + buttonArguments("mouseup", buttons));
}

// Without a window manager nobody else moves the focus: it is set here
// directly, and xdotool waits until the server has it there.
bool keys(WindowId window, const QStringList& keyNames)
{
    // --clearmodifiers lifts any modifiers held down while the keys are sent; each name goes
    // through bareKeys first.
    return run(QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window),
                           QStringLiteral("key"), QStringLiteral("--clearmodifiers")}
               + bareKeys(keyNames));
}

bool type(WindowId window, const QString& text)
{
    // Characters are typed 30 ms apart.
    return run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window),
                QStringLiteral("type"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
                QStringLiteral("30"), text});
}

} // namespace XdoTool
