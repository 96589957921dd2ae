// The menus: texts, keys, check marks and commands; the message boxes, the
// about box and the help page.
#include "dialogs/messagebox.h"
#include "settings/settingsstore.h"
#include "tests/ui/windowfixture.h"
#include "ui/aboutbox.h"
#include "ui/helpdocument.h"
#include "ui/wrappingmenubar.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QPointer>
#include <QSysInfo>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Walks the wrapping menu bar's rows in order and collects each row action's menu, so the list
// follows the bar's order across every row. It relies on the window's menu widget being a
// WrappingMenuBar.
QList<QMenu*> menusOf(MainWindow& window)
{
    QList<QMenu*> menus;
    for (QMenuBar* row : qobject_cast<WrappingMenuBar*>(window.menuWidget())->rows()) {
        for (QAction* action : row->actions())
            menus.append(action->menu());
    }
    return menus;
}

// Matches the whole text exactly, mnemonic marker and trailing spaces included. It returns the
// first match in menu order, or nullptr when no menu has it. Callers that dereference the result
// at once rely on the text being present.
QAction* item(MainWindow& window, const QString& text)
{
    for (QMenu* menu : menusOf(window)) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

// Compared character for character with the menu texts, full-width brackets included. If a menu
// text changes, it must change here too, or item() returns null.
const QString beginnerText = QStringLiteral("初级（&B）");
const QString intermediateText = QStringLiteral("中级（&I）");
const QString expertText = QStringLiteral("高级（&E）");
const QString customText = QStringLiteral("自定义（&C）…");
const QString marksText = QStringLiteral("标记（？）（&M）");
const QString judgeFlagsText = QStringLiteral("判断插旗错误");
const QString hallOfFameText = QStringLiteral("扫雷英雄榜（T）…");

// Runs act on the modal dialog that the next command opens, once it is open
// (other modal loops, such as a message box, may come first).
void whenDialogOpens(std::function<void(QDialog*)> act)
{
    // The timer has no parent; it frees itself with deleteLater once it stops polling.
    auto* poll = new QTimer;
    // The counter is shared through a pointer because the lambda runs long after this function has
    // returned, and each tick must see the same count.
    auto attempts = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, attempts, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Gives up after 500 ticks of 10 ms, about five seconds. act is then never called, so the
        // test's own checks see whatever the command left behind.
        if (!dialog && ++*attempts < 500)
            return;
        poll->stop();
        poll->deleteLater();
        if (dialog)
            act(dialog);
    });
    // Polls instead of firing once, because the command may run other modal loops before the
    // dialog becomes the active modal widget.
    poll->start(10);
}

// Returns the checked level items in menu order. Comparing it with a one-element list catches both
// no mark and several marks at once.
QStringList levelChecks(MainWindow& window)
{
    QStringList checked;
    for (const QString& text : {beginnerText, intermediateText, expertText, customText}) {
        if (item(window, text)->isChecked())
            checked.append(text);
    }
    return checked;
}


// The whole text a widget offers in the accessibility tree; empty with none.
QString accessibleTextOf(QWidget* widget)
{
    // textInterface() is null for a widget with no text role; the caller then gets an empty
    // string.
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(widget)->textInterface();
    return text ? text->text(0, text->characterCount()) : QString();
}

} // namespace

class TestMenus : public QObject {
    Q_OBJECT

private slots:
    void menuTree();
    void keys_data();
    void keys();
    void checkMarksAtStart();
    void levelChecksFollowTheLevel_data();
    void levelChecksFollowTheLevel();
    void levelItems_data();
    void levelItems();
    void customItemCancelledChangesNothing();
    void customItemAcceptedStartsTheField();
    void hallOfFameItemPutsItsMarkOnWhileOpen();
    void newBestTimeIsEnteredAndStored();
    void optionsToggle();
    void newGameKey();
    void closingKeys_data();
    void closingKeys();
    void mnemonicsOpenMenus_data();
    void mnemonicsOpenMenus();
    void arrowsGoOnToNextRow_data();
    void arrowsGoOnToNextRow();
    void messagesOfTheGame_data();
    void messagesOfTheGame();
    void messageBoxLooks_data();
    void messageBoxLooks();
    void aboutBox();
    void helpPage();
};

// Flattens the menus into one list. Menu titles are unindented, items are indented by two spaces,
// and separators show as "-".
void TestMenus::menuTree()
{
    WindowFixture fixture;
    QStringList tree;
    for (QMenu* menu : menusOf(fixture.window())) {
        tree.append(menu->title());
        for (QAction* action : menu->actions())
            tree.append(QStringLiteral("  ") + (action->isSeparator() ? QStringLiteral("-") : action->text()));
    }
    // The three trailing spaces on some items are part of their texts; keys() checks that no tab
    // is used there instead.
    const QStringList expected{
        "游戏（&G）", "  开局（&N）   ", "  -", "  扫雷英雄榜（T）…", "  -", "  退出（&X）   ",
        "设置（&M）", "  初级（&B）", "  中级（&I）", "  高级（&E）", "  自定义（&C）…", "  -",
        "  标记（？）（&M）", "  判断插旗错误",
        "帮助（&H)", "  帮助主题（&N）   ", "  -", "  关于扫雷（&F）",
    };
    QCOMPARE(tree, expected);
    // At start, every item in every menu is both enabled and visible.
    for (QMenu* menu : menusOf(fixture.window())) {
        for (QAction* action : menu->actions()) {
            QVERIFY(action->isEnabled());
            QVERIFY(action->isVisible());
        }
    }
}

// The rows with an empty QKeySequence assert that those items have no shortcut at all.
void TestMenus::keys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("new game") << "开局（&N）   " << QKeySequence(Qt::Key_F2);
    QTest::newRow("exit") << "退出（&X）   " << QKeySequence(Qt::Key_F9);
    QTest::newRow("help") << "帮助主题（&N）   " << QKeySequence(Qt::Key_F1);
    QTest::newRow("hall of fame") << "扫雷英雄榜（T）…" << QKeySequence();
    QTest::newRow("beginner") << "初级（&B）" << QKeySequence();
    QTest::newRow("about") << "关于扫雷（&F）" << QKeySequence();
}

// Keys are shortcuts, shown by the menu after the text, never typed into it.
void TestMenus::keys()
{
    QFETCH(QString, text);
    QFETCH(QKeySequence, key);
    WindowFixture fixture;
    QAction* action = item(fixture.window(), text);
    QVERIFY(action);
    QCOMPARE(action->shortcut(), key);
    // The key must live in shortcut(), not after a tab in the text, so the menu draws it on its
    // own.
    QVERIFY(!action->text().contains(QLatin1Char('\t')));
}

// Start-up state: intermediate level with 16 columns and 40 mines, judging flags on, marks off,
// hall of fame unchecked.
void TestMenus::checkMarksAtStart()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    QVERIFY(item(window, judgeFlagsText)->isChecked());
    QVERIFY(window.game().session().options.judgeFlags);
    QVERIFY(!item(window, marksText)->isChecked());
    QVERIFY(!window.game().session().options.marks);
    QVERIFY(!item(window, hallOfFameText)->isChecked());
    QCOMPARE(levelChecks(window), QStringList{intermediateText});
    QCOMPARE(window.game().session().level, Levels::Intermediate);
    QCOMPARE(window.game().session().columns, 16);
    QCOMPARE(window.game().session().mines, 40);
    // All seven items are checkable, including the hall of fame, whose mark works as a mode flag.
    for (const QString& text : {beginnerText, intermediateText, expertText, customText, marksText, judgeFlagsText,
                                hallOfFameText})
        QVERIFY(item(window, text)->isCheckable());
}

void TestMenus::levelChecksFollowTheLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("checked");
    QTest::newRow("beginner") << int(Levels::Beginner) << beginnerText;
    QTest::newRow("intermediate") << int(Levels::Intermediate) << intermediateText;
    QTest::newRow("expert") << int(Levels::Expert) << expertText;
    QTest::newRow("custom") << int(Levels::Custom) << customText;
}

// Changes the level through the game, not the menu, so the marks must follow the game. Each target
// level is reached from three starting levels, one of which is the target itself. For example, the
// "beginner" row goes Beginner→Beginner, Expert→Beginner and Custom→Beginner, and after each step
// only beginnerText may be checked.
void TestMenus::levelChecksFollowTheLevel()
{
    QFETCH(int, level);
    QFETCH(QString, checked);
    WindowFixture fixture;
    // The check marks follow the level the game lays out.
    const auto select = [&](Level chosen) {
        // A custom field is chosen with its own dimensions (9, 9, 10), because selectLevel alone
        // gives the game no size for it.
        if (chosen == Levels::Custom)
            fixture.game().selectCustomField({9, 9, 10});
        else
            fixture.game().selectLevel(chosen);
    };
    for (Level from : {Levels::Beginner, Levels::Expert, Levels::Custom}) {
        select(from);
        select(Level(level));
        QCOMPARE(levelChecks(fixture.window()), QStringList{checked});
    }
}

// The mine count is a string because it is compared with the counter's text. The level numbers are
// compared with int(session.level).
void TestMenus::levelItems_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("mines");
    QTest::newRow("beginner") << beginnerText << 1 << 8 << "10";
    QTest::newRow("the level in force") << intermediateText << 2 << 16 << "40";
    QTest::newRow("expert") << expertText << 3 << 30 << "99";
}

// Choosing a level, also the one in force, lays the window out and starts
// a new game.
void TestMenus::levelItems()
{
    QFETCH(QString, text);
    QFETCH(int, level);
    QFETCH(int, columns);
    QFETCH(QString, mines);
    WindowFixture fixture;
    // Puts a flag down first, so that a covered cell afterwards proves a new game started, even
    // when the same intermediate level is chosen again.
    fixture.click(Qt::RightButton, WindowFixture::cellCentre(2, 2));
    QCOMPARE(fixture.cell(2, 2), Cell::FlaggedSafe);

    item(fixture.window(), text)->trigger();
    QCOMPARE(int(fixture.session().level), level);
    QCOMPARE(int(fixture.session().columns), columns);
    QCOMPARE(levelChecks(fixture.window()), QStringList{text});
    QCOMPARE(fixture.cell(2, 2), Cell::Covered);
    QCOMPARE(fixture.mineCounterText(), mines);
    QCOMPARE(fixture.clockText(), QString());
    // Each column takes 16 pixels plus 20 for the frame. Beginner gives 8*16+20 = 148,
    // intermediate 276 and expert 30*16+20 = 500.
    QCOMPARE(fixture.window().centralWidget()->width(), columns * 16 + 20);
}

// Only the dialog's OK changes the level, its check mark and the game.
void TestMenus::customItemCancelledChangesNothing()
{
    WindowFixture fixture;
    fixture.click(Qt::RightButton, WindowFixture::cellCentre(2, 2));
    // The hook is armed before trigger() because trigger() blocks in the dialog's modal loop until
    // the dialog closes.
    whenDialogOpens([](QDialog* dialog) { dialog->reject(); });
    item(fixture.window(), customText)->trigger();
    // Cancelling leaves the intermediate mark, the level and the flag at (2,2) as they were.
    QCOMPARE(levelChecks(fixture.window()), QStringList{intermediateText});
    QCOMPARE(fixture.session().level, Levels::Intermediate);
    QCOMPARE(fixture.cell(2, 2), Cell::FlaggedSafe);
}

void TestMenus::customItemAcceptedStartsTheField()
{
    WindowFixture fixture;
    fixture.click(Qt::RightButton, WindowFixture::cellCentre(2, 2));
    whenDialogOpens([](QDialog* dialog) {
        // Finds the fields by object name, so the custom dialog must keep the names rowsBox,
        // columnsBox, minesBox and okButton.
        dialog->findChild<QLineEdit*>(QStringLiteral("rowsBox"))->setText(QStringLiteral("10"));
        dialog->findChild<QLineEdit*>(QStringLiteral("columnsBox"))->setText(QStringLiteral("20"));
        dialog->findChild<QLineEdit*>(QStringLiteral("minesBox"))->setText(QStringLiteral("30"));
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    item(fixture.window(), customText)->trigger();
    QCOMPARE(levelChecks(fixture.window()), QStringList{customText});
    QCOMPARE(fixture.session().level, Levels::Custom);
    QCOMPARE(int(fixture.session().columns), 20);
    QCOMPARE(int(fixture.session().rows), 10);
    QCOMPARE(fixture.cell(2, 2), Cell::Covered);
    QCOMPARE(fixture.mineCounterText(), QStringLiteral("30"));
    QCOMPARE(fixture.clockText(), QString());
    // 20 columns give 20*16+20 = 340 pixels.
    QCOMPARE(fixture.window().centralWidget()->width(), 20 * 16 + 20);
}

// The item's mark is the hall of fame's mode flag: on while it shows the
// records, off again once it is closed (here by Esc).
void TestMenus::hallOfFameItemPutsItsMarkOnWhileOpen()
{
    WindowFixture fixture;
    QAction* hallOfFame = item(fixture.window(), hallOfFameText);
    // The window hands out the same action the menu shows, so both refer to a single mark.
    QCOMPARE(fixture.window().hallOfFameAction(), hallOfFame);
    // Opens twice to show that the mark is cleared after each closing and is set again on the next
    // opening.
    for (int opening = 0; opening < 2; ++opening) {
        bool checkedWhileOpen = false;
        // Captures by reference safely: the lambda runs inside trigger()'s modal loop, before
        // trigger() returns.
        whenDialogOpens([&](QDialog* dialog) {
            checkedWhileOpen = hallOfFame->isChecked();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        hallOfFame->trigger();
        QVERIFY(checkedWhileOpen);
        QVERIFY(!hallOfFame->isChecked());
    }
}

// A beginner game won at the first click, with no record stored: the hall of
// fame asks for the name and stores the time the clock shows.
void TestMenus::newBestTimeIsEnteredAndStored()
{
    WindowFixture fixture;
    fixture.plant({"********", "**......", "........", "........", "........", "........", "........",
                   ".......o"},
                  Levels::Beginner);
    QString prompt;
    whenDialogOpens([&](QDialog* dialog) {
        prompt = dialog->findChild<QLabel*>(QStringLiteral("recordPrompt"))->text();
        dialog->findChild<QLineEdit*>(QStringLiteral("nameBox"))->setText(QStringLiteral("张三"));
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    // The win, the name dialog and the store all happen within this click, so the checks below see
    // the stored record.
    fixture.click(Qt::LeftButton, WindowFixture::cellCentre(5, 5));

    QCOMPARE(prompt, QStringLiteral("已破初级记录，\n请留尊姓大名。"));
    // The record is stored under the level's name as the time, a ';' and then the name.
    QCOMPARE(SettingsStore::readText(QStringLiteral("初级")), QStringLiteral("1秒;张三"));
    // Once the dialog is closed, the hall-of-fame mark is off again.
    QVERIFY(!item(fixture.window(), hallOfFameText)->isChecked());
}

// Each option's item turns its mark over and does nothing else; question
// marks already on the field stay.
void TestMenus::optionsToggle()
{
    WindowFixture fixture;
    MainWindow& window = fixture.window();
    item(window, marksText)->trigger();
    QVERIFY(window.game().session().options.marks);
    // With marks on, a first right-click flags the cell and a second turns the flag into a
    // question mark.
    fixture.click(Qt::RightButton, WindowFixture::cellCentre(5, 5));
    fixture.click(Qt::RightButton, WindowFixture::cellCentre(5, 5));
    QCOMPARE(fixture.cell(5, 5), Cell::MarkedSafe);
    item(window, marksText)->trigger();
    QVERIFY(!window.game().session().options.marks);
    // Turning marks off leaves the question mark already on the field in place.
    QCOMPARE(fixture.cell(5, 5), Cell::MarkedSafe);

    // Judging flags starts on, so the first trigger turns it off and the second turns it back on.
    item(window, judgeFlagsText)->trigger();
    QVERIFY(!window.game().session().options.judgeFlags);
    QVERIFY(!item(window, judgeFlagsText)->isChecked());
    item(window, judgeFlagsText)->trigger();
    QVERIFY(window.game().session().options.judgeFlags);

    // The marks show the game's options, whichever way they were reached.
    item(window, marksText)->trigger();
    // By now marks have been toggled three times, so they end on, and judging flags, toggled
    // twice, is on again.
    QVERIFY(item(window, marksText)->isChecked());
    QVERIFY(window.game().session().options.marks);
    QVERIFY(item(window, judgeFlagsText)->isChecked());
}

// F2 in the middle of a game starts a new one at once.
void TestMenus::newGameKey()
{
    WindowFixture fixture;
    // The window is shown and activated so that F2 reaches it through the real shortcut.
    QVERIFY(fixture.showAndActivate());
    // Press and release open (1,1) and start the clock; the flag at (16,16) lowers the counter to
    // 39.
    fixture.press(Qt::LeftButton, WindowFixture::cellCentre(1, 1));
    fixture.release(Qt::LeftButton, WindowFixture::cellCentre(1, 1));
    fixture.click(Qt::RightButton, WindowFixture::cellCentre(16, 16));
    QVERIFY(fixture.clock()->isRunning());

    QTest::keyClick(&fixture.window(), Qt::Key_F2);
    QCOMPARE(fixture.session().openedCount, 0);
    QCOMPARE(fixture.cell(16, 16), Cell::Covered);
    // Shows 40 again because the new game dropped the flag.
    QCOMPARE(fixture.mineCounterText(), QStringLiteral("40"));
    QCOMPARE(fixture.clockText(), QString());
    QVERIFY(!fixture.clock()->isRunning());
}

void TestMenus::closingKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("exit key") << int(Qt::Key_F9);
    QTest::newRow("escape") << int(Qt::Key_Escape);
}

void TestMenus::closingKeys()
{
    QFETCH(int, key);
    WindowFixture fixture;
    QVERIFY(fixture.showAndActivate());
    // The left button is still held down when the key closes the window.
    fixture.press(Qt::LeftButton, WindowFixture::cellCentre(1, 1));
    QTest::keyClick(&fixture.window(), Qt::Key(key));
    QVERIFY(!fixture.window().isVisible());
    // Closing mid-game shows no message box.
    QVERIFY(fixture.messages().isEmpty());
}

void TestMenus::mnemonicsOpenMenus_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("title");
    for (Level level : {Levels::Beginner, Levels::Expert}) {
        // At beginner width the menus wrap onto two rows; at expert width they fit on one row.
        const char* name = level == Levels::Beginner ? "menus on two rows" : "menus on one row";
        QTest::addRow("%s, game", name) << int(level) << int(Qt::Key_G) << "游戏（&G）";
        QTest::addRow("%s, settings", name) << int(level) << int(Qt::Key_M) << "设置（&M）";
        QTest::addRow("%s, help", name) << int(level) << int(Qt::Key_H) << "帮助（&H)";
    }
}

void TestMenus::mnemonicsOpenMenus()
{
    QFETCH(int, level);
    QFETCH(int, key);
    QFETCH(QString, title);
    WindowFixture fixture;
    fixture.game().selectLevel(Level(level));
    QVERIFY(fixture.showAndActivate());

    QTest::keyClick(&fixture.window(), Qt::Key(key), Qt::AltModifier);
    // The popup opens through the event loop, so QTRY_VERIFY waits for it to appear.
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(menu->title(), title);
    // Closes the popup so that no menu stays open after the test.
    menu->close();
}

void TestMenus::arrowsGoOnToNextRow_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("title");
    const QList<int> right{Qt::Key_Right};
    const QList<int> left{Qt::Key_Left};
    for (Level level : {Levels::Beginner, Levels::Expert}) {
        const char* name = level == Levels::Beginner ? "two rows" : "one row";
        QTest::addRow("%s, right once", name) << int(level) << right << "设置（&M）";
        QTest::addRow("%s, right twice", name) << int(level) << (right + right) << "帮助（&H)";
        // The three menus wrap around: a third step to the right from the game menu comes back to
        // it, and one step left reaches help.
        QTest::addRow("%s, right three times", name) << int(level) << (right + right + right) << "游戏（&G）";
        QTest::addRow("%s, left once", name) << int(level) << left << "帮助（&H)";
        QTest::addRow("%s, left twice", name) << int(level) << (left + left) << "设置（&M）";
    }
}

// From the game menu, the arrow keys walk through all three menus in
// order, wherever the rows break.
void TestMenus::arrowsGoOnToNextRow()
{
    QFETCH(int, level);
    QFETCH(QList<int>, keys);
    QFETCH(QString, title);
    WindowFixture fixture;
    fixture.game().selectLevel(Level(level));
    QVERIFY(fixture.showAndActivate());

    QTest::keyClick(&fixture.window(), Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    for (int key : keys) {
        // Each key goes to the popup that is open right now, since every arrow replaces it with
        // the next menu.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key(key));
        // Waits after each arrow for the next menu's popup to appear.
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    }
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(menu->title(), title);
    menu->close();
}

void TestMenus::messagesOfTheGame_data()
{
    QTest::addColumn<QStringList>("field");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("clickedCell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<MessageStyle>("style");
    QTest::addColumn<QString>("title");
    const QStringList field{
        "o.......",
        "........",
        "........",
        "......F.",
        "........",
        "........",
        "........",
        "*......f",
    };
    // cellCentre takes a one-based column and then a row, so (1,8) is the first character of the
    // eighth string. The losing message has no title of its own and gets "信息：".
    QTest::newRow("lost") << field << Qt::LeftButton << QPoint(1, 8) << "您个大笨蛋！踩中地雷了！！！" << MessageStyle::Plain << "信息：";
    QTest::newRow("won with a wrong flag")
        << field << Qt::RightButton << QPoint(1, 8) << "祝贺您！本局胜利了！但您还有1处标记地雷错误，\n望再接再励，再创辉煌。"
        << MessageStyle::Information << "祝贺";
}

// The game's messages arrive with their line break as a newline and their
// title, "信息：" where the game gives none of its own.
void TestMenus::messagesOfTheGame()
{
    QFETCH(QStringList, field);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, clickedCell);
    QFETCH(QString, text);
    QFETCH(MessageStyle, style);
    QFETCH(QString, title);
    WindowFixture fixture;
    fixture.plant(field);
    fixture.click(button, WindowFixture::cellCentre(clickedCell.x(), clickedCell.y()));
    // Each outcome produces exactly one message.
    QCOMPARE(fixture.messages().size(), 1);
    QCOMPARE(fixture.messages().first().text, text);
    QCOMPARE(fixture.messages().first().style, style);
    QCOMPARE(fixture.messages().first().title, title);
}

void TestMenus::messageBoxLooks_data()
{
    QTest::addColumn<MessageStyle>("style");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::newRow("plain") << MessageStyle::Plain << QMessageBox::NoIcon;
    QTest::newRow("information") << MessageStyle::Information << QMessageBox::Information;
}

// A real box: owned by no window, modal to the whole program, one OK button.
void TestMenus::messageBoxLooks()
{
    QFETCH(MessageStyle, style);
    QFETCH(QMessageBox::Icon, icon);
    QPointer<QMessageBox> seen;
    bool checked = false;
    // Fires inside showMessageBox's modal loop, which blocks until the box is closed.
    QTimer::singleShot(0, [&seen, &checked, icon] {
        seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(seen);
        QCOMPARE(seen->parentWidget(), nullptr);
        QCOMPARE(seen->windowModality(), Qt::ApplicationModal);
        QCOMPARE(seen->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(seen->buttons().size(), 1);
        QCOMPARE(seen->windowTitle(), QStringLiteral("祝贺"));
        QCOMPARE(seen->text(), QStringLiteral("第一行\n第二行"));
        QCOMPARE(seen->textFormat(), Qt::PlainText);
        QCOMPARE(seen->icon(), icon);
        // Its own text for a screen reader that skips short labels.
        const QString readable = accessibleTextOf(seen);
        seen->accept();
        // Compared only after accept(), so that a failing compare, which returns from the lambda,
        // does not leave the box open.
        QCOMPARE(readable, QStringLiteral("第一行\n第二行"));
        checked = true;
    });
    showMessageBox(QStringLiteral("第一行\n第二行"), style, QStringLiteral("祝贺"));
    // checked is set only on the lambda's last line, so any earlier failure inside the lambda
    // shows up here.
    QVERIFY(checked);
}

void TestMenus::aboutBox()
{
    AboutBox box;
    QVERIFY(box.windowTitle().contains(QStringLiteral("Tolvy扫雷")));
    // The accessible text must equal the main text and the informative text joined by one newline.
    const QString text = box.text() + QLatin1Char('\n') + box.informativeText();
    QVERIFY(text.contains(QStringLiteral("Tolvy经典扫雷中文版")));
    // The version macro, the Qt version from qVersion() and the system's name must all be shown.
    QVERIFY(text.contains(QStringLiteral(TOLVY_VERSION)));
    QVERIFY(text.contains(QString::fromLatin1(qVersion())));
    QVERIFY(text.contains(QSysInfo::prettyProductName()));
    QCOMPARE(accessibleTextOf(&box), text);
    QCOMPARE(box.buttons().size(), 1);
}

void TestMenus::helpPage()
{
    const QStringList candidates = HelpDocument::candidatePaths();
    // There are exactly two candidate locations, and the first ends in tolvy-mines/help.html.
    QCOMPARE(candidates.size(), 2);
    QVERIFY(candidates.first().endsWith(QStringLiteral("/tolvy-mines/help.html")));
    // Run from the build tree, the source tree's copy is found.
    QVERIFY(!HelpDocument::path().isEmpty());
    QFile page(HelpDocument::path());
    QVERIFY(page.open(QIODevice::ReadOnly));
    // Reads the page as UTF-8 and checks that it holds its Chinese heading.
    QVERIFY(QString::fromUtf8(page.readAll()).contains(QStringLiteral("怎么玩")));
}

// QTEST_MAIN builds the QApplication that the widgets, timers and modal loops need.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
