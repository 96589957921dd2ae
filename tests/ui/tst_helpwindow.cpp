// F1's page shown on every system: the desktop's program for HTML where it
// has one, else the program's own window, one window raised again by a
// second F1; nothing at all without a page. The desktop's side is a stand-in,
// and the question put to the desktop is answered by stand-in commands while
// the program goes on.
#include "tests/ui/windowfixture.h"
#include "ui/helpdocument.h"
#include "ui/helpwindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>

namespace {

// A desktop that answers as told and records what it was handed.
struct FakeDesktop {
    bool opensHtml = true;
    bool openSucceeds = true;
    QList<QUrl> opened;

    HelpDocument::DesktopOpener opener()
    {
        return {[this](QObject*, const HelpDocument::Answer& answer) { answer(opensHtml); },
                [this](const QUrl& url) {
                    opened << url;
                    return openSucceeds;
                }};
    }
};

HelpWindow* helpWindowOf(QWidget* owner)
{
    return owner->findChild<HelpWindow*>();
}

// How the page was shown.
HelpDocument::Shown shownHow(const QString& page, QWidget* owner, const HelpDocument::DesktopOpener& opener)
{
    std::optional<HelpDocument::Shown> shown;
    HelpDocument::show(page, owner, opener, [&](HelpDocument::Shown how) { shown = how; });
    return shown.value_or(HelpDocument::Shown(-1));
}

bool writeScript(const QString& path, const QByteArray& body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\n" + body);
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void shownWhereTheDesktopCan_data();
    void shownWhereTheDesktopCan();
    void ownWindow();
    void secondShowRaisesTheSameWindow();
    void missingPageShowsNothing();
    void f1ShowsThePage();
    void desktopOpensHtml_data();
    void desktopOpensHtml();
    void askingTheDesktopNeverWaits();
    // Last: runs the application's loop.
    void closingTheGameEndsItWithTheHelpOpen();

private:
    QString page_;
};

void TestHelpWindow::initTestCase()
{
    // The test runs from the build tree, so it finds the source tree's page.
    page_ = HelpDocument::path();
    QVERIFY(QFile::exists(page_));
}

void TestHelpWindow::shownWhereTheDesktopCan_data()
{
    QTest::addColumn<bool>("opensHtml");
    QTest::addColumn<bool>("openSucceeds");
    QTest::addColumn<HelpDocument::Shown>("expected");
    QTest::addColumn<bool>("handedToDesktop");

    QTest::newRow("desktop opens it") << true << true << HelpDocument::Shown::ByDesktop << true;
    QTest::newRow("desktop's opener fails") << true << false << HelpDocument::Shown::InOwnWindow << true;
    QTest::newRow("no program for HTML") << false << true << HelpDocument::Shown::InOwnWindow << false;
}

void TestHelpWindow::shownWhereTheDesktopCan()
{
    QFETCH(bool, opensHtml);
    QFETCH(bool, openSucceeds);
    QFETCH(HelpDocument::Shown, expected);
    QFETCH(bool, handedToDesktop);

    QWidget owner;
    FakeDesktop desktop{opensHtml, openSucceeds, {}};
    QCOMPARE(shownHow(page_, &owner, desktop.opener()), expected);
    QCOMPARE(desktop.opened, handedToDesktop ? QList<QUrl>{QUrl::fromLocalFile(page_)} : QList<QUrl>{});
    HelpWindow* window = helpWindowOf(&owner);
    QCOMPARE(window != nullptr, expected == HelpDocument::Shown::InOwnWindow);
    if (window)
        QVERIFY(window->isVisible());
}

// A plain window of its own, not modal, read-only, titled in Chinese, with
// the page's text; Esc closes it like its close box.
void TestHelpWindow::ownWindow()
{
    QWidget owner;
    owner.show();
    FakeDesktop desktop{false, false, {}};
    QCOMPARE(shownHow(page_, &owner, desktop.opener()), HelpDocument::Shown::InOwnWindow);
    HelpWindow* window = helpWindowOf(&owner);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QVERIFY(window->isWindow());
    QCOMPARE(window->windowTitle(), QStringLiteral("Tolvy扫雷帮助"));
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(window->isReadOnly());
    QCOMPARE(window->source(), QUrl::fromLocalFile(page_));
    QVERIFY(window->toPlainText().contains(QStringLiteral("怎么玩")));
    // Rich text: the page's headings are headings, not its HTML source.
    QVERIFY(!window->toPlainText().contains(QStringLiteral("<h2>")));

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(owner.isVisible());
}

void TestHelpWindow::secondShowRaisesTheSameWindow()
{
    QWidget owner;
    owner.show();
    FakeDesktop desktop{false, false, {}};
    HelpDocument::show(page_, &owner, desktop.opener());
    HelpWindow* first = helpWindowOf(&owner);
    QVERIFY(first);
    QVERIFY(QTest::qWaitForWindowExposed(first));

    // Behind the game, then F1 again: the same window, in front.
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    HelpDocument::show(page_, &owner, desktop.opener());
    QCOMPARE(owner.findChildren<HelpWindow*>().size(), 1);
    QCOMPARE(helpWindowOf(&owner), first);
    QVERIFY(QTest::qWaitForWindowActive(first));

    // Closed, then F1: shown again.
    first->close();
    QVERIFY(!first->isVisible());
    HelpDocument::show(page_, &owner, desktop.opener());
    QCOMPARE(owner.findChildren<HelpWindow*>().size(), 1);
    QVERIFY(helpWindowOf(&owner)->isVisible());
}

void TestHelpWindow::missingPageShowsNothing()
{
    QWidget owner;
    for (bool opensHtml : {true, false}) {
        FakeDesktop desktop{opensHtml, true, {}};
        QCOMPARE(shownHow(QString(), &owner, desktop.opener()), HelpDocument::Shown::Nothing);
        QVERIFY(desktop.opened.isEmpty());
        QVERIFY(!helpWindowOf(&owner));
    }
}

// F1 in the game reaches the help; with no xdg-open on the path, the
// program's own window shows it, and the game goes on undisturbed.
void TestHelpWindow::f1ShowsThePage()
{
    QTemporaryDir emptyPath;
    QVERIFY(emptyPath.isValid());
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyPath.path()));

    WindowFixture fixture;
    QVERIFY(fixture.showAndActivate());
    const QString clock = fixture.clockText();
    QAction* help = nullptr;
    for (QAction* action : fixture.window().actions()) {
        if (action->shortcut() == QKeySequence(Qt::Key_F1))
            help = action;
    }
    QVERIFY(help);
    help->trigger();
    qputenv("PATH", oldPath);

    HelpWindow* window = helpWindowOf(&fixture.window());
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->source(), QUrl::fromLocalFile(page_));
    QVERIFY(fixture.messages().isEmpty());
    QCOMPARE(fixture.clockText(), clock);
    QVERIFY(fixture.window().isVisible());
}

// The help window is the game's: closing the game with it open still ends
// the program.
void TestHelpWindow::closingTheGameEndsItWithTheHelpOpen()
{
    QWidget owner;
    owner.show();
    FakeDesktop desktop{false, false, {}};
    HelpDocument::show(page_, &owner, desktop.opener());
    QVERIFY(QTest::qWaitForWindowExposed(helpWindowOf(&owner)));

    // The program's own loop ends once its last window that counts is closed.
    QTimer::singleShot(0, &owner, &QWidget::close);
    QTimer::singleShot(15000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

void TestHelpWindow::desktopOpensHtml_data()
{
    QTest::addColumn<bool>("withOpener");
    QTest::addColumn<QByteArray>("mimeQuery");   // the stand-in xdg-mime's script; empty: no xdg-mime
    QTest::addColumn<bool>("expected");

    const QByteArray names = "[ \"$*\" = 'query default text/html' ] && echo browser.desktop\n";
    QTest::newRow("opener and a program for HTML") << true << names << true;
    QTest::newRow("no xdg-open") << false << names << false;
    QTest::newRow("no program for HTML") << true << QByteArray("exit 0\n") << false;
    QTest::newRow("xdg-mime fails") << true << QByteArray("echo browser.desktop; exit 4\n") << false;
    QTest::newRow("no xdg-mime") << true << QByteArray() << false;
}

void TestHelpWindow::desktopOpensHtml()
{
    QFETCH(bool, withOpener);
    QFETCH(QByteArray, mimeQuery);
    QFETCH(bool, expected);

    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    // The stand-in opener leaves a mark if it is ever run.
    if (withOpener)
        QVERIFY(writeScript(bin.filePath(QStringLiteral("xdg-open")), ": >\"$0.ran\"\n"));
    if (!mimeQuery.isEmpty())
        QVERIFY(writeScript(bin.filePath(QStringLiteral("xdg-mime")), mimeQuery));

    const QByteArray oldPath = qgetenv("PATH");
    // Nothing of the system's: only the stand-ins (the scripts use only the shell's own commands).
    qputenv("PATH", QFile::encodeName(bin.path()));
    QObject asker;
    std::optional<bool> answer;
    HelpDocument::askDesktopOpensHtml(&asker, [&](bool opensHtml) { answer = opensHtml; });
    qputenv("PATH", oldPath);
    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 15000);
    QCOMPARE(*answer, expected);
    QVERIFY(!QFile::exists(bin.filePath(QStringLiteral("xdg-open.ran"))));
}

// The question goes on while the game runs: the answer comes from the event
// loop, only once xdg-mime has one, and not at all for a window gone meanwhile.
// An xdg-mime that never answers counts as no program after 5 s.
void TestHelpWindow::askingTheDesktopNeverWaits()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    QVERIFY(writeScript(bin.filePath(QStringLiteral("xdg-open")), ": >\"$0.ran\"\n"));
    // Answers once told to, or never.
    QVERIFY(writeScript(bin.filePath(QStringLiteral("xdg-mime")),
                        "while [ ! -e \"$0.go\" ]; do /bin/sleep 0.05; done\n"
                        "read word <\"$0.go\"; [ \"$word\" = never ] && exec /bin/sleep 60\n"
                        "echo browser.desktop\n"));
    const QString go = bin.filePath(QStringLiteral("xdg-mime.go"));
    const auto tell = [&](const QByteArray& word) {
        QFile file(go + QStringLiteral(".new"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(word + '\n');
        file.close();
        QVERIFY(file.rename(go));
    };
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()));
    auto asker = std::make_unique<QObject>();
    auto goneAsker = std::make_unique<QObject>();
    std::optional<bool> answer;
    bool goneAnswered = false;
    HelpDocument::askDesktopOpensHtml(asker.get(), [&](bool opensHtml) { answer = opensHtml; });
    HelpDocument::askDesktopOpensHtml(goneAsker.get(), [&](bool) { goneAnswered = true; });
    qputenv("PATH", oldPath);

    // Back at once, and the loop runs while the question is open.
    QVERIFY(!answer);
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    QTRY_VERIFY(ticked);
    QVERIFY(!answer);
    goneAsker.reset();

    tell("yes");
    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 15000);
    QVERIFY(*answer);
    QTest::qWait(200);
    QVERIFY(!goneAnswered);

    QFile::remove(go);
    answer.reset();
    qputenv("PATH", QFile::encodeName(bin.path()));
    HelpDocument::askDesktopOpensHtml(asker.get(), [&](bool opensHtml) { answer = opensHtml; });
    qputenv("PATH", oldPath);
    tell("never");
    QTest::qWait(500);
    QVERIFY(!answer);
    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 15000);
    QVERIFY(!*answer);
    QVERIFY(!QFile::exists(bin.filePath(QStringLiteral("xdg-open.ran"))));
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
