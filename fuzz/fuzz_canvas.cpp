// Fuzz target: the window's mouse handlers and the field's drawing together.
// A byte stream of presses, moves and releases goes to the real field canvas
// of a real main window (Qt's offscreen platform, never shown), mixed with
// new games, options, levels and clock ticks; after every event each cell of
// the canvas's retained image must show the picture for its code in the
// rules' board (the pressed look where the left button holds a covered cell
// down, the end of a game's pictures once it is over), and a paint of the
// canvas must show that image inside its edge.
//
// Bytes: a field header (options, then a fixed level or a custom size), then
// per event a kind byte and, for mouse events, an x and a y byte.
#include "fuzz/actionplayer.h"
#include "fuzz/canvascheck.h"
#include "rules/counterclock.h"
#include "rules/fieldsize.h"
#include "ui/boardcanvas.h"
#include "ui/fieldlayout.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Pixels of the image: the rules' player's cell-by-cell bytes, with a
// fraction from the kind byte, as a scaled screen gives. The far ones are
// kept to what an X server can report: its coordinates are 16-bit.
QPointF imagePoint(std::uint8_t x, std::uint8_t y, std::uint8_t head)
{
    const double fraction = (head >> 6) * 0.25;
    auto onScreen = [](int pixel) { return std::clamp(pixel, -32768, 32767); };
    return {onScreen(pixelOfByte(x)) + fraction, onScreen(pixelOfByte(y)) + fraction};
}

// Mouse events as the toolkit delivers them to the canvas: a press of a
// button that is up, only inside it (or, while another button is down,
// anywhere: the canvas then has the mouse grabbed), a release only of a
// button it saw pressed, moves outside
// only while a button is down, and the pointer always moved to where a
// button goes down or up before it does.
class Mouse {
public:
    explicit Mouse(BoardCanvas& canvas) : canvas_(canvas) {}

    void event(QEvent::Type type, QPointF imagePixel, Qt::MouseButton button)
    {
        const QPointF local = imagePixel + QPointF(FieldLayout::canvasEdge, FieldLayout::canvasEdge);
        const bool inside = QRectF(canvas_.rect()).contains(local);
        if (type == QEvent::MouseMove) {
            move(local, inside);
            return;
        }
        if (type == QEvent::MouseButtonRelease) {
            if (!(held_ & button))
                return;
            move(local, inside);
            held_ &= ~button;
        } else {
            if ((!inside && held_ == Qt::NoButton) || (held_ & button))
                return;
            move(local, inside);
            held_ |= button;
        }
        send(type, local, button);
    }

    static void trace(const char* what, QPointF local, int button)
    {
        static const bool on = qEnvironmentVariableIsSet("FUZZ_CANVAS_TRACE");
        if (on)
            std::fprintf(stderr, "%s %d at (%g, %g)\n", what, button, local.x(), local.y());
    }

    Qt::MouseButtons held() const { return held_; }

private:
    void move(QPointF local, bool inside)
    {
        if (local == last_ || (!inside && held_ == Qt::NoButton))
            return;
        last_ = local;
        send(QEvent::MouseMove, local, Qt::NoButton);
    }

    void send(QEvent::Type type, QPointF local, Qt::MouseButton button)
    {
        const QPointF scene = local + QPointF(canvas_.mapTo(canvas_.window(), QPoint(0, 0)));
        trace(type == QEvent::MouseMove ? "move" : type == QEvent::MouseButtonRelease ? "release" : "press", local,
              int(button));
        QMouseEvent event(type, local, scene, scene, button, held_, Qt::NoModifier);
        QApplication::sendEvent(&canvas_, &event);
    }

    BoardCanvas& canvas_;
    Qt::MouseButtons held_;
    QPointF last_{-1e9, -1e9};
};

void setUpField(FuzzWindow& window, ByteReader& reader)
{
    const std::uint8_t head = reader.take();
    window.game().setOptions({bool(head & 2), bool(head & 1)});
    const int kind = (head >> 2) % 4;
    if (kind < 3) {
        window.game().selectLevel(Level(kind + 1));
        return;
    }
    // A custom field as the dialog accepts it.
    using namespace FieldLimits;
    const int columns = MinColumns + reader.take() % (MaxColumns - MinColumns + 1);
    const int rows = MinRows + reader.take() % (MaxRows - MinRows + 1);
    const int mines = 1 + reader.take() % mineCapacity(columns, rows);
    window.game().selectCustomField({std::int16_t(columns), std::int16_t(rows), std::int16_t(mines)});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window reads its settings when it is made: an empty folder of its own.
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", config.path().toUtf8());
    // Never destroyed: the mouse events' pointing device, which the
    // application owns, would otherwise be torn down after it at exit.
    static auto* application = new QApplication(*argc, *argv);
    Q_UNUSED(application);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A fresh window each time: its random sequence starts over, so every input replays alike.
    FuzzWindow window;
    auto* canvas = window.findChild<BoardCanvas*>();
    if (!canvas)
        CanvasCheck::fail(window, "no field canvas");
    ByteReader reader({data, size});
    setUpField(window, reader);
    CanvasCheck::cells(window, *canvas);

    Mouse mouse(*canvas);
    while (!reader.atEnd()) {
        const std::uint8_t head = reader.take();
        const int kind = head & 15;
        if (kind < 8) {
            static constexpr struct {
                QEvent::Type type;
                Qt::MouseButton button;
            } events[8] = {
                {QEvent::MouseButtonPress, Qt::LeftButton},    {QEvent::MouseButtonPress, Qt::RightButton},
                {QEvent::MouseButtonRelease, Qt::LeftButton},  {QEvent::MouseButtonRelease, Qt::RightButton},
                {QEvent::MouseMove, Qt::NoButton},             {QEvent::MouseMove, Qt::NoButton},
                {QEvent::MouseButtonDblClick, Qt::LeftButton}, {QEvent::MouseButtonPress, Qt::MiddleButton},
            };
            const QPointF at = imagePoint(reader.take(), reader.take(), head);
            mouse.event(events[kind].type, at, events[kind].button);
        } else if (kind == 8) {
            window.game().startNewGame();
        } else if (kind == 9) {
            GameOptions options = window.game().session().options;
            options.marks = !options.marks;
            window.game().setOptions(options);
        } else if (kind == 10) {
            GameOptions options = window.game().session().options;
            options.judgeFlags = !options.judgeFlags;
            window.game().setOptions(options);
        } else if (kind == 11) {
            window.game().tickClock();
        } else if (kind == 12) {
            CanvasCheck::paint(window, *canvas);
        } else if (kind == 13) {
            window.game().selectLevel(Level((head >> 4) % 3 + 1));
        } else if (kind == 14) {
            setUpField(window, reader);
        } else {
            // Every held button let go where the byte says, as off the window.
            const QPointF at = imagePoint(head, head, 0);
            for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
                mouse.event(QEvent::MouseButtonRelease, at, button);
        }
        CanvasCheck::cells(window, *canvas);
    }
    return 0;
}
