// The windows the monkey may send the window manager's close, checked in the
// real program under a window manager. Text dragged out of the help page
// shows a picture of it in a window of its own, one the program lists as its
// own but that bypasses the window manager. No window manager asks that one to
// close, so the monkey must not either; when another program does, the
// program ignores it (Qt's X11 drag code, which still holds the picture,
// crashed at the drop), and the drag ends normally.
#include "tests/monkey/xconnection.h"
#include "tests/realwindow/gamewindow.h"
#include "tests/realwindow/polling.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString program = QStringLiteral(TOLVY_PROGRAM);
const QString helpTitle = QStringLiteral("Tolvy扫雷帮助");

} // namespace

class MonkeyWindows : public QObject {
    Q_OBJECT

private slots:
    void dragPictureNotClosed();
};

void MonkeyWindows::dragPictureNotClosed()
{
    XConnection x;
    QVERIFY(x.isValid());
    // No desktop program for HTML on the PATH: F1 opens the program's own
    // help window.
    QTemporaryDir config;
    QTemporaryDir emptyPath;
    QVERIFY(config.isValid() && emptyPath.isValid());
    GameWindow window(program, config.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), emptyPath.path());
    window.setEnvironment(environment);
    QVERIFY2(window.start(), qPrintable(window.error()));
    QVERIFY(XdoTool::keys(window.mainWindow(), {QStringLiteral("F1")}));
    const GameWindow::WindowId help = window.waitForWindow(helpTitle);
    QVERIFY2(help != 0, qPrintable(window.error()));
    QVERIFY2(x.managedWindows().contains(quint32(help)), "no window manager manages the help window");
    QVERIFY(x.mayAskToClose(quint32(help)));
    QVERIFY(x.mayAskToClose(quint32(window.mainWindow())));

    // The whole page selected, then pressed on its heading and carried off:
    // the drag starts once the pointer has moved far enough.
    QVERIFY(XdoTool::keys(help, {QStringLiteral("ctrl+a")}));
    const QRect page = XdoTool::geometry(help);
    QVERIFY(!page.isEmpty());
    const qint64 pid = window.processId();
    const QList<GameWindow::WindowId> before = XdoTool::visibleWindows(pid);
    const QPoint grip = page.topLeft() + QPoint(60, 25);
    QVERIFY(XdoTool::press(grip, {1}));
    GameWindow::WindowId picture = 0;
    int moves = 0;
    const bool dragging = Polling::waitFor([&] {
        // Moving on, a little to and fro, until the picture is there.
        XdoTool::moveTo(grip + QPoint(12 + moves++ % 2 * 3, 12));
        for (GameWindow::WindowId shown : XdoTool::visibleWindows(pid)) {
            if (!before.contains(shown))
                picture = shown;
        }
        return picture != 0;
    });
    const bool bypasses = picture != 0 && x.isOverrideRedirect(quint32(picture));
    const bool mayClose = picture != 0 && x.mayAskToClose(quint32(picture));
    const bool managed = picture != 0 && x.managedWindows().contains(quint32(picture));
    // Asked to close all the same, as a stray program on the display might.
    // The program answers a ping only after the events sent before it.
    const bool asked = picture != 0 && x.requestClose(quint32(picture)) && x.ping(quint32(help), Polling::patienceMs);
    const bool kept = asked && XdoTool::visibleWindows(pid).contains(picture);
    // Dropped back on the read-only page, which takes nothing.
    QVERIFY(XdoTool::release(grip + QPoint(0, 12), {1}));
    QVERIFY2(dragging, "no picture of the dragged text appeared");
    QVERIFY(bypasses);
    QVERIFY(!managed);
    QVERIFY(!mayClose);
    QVERIFY(asked);
    QVERIFY(kept);

    QVERIFY2(window.waitUntilGone(picture), qPrintable(window.error()));
    QVERIFY2(x.ping(quint32(help), Polling::patienceMs) && window.isRunning(), "the program did not survive the drop");
    QVERIFY(XdoTool::keys(help, {QStringLiteral("Escape")}));
    QVERIFY2(window.waitUntilGone(help), qPrintable(window.error()));
    int exitCode = -1;
    QVERIFY2(window.quitWithEscape(&exitCode), qPrintable(window.error()));
    QCOMPARE(exitCode, 0);
}

QTEST_MAIN(MonkeyWindows)
#include "tst_monkeywindows.moc"
