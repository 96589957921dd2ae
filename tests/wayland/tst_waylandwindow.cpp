// The real program as a native Wayland client. A weston compositor runs with
// its X11 back end inside the test's Xvfb display, so that xdotool can hand
// it input and the test can read its screen; the program gets only the
// Wayland socket, no X display. Its protocol log (WAYLAND_DEBUG) shows what
// it asks of the compositor: the title and the fixed size.
#include "pictures/pictures.h"
#include "tests/realwindow/xdotool.h"
#include "tests/support/fieldonscreen.h"
#include "ui/fieldlayout.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString windowTitle = QStringLiteral("Tolvy经典扫雷中文版");
constexpr int patienceMs = 30000;
// The compositor's screen: its window at the top left of the X display.
constexpr QSize compositorSize{640, 480};

using FieldOnScreen::matches;

} // namespace

class TestWaylandWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void titleAndFixedSize();
    void clickOpensCells();
    void f2StartsNewGame();
    void escapeEndsTheProgram();

private:
    QImage grabScreen() const;
    QString protocolLog() const;
    bool findField();
    QPoint cellTopLeft(int column, int row) const;
    bool allCovered(const QImage& screen) const;
    void movePointerAway();
    template <typename Give, typename Done>
    bool repeatUntil(Give give, Done done, const QString& device);
    template <typename Done>
    bool pressKeyUntil(const QString& key, Done done);

    QTemporaryDir work_;
    QProcess compositor_;
    QProcess program_;
    QString compositorWindow_;
    QImage covered_;
    QPoint fieldOrigin_;   // the screen pixel where cell (1, 1) begins
    int columns_ = 0;
    int rows_ = 0;
};

QImage TestWaylandWindow::grabScreen() const
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

QString TestWaylandWindow::protocolLog() const
{
    QFile log(work_.filePath(QStringLiteral("program.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// The top-left cell is the first covered tile on the screen.
bool TestWaylandWindow::findField()
{
    const QImage screen = grabScreen();
    const std::optional<FieldOnScreen::Field> found = FieldOnScreen::find(screen, screen.rect(), covered_, 1);
    if (!found)
        return false;
    fieldOrigin_ = found->origin;
    columns_ = found->columns;
    rows_ = found->rows;
    return columns_ >= 8 && rows_ >= 8;
}

QPoint TestWaylandWindow::cellTopLeft(int column, int row) const
{
    return fieldOrigin_ + QPoint((column - 1) * FieldLayout::cellSize, (row - 1) * FieldLayout::cellSize);
}

bool TestWaylandWindow::allCovered(const QImage& screen) const
{
    for (int row = 1; row <= rows_; ++row) {
        for (int column = 1; column <= columns_; ++column) {
            if (!matches(screen, covered_, cellTopLeft(column, row)))
                return false;
        }
    }
    return true;
}

// Input goes to the compositor's window, which has the X focus, and it
// passes it to the client under the pointer or with the keyboard focus. The
// input is given again until done says it had its effect (each input used
// here does the same when given twice), in case the compositor had not yet
// given the game's window the keyboard or the pointer; on Debian 13 a first
// click was lost now and then. The program's side of the protocol for that
// device is printed when it never does.
template <typename Give, typename Done>
bool TestWaylandWindow::repeatUntil(Give give, Done done, const QString& device)
{
    QDeadlineTimer deadline(patienceMs);
    while (!deadline.hasExpired()) {
        give();
        for (QDeadlineTimer step(3000); !step.hasExpired(); QTest::qWait(50)) {
            if (done())
                return true;
        }
    }
    if (done())
        return true;
    for (const QString& line : protocolLog().split(QLatin1Char('\n'))) {
        if (line.contains(device))
            qWarning("%s", qPrintable(line));
    }
    return false;
}

template <typename Done>
bool TestWaylandWindow::pressKeyUntil(const QString& key, Done done)
{
    return repeatUntil([&] { XdoTool::run({QStringLiteral("key"), key}); }, done, QStringLiteral("wl_keyboard"));
}

void TestWaylandWindow::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
             "needs an X display of its own: run it through tests/xvfb-session.sh");
    QVERIFY(work_.isValid());
    QVERIFY2(!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"), "weston needs XDG_RUNTIME_DIR");
    covered_ = Pictures::tile(Tile::Covered).convertToFormat(QImage::Format_RGB32);

    const QString socket = QStringLiteral("tolvy-test-%1").arg(QCoreApplication::applicationPid());
    compositor_.setProcessChannelMode(QProcess::MergedChannels);
    compositor_.setStandardOutputFile(work_.filePath(QStringLiteral("weston.log")));
    compositor_.start(QStringLiteral("weston"),
                      {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--socket=") + socket,
                       QStringLiteral("--width=%1").arg(compositorSize.width()),
                       QStringLiteral("--height=%1").arg(compositorSize.height()),
                       QStringLiteral("--use-pixman"), QStringLiteral("--idle-time=0"),
                       QStringLiteral("--no-config")});
    QVERIFY2(compositor_.waitForStarted(15000), qPrintable(compositor_.errorString()));
    const QString socketPath = qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + socket;
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socketPath), patienceMs);
    // Found by its class: weston names its window only in _NET_WM_NAME, which
    // xdotool's search does not read.
    QTRY_VERIFY_WITH_TIMEOUT(XdoTool::run({QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("^Weston Compositor$")},
                                     &compositorWindow_)
                                 && !compositorWindow_.isEmpty(),
                             patienceMs);
    compositorWindow_ = compositorWindow_.section(QLatin1Char('\n'), 0, 0);
    // The X focus on the compositor's window for good, before the pointer ever
    // enters it: without a window manager the focus would otherwise follow the
    // pointer, and weston takes the keyboard from its client on every focus-out.
    QVERIFY(XdoTool::run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), compositorWindow_}));

    // A fresh user, and nothing of X: the program can only be a Wayland client.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("XAUTHORITY"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    // The window as the program sizes it, without the frame Qt draws around
    // it where the compositor draws none: Qt 6.11 counts that frame's sides
    // in the sizes it asks for (Qt 6.4 to 6.8 do not).
    environment.insert(QStringLiteral("QT_WAYLAND_DISABLE_WINDOWDECORATION"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work_.filePath(QStringLiteral("config")));
    program_.setProcessEnvironment(environment);
    program_.setStandardOutputFile(QProcess::nullDevice());
    program_.setStandardErrorFile(work_.filePath(QStringLiteral("program.log")));
    program_.start(QStringLiteral(TOLVY_PROGRAM), {});
    QVERIFY2(program_.waitForStarted(15000), qPrintable(program_.errorString()));

    QTRY_VERIFY2_WITH_TIMEOUT(findField(), "no field of covered cells on the compositor's screen", patienceMs);
}

void TestWaylandWindow::cleanupTestCase()
{
    for (QProcess* process : {&program_, &compositor_}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(10000)) {
            process->kill();
            process->waitForFinished();
        }
    }
    if (QTest::currentTestFailed())
        qWarning("program's log:\n%s", qPrintable(protocolLog().right(4000)));
}

// The title and size the program asks of the compositor: a window that
// cannot be resized, exactly as wide as the field's layout, as on X11.
void TestWaylandWindow::titleAndFixedSize()
{
    const QString log = protocolLog();
    QVERIFY2(log.contains(QStringLiteral(".set_title(\"%1\")").arg(windowTitle)),
             "the program gave the compositor no title or another one");

    // The request by name and arguments, whatever the log's notation for the
    // object (xdg_toplevel@15, or xdg_toplevel#15 from libwayland 1.23 on).
    const QRegularExpression sizes(
        QStringLiteral("xdg_toplevel[^.\\s(]*\\.set_(min|max)_size\\((\\d+), (\\d+)\\)"));
    QSize minimum;
    QSize maximum;
    for (auto match = sizes.globalMatch(log); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const QSize size(found.captured(2).toInt(), found.captured(3).toInt());
        (found.captured(1) == QLatin1String("min") ? minimum : maximum) = size;
    }
    QVERIFY2(minimum.isValid() && !minimum.isEmpty(), "no minimum size");
    QCOMPARE(maximum, minimum);

    // A fresh user plays the intermediate level.
    QCOMPARE(columns_, 16);
    QCOMPARE(rows_, 16);
    const QSize central = FieldLayout::centralArea(columns_, rows_);
    QCOMPARE(minimum.width(), central.width());
    QVERIFY(minimum.height() > central.height());
}

// The compositor draws the pointer into its picture of the screen.
void TestWaylandWindow::movePointerAway()
{
    QVERIFY(XdoTool::run({QStringLiteral("mousemove"), QString::number(compositorSize.width() - 1),
                     QString::number(compositorSize.height() - 1)}));
    QVERIFY(!QRect(cellTopLeft(1, 1), QSize(columns_, rows_) * FieldLayout::cellSize)
                 .contains(compositorSize.width() - 1, compositorSize.height() - 1));
}

void TestWaylandWindow::clickOpensCells()
{
    movePointerAway();
    QVERIFY(allCovered(grabScreen()));
    const QPoint cell = cellTopLeft(5, 5) + QPoint(8, 8);
    const auto click = [&] {
        XdoTool::run({QStringLiteral("mousemove"), QString::number(cell.x()), QString::number(cell.y())});
        QTest::qWait(100);
        XdoTool::run({QStringLiteral("click"), QStringLiteral("1")});
        movePointerAway();
    };
    // The first cell of a game is never a mine: it opens.
    QVERIFY(repeatUntil(click, [&] { return !matches(grabScreen(), covered_, cellTopLeft(5, 5)); },
                        QStringLiteral("wl_pointer")));
    QVERIFY(!allCovered(grabScreen()));
}

void TestWaylandWindow::f2StartsNewGame()
{
    QVERIFY(!allCovered(grabScreen()));
    // The bare key, never the one with a modifier that xdotool may choose.
    const QString f2 = XdoTool::bareKey(QStringLiteral("F2"));
    QVERIFY(pressKeyUntil(f2, [this] { return allCovered(grabScreen()); }));
}

void TestWaylandWindow::escapeEndsTheProgram()
{
    const QString escape = XdoTool::bareKey(QStringLiteral("Escape"));
    QVERIFY(pressKeyUntil(escape, [this] { return program_.state() == QProcess::NotRunning; }));
    QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_.exitCode(), 0);
}

QTEST_MAIN(TestWaylandWindow)
#include "tst_waylandwindow.moc"
