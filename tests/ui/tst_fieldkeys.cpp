// The field from the keyboard and in the accessibility tree: the cursor's
// moves, keys that play exactly as the mouse does, the cursor drawn over the
// retained image and never into it, and the table of cells with names that
// follow the game.
#include "pictures/palette.h"
#include "tests/ui/windowfixture.h"
#include "ui/boardaccessible.h"
#include "ui/boardcanvas.h"
#include "ui/fieldlayout.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <numeric>

namespace {

// One letter per picture, to write expected fields as text.
QString wordsToLetters(const QString& word)
{
    static const QList<std::pair<QString, QString>> letters{
        {QStringLiteral("未翻开"), QStringLiteral(".")}, {QStringLiteral("空白"), QStringLiteral(" ")},
        {QStringLiteral("旗"), QStringLiteral("F")},     {QStringLiteral("问号"), QStringLiteral("?")},
        {QStringLiteral("地雷"), QStringLiteral("*")},   {QStringLiteral("踩中的地雷"), QStringLiteral("X")},
        {QStringLiteral("错旗"), QStringLiteral("W")},
    };
    for (const auto& [name, letter] : letters) {
        if (word == name)
            return letter;
    }
    return word.size() == 1 && word[0].isDigit() ? word : QStringLiteral("<%1>").arg(word);
}

QAccessibleInterface* tableOf(BoardCanvas* canvas)
{
    return QAccessible::queryAccessibleInterface(canvas);
}

// The field as the accessibility tree names it, one letter a cell; checks
// that each name holds the cell's place, and reads the word after it (a
// report of the last key may come before the place or after the word).
QStringList namedField(BoardCanvas* canvas)
{
    QAccessibleTableInterface* table = tableOf(canvas)->tableInterface();
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QString text;
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString name = table->cellAt(row, column)->text(QAccessible::Name);
            const QString place = QStringLiteral("第%1行第%2列 ").arg(row + 1).arg(column + 1);
            const qsizetype at = name.indexOf(place);
            text += at >= 0 ? wordsToLetters(name.mid(at + place.size()).section(u'，', 0, 0))
                            : QStringLiteral("<%1>").arg(name);
        }
        rows << text;
    }
    return rows;
}

// An action on a cell: "open", "flag" or "chord" and the cell, "3,2".
struct Action {
    QString kind;
    QPoint cell;
};

QList<Action> parseActions(const QString& text)
{
    QList<Action> actions;
    for (const QString& step : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = step.split(u'@');
        const QStringList at = parts[1].split(u',');
        actions.append({parts[0], QPoint(at[0].toInt(), at[1].toInt())});
    }
    return actions;
}

void pressKey(WindowFixture& fixture, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(fixture.canvas(), key, modifiers);
}

// The cursor walked to the cell with the arrows, then the action's key.
void actWithKeys(WindowFixture& fixture, const Action& action)
{
    BoardCanvas* canvas = fixture.canvas();
    while (canvas->cursorCell().x() < action.cell.x())
        pressKey(fixture, Qt::Key_Right);
    while (canvas->cursorCell().x() > action.cell.x())
        pressKey(fixture, Qt::Key_Left);
    while (canvas->cursorCell().y() < action.cell.y())
        pressKey(fixture, Qt::Key_Down);
    while (canvas->cursorCell().y() > action.cell.y())
        pressKey(fixture, Qt::Key_Up);
    QCOMPARE(canvas->cursorCell(), action.cell);
    pressKey(fixture, action.kind == u"open" ? Qt::Key_Space : action.kind == u"flag" ? Qt::Key_F : Qt::Key_D);
}

// The same with the mouse: a click, a right click, both buttons pressed
// and let go, left first, as a player's hand does it.
void actWithMouse(WindowFixture& fixture, const Action& action)
{
    const QPoint at = WindowFixture::cellCentre(action.cell.x(), action.cell.y());
    fixture.move(at);
    if (action.kind == u"open") {
        fixture.click(Qt::LeftButton, at);
    } else if (action.kind == u"flag") {
        fixture.click(Qt::RightButton, at);
    } else {
        fixture.press(Qt::LeftButton, at);
        fixture.press(Qt::RightButton, at);
        fixture.release(Qt::LeftButton, at);
        if (fixture.canvas()->isEnabled())
            fixture.release(Qt::RightButton, at);
    }
}

// What the player can tell of the game: the board, the counter, the
// clock's state, the face and the messages.
struct Observed {
    QList<CellCode> board;
    ButtonState buttonState;
    QString counter;
    bool clockRunning;
    bool boardEnabled;
    QStringList messages;

    friend bool operator==(const Observed&, const Observed&) = default;
};

Observed observe(WindowFixture& fixture)
{
    Observed seen;
    const GameSession& session = fixture.session();
    for (int row = 1; row <= session.rows; ++row) {
        for (int column = 1; column <= session.columns; ++column)
            seen.board << fixture.cell(column, row);
    }
    seen.buttonState = fixture.window().mouse().buttonState();
    seen.counter = fixture.mineCounterText();
    seen.clockRunning = fixture.clock()->isRunning();
    seen.boardEnabled = fixture.canvas()->isEnabled();
    for (const ShownMessage& message : fixture.messages())
        seen.messages << message.title + u'|' + message.text;
    return seen;
}

// Accessibility events of the run, as the toolkit hands them out.
struct RecordedEvent {
    QAccessible::Event type;
    QString name;
};
QList<RecordedEvent> recorded;

void recordEvent(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::NameChanged && event->type() != QAccessible::Focus)
        return;
    QAccessibleInterface* target = event->accessibleInterface();
    if (target && target->role() == QAccessible::Cell)
        recorded.append({event->type(), target->text(QAccessible::Name)});
}

} // namespace

class TestFieldKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void cursorMoves_data();
    void cursorMoves();
    void cursorFindsTheNearestCellOfASmallerField();
    void keysPlayAsTheMouse_data();
    void keysPlayAsTheMouse();
    void otherKeysChangeNothing_data();
    void otherKeysChangeNothing();
    void cursorDrawnOverTheImageNeverIntoIt();

    void tablePerLevel_data();
    void tablePerLevel();
    void namesFollowTheGame_data();
    void namesFollowTheGame();
    void cursorCellHasTheFocus();
    void everyKeyIsAnswered_data();
    void everyKeyIsAnswered();
};

// The events reach a screen reader only when one listens: offscreen nobody
// does and only the tree is checked; on an accessibility bus (ctest's
// ui_fieldkeys_atspi) the events are recorded here instead of being sent.
void TestFieldKeys::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        QVERIFY2(QTest::qWaitFor([] { return QAccessible::isActive(); }), "the accessibility bus is not there");
    QAccessible::installUpdateHandler(recordEvent);
}

void TestFieldKeys::init()
{
    recorded.clear();
}

void TestFieldKeys::cleanupTestCase()
{
    QAccessible::installUpdateHandler(nullptr);
}

void TestFieldKeys::cursorMoves_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QPoint>("cell");

    QTest::newRow("starts top-left, shown by the first arrow") << QList<int>{Qt::Key_Up} << QPoint(1, 1);
    QTest::newRow("one cell a key") << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Down} << QPoint(2, 3);
    QTest::newRow("stops at the left and top edges") << QList<int>{Qt::Key_Left, Qt::Key_Up} << QPoint(1, 1);
    QTest::newRow("End, then stops at the right edge") << QList<int>{Qt::Key_Down, Qt::Key_End, Qt::Key_Right}
                                                       << QPoint(8, 2);
    QTest::newRow("Home") << QList<int>{Qt::Key_End, Qt::Key_Left, Qt::Key_Home} << QPoint(1, 1);
    QList<int> down(12, Qt::Key_Down);
    QTest::newRow("stops at the bottom edge") << down << QPoint(1, 8);
}

void TestFieldKeys::cursorMoves()
{
    QFETCH(QList<int>, keys);
    QFETCH(QPoint, cell);

    WindowFixture fixture;
    fixture.game().selectLevel(Levels::Beginner);
    BoardCanvas* canvas = fixture.canvas();
    QVERIFY(!canvas->isCursorShown());
    for (int key : keys)
        pressKey(fixture, Qt::Key(key));
    QCOMPARE(canvas->cursorCell(), cell);
    QVERIFY(canvas->isCursorShown());

    // A new game keeps the cursor's place; the mouse on the field hides it.
    fixture.game().startNewGame();
    QCOMPARE(canvas->cursorCell(), cell);
    fixture.move(WindowFixture::cellCentre(5, 5));
    QVERIFY(!canvas->isCursorShown());
    QCOMPARE(canvas->cursorCell(), cell);
}

void TestFieldKeys::cursorFindsTheNearestCellOfASmallerField()
{
    WindowFixture fixture;
    fixture.game().selectLevel(Levels::Expert);
    pressKey(fixture, Qt::Key_End);
    for (int row = 1; row < 16; ++row)
        pressKey(fixture, Qt::Key_Down);
    QCOMPARE(fixture.canvas()->cursorCell(), QPoint(30, 16));
    fixture.game().selectLevel(Levels::Intermediate);
    QCOMPARE(fixture.canvas()->cursorCell(), QPoint(16, 16));
    fixture.game().selectLevel(Levels::Beginner);
    QCOMPARE(fixture.canvas()->cursorCell(), QPoint(8, 8));
}

void TestFieldKeys::keysPlayAsTheMouse_data()
{
    QTest::addColumn<QStringList>("field");
    QTest::addColumn<bool>("marks");
    QTest::addColumn<QString>("actions");

    const QStringList corner{"o...*", ".....", ".....", "*...*"};
    QTest::newRow("a flood, then a win") << corner << false << "open@2,2 open@5,2 open@4,1 open@4,4";
    QTest::newRow("flag, question mark, covered again") << corner << true << "flag@3,3 flag@3,3 flag@3,3 flag@5,1";
    QTest::newRow("a mine: lost") << corner << false << "open@2,2 open@5,4";
    QTest::newRow("a chord that opens") << QStringList{"o.*", "ooo", "..."} << false << "flag@3,1 chord@2,2";
    QTest::newRow("a chord on a wrong flag: lost")
        << QStringList{"o.*", "ooo", "..."} << false << "flag@2,1 chord@2,2";
    QTest::newRow("a chord on covered cells opens nothing") << corner << false << "chord@3,2 open@1,1";
    QTest::newRow("keys on a finished game do nothing") << corner << false << "open@5,1 open@1,1 flag@2,2 chord@3,3";
}

// Every key runs the mouse's handlers in the mouse's order at the cell's
// centre: the same game, counter, clock, button state and messages. One
// window at a time, since the message boxes go to the newest.
void TestFieldKeys::keysPlayAsTheMouse()
{
    QFETCH(QStringList, field);
    QFETCH(bool, marks);
    QFETCH(QString, actions);

    const auto play = [&](void (*act)(WindowFixture&, const Action&)) {
        QList<std::pair<Observed, QImage>> steps;
        WindowFixture fixture;
        fixture.game().setOptions({true, marks});
        fixture.plant(field);
        for (const Action& action : parseActions(actions)) {
            act(fixture, action);
            steps.append({observe(fixture), fixture.canvas()->image()});
        }
        return steps;
    };
    const QList<std::pair<Observed, QImage>> byKeys = play(actWithKeys);
    const QList<std::pair<Observed, QImage>> byMouse = play(actWithMouse);
    QCOMPARE(byKeys.size(), byMouse.size());
    for (qsizetype step = 0; step < byKeys.size(); ++step) {
        QCOMPARE(byKeys[step].first, byMouse[step].first);
        QCOMPARE(byKeys[step].second, byMouse[step].second);
    }
    // A finished game said so in a message box, seen here.
    if (!byKeys.last().first.boardEnabled)
        QVERIFY(!byKeys.last().first.messages.isEmpty());
}

void TestFieldKeys::otherKeysChangeNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier);
    QTest::newRow("Shift+F") << int(Qt::Key_F) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier);
}

void TestFieldKeys::otherKeysChangeNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    WindowFixture fixture;
    fixture.plant({"o...*", ".....", ".....", "*...*"});
    const Observed before = observe(fixture);
    const QImage image = fixture.canvas()->image();
    pressKey(fixture, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(observe(fixture), before);
    QCOMPARE(fixture.canvas()->image(), image);
    QCOMPARE(fixture.canvas()->cursorCell(), QPoint(1, 1));
    QVERIFY(!fixture.canvas()->isCursorShown());
}

// The rings sit inside the cell over each picture; the retained image keeps
// the picture, and the screen shows it again once the cursor has gone.
void TestFieldKeys::cursorDrawnOverTheImageNeverIntoIt()
{
    WindowFixture fixture;
    fixture.game().setOptions({true, true});
    fixture.plant({"o.*F", "ooQ."});
    BoardCanvas* canvas = fixture.canvas();
    const QImage image = canvas->image();
    const QPoint inWidget(FieldLayout::canvasEdge, FieldLayout::canvasEdge);

    // Over an empty cell, a covered one, a number, a question mark, a
    // covered mine and a flag.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Right}) {
        pressKey(fixture, key);
        const QPoint cell = canvas->cursorCell();
        const QRect rect = BoardCanvas::cellRect(cell.x(), cell.y());
        const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(canvas->image(), image);
        // The two rings, and the picture unchanged in the middle.
        QCOMPARE(QColor(shown.pixel(rect.topLeft() + QPoint(1, 1))), Palette::black);
        QCOMPARE(QColor(shown.pixel(rect.topLeft() + QPoint(14, 7))), Palette::black);
        QCOMPARE(QColor(shown.pixel(rect.topLeft() + QPoint(2, 2))), Palette::white);
        QCOMPARE(QColor(shown.pixel(rect.topLeft() + QPoint(7, 13))), Palette::white);
        QCOMPARE(shown.copy(rect.adjusted(3, 3, -3, -3)), image.copy(rect.translated(-inWidget).adjusted(3, 3, -3, -3)));
    }
    QCOMPARE(canvas->cursorCell(), QPoint(4, 1));

    fixture.move(WindowFixture::cellCentre(1, 1));
    const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.copy(QRect(inWidget, image.size())), image);
}

void TestFieldKeys::tablePerLevel_data()
{
    QTest::addColumn<Level>("level");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");

    QTest::newRow("beginner") << Levels::Beginner << 8 << 8;
    QTest::newRow("intermediate") << Levels::Intermediate << 16 << 16;
    QTest::newRow("expert") << Levels::Expert << 30 << 16;
}

// rows x columns cells, row by row, each at its place on the screen; a
// new size makes the cells afresh.
void TestFieldKeys::tablePerLevel()
{
    QFETCH(Level, level);
    QFETCH(int, columns);
    QFETCH(int, rows);

    WindowFixture fixture;
    QVERIFY(fixture.showAndActivate());
    fixture.game().selectLevel(level == Levels::Beginner ? Levels::Expert : Levels::Beginner);
    QAccessibleInterface* board = tableOf(fixture.canvas());
    QVERIFY(board->tableInterface()->cellAt(7, 7));
    fixture.game().selectLevel(level);

    // A canvas, not a table: screen readers read a table's whole row on
    // every move up or down.
    QCOMPARE(board->role(), QAccessible::Canvas);
    QCOMPARE(board->text(QAccessible::Name), QStringLiteral("雷区"));
    QAccessibleTableInterface* table = board->tableInterface();
    QCOMPARE(table->columnCount(), columns);
    QCOMPARE(table->rowCount(), rows);
    QCOMPARE(board->childCount(), columns * rows);
    QVERIFY(!table->cellAt(rows, 0));
    QVERIFY(!table->cellAt(0, columns));

    const QPoint canvasOnScreen = fixture.canvas()->mapToGlobal(QPoint(0, 0));
    for (const QPoint cell : {QPoint(1, 1), QPoint(columns, 1), QPoint(1, rows), QPoint(columns, rows)}) {
        const int index = (cell.y() - 1) * columns + cell.x() - 1;
        QAccessibleInterface* child = board->child(index);
        QCOMPARE(child->role(), QAccessible::Cell);
        QCOMPARE(child, table->cellAt(cell.y() - 1, cell.x() - 1));
        QCOMPARE(board->indexOfChild(child), index);
        QCOMPARE(child->parent(), board);
        // No table-cell interface: through it a screen reader finds a table
        // whatever the canvas's role, and reads whole rows again.
        QVERIFY(!child->tableCellInterface());
        // The cursor's cell may carry the report of the new game before its name.
        QCOMPARE(child->text(QAccessible::Name).section(u'，', -1),
                 QStringLiteral("第%1行第%2列 未翻开").arg(cell.y()).arg(cell.x()));
        const QRect expected(canvasOnScreen + QPoint(2 + (cell.x() - 1) * 16 + 1, 2 + (cell.y() - 1) * 16 + 1), QSize(16, 16));
        QCOMPARE(child->rect(), expected);
        QCOMPARE(board->childAt(expected.center().x(), expected.center().y()), child);
    }
}

void TestFieldKeys::namesFollowTheGame_data()
{
    QTest::addColumn<QStringList>("field");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QStringList>("named");

    const QStringList field{"o...*", ".....", "..*..", "....."};
    QTest::newRow("as planted") << field << "" << QStringList{" ....", ".....", ".....", "....."};
    QTest::newRow("a flood") << field << "open@2,1" << QStringList{"   1.", " 112.", " 1...", " 1..."};
    QTest::newRow("a flag, a question mark")
        << field << "flag@5,1 flag@4,4 flag@4,4" << QStringList{" ...F", ".....", ".....", "...?."};
    QTest::newRow("the end of a lost game, wrong flags")
        << field << "flag@2,1 flag@2,2 flag@2,2 flag@5,1 open@3,3"
        << QStringList{" W..F", ".W...", "..X..", "....."};
    QTest::newRow("the end of a won game")
        << field << "open@2,1 open@5,3 open@3,4" << QStringList{"   1F", " 1121", " 1F1 ", " 111 "};
}

// The names as a screen reader reads them, after each step and through the
// events that tell it a name has changed.
void TestFieldKeys::namesFollowTheGame()
{
    QFETCH(QStringList, field);
    QFETCH(QString, actions);
    QFETCH(QStringList, named);

    WindowFixture fixture;
    fixture.game().setOptions({true, true});
    fixture.plant(field);
    for (const Action& action : parseActions(actions))
        actWithKeys(fixture, action);
    QCOMPARE(namedField(fixture.canvas()), named);

    // Each cell that changed was announced with its last name.
    if (!QAccessible::isActive())
        return;
    QAccessibleTableInterface* table = tableOf(fixture.canvas())->tableInterface();
    for (int row = 0; row < field.size(); ++row) {
        for (int column = 0; column < field.first().size(); ++column) {
            if (named[row][column] == u'.')
                continue;
            const QString name = table->cellAt(row, column)->text(QAccessible::Name);
            const auto announced = std::find_if(recorded.rbegin(), recorded.rend(), [&](const RecordedEvent& event) {
                return event.type == QAccessible::NameChanged && event.name == name;
            });
            QVERIFY2(announced != recorded.rend(), qPrintable(name));
        }
    }

    // A new game covers them all again, and says so for each.
    recorded.clear();
    fixture.game().startNewGame();
    QCOMPARE(namedField(fixture.canvas()), QStringList(field.size(), QString(field.first().size(), u'.')));
    const qsizetype changed = std::accumulate(named.begin(), named.end(), qsizetype(0), [](qsizetype sum, const QString& row) {
        return sum + row.size() - row.count(u'.');
    });
    QCOMPARE(std::count_if(recorded.begin(), recorded.end(),
                           [](const RecordedEvent& event) {
                               return event.type == QAccessible::NameChanged && event.name.endsWith(QStringLiteral("未翻开"));
                           }),
             changed);
}

// The cursor's cell holds the accessible focus, announced as it arrives.
void TestFieldKeys::cursorCellHasTheFocus()
{
    WindowFixture fixture;
    QVERIFY(fixture.showAndActivate());
    fixture.plant({"....*", ".....", "....."});
    QAccessibleInterface* board = tableOf(fixture.canvas());
    recorded.clear();

    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) {
        pressKey(fixture, key);
        const QPoint cell = fixture.canvas()->cursorCell();
        QAccessibleInterface* focused = board->focusChild();
        QVERIFY(focused);
        QCOMPARE(focused, board->tableInterface()->cellAt(cell.y() - 1, cell.x() - 1));
        QVERIFY(focused->state().focused);
        if (QAccessible::isActive()) {
            QVERIFY(!recorded.isEmpty());
            QCOMPARE(recorded.last().type, QAccessible::Focus);
            QCOMPARE(recorded.last().name, focused->text(QAccessible::Name));
        }
    }
    QVERIFY(!board->tableInterface()->cellAt(0, 0)->state().focused);
}

void TestFieldKeys::everyKeyIsAnswered_data()
{
    QTest::addColumn<QStringList>("field");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("told"); // a pattern

    const QStringList field{"o...*", ".....", "..*..", "....."};
    const QList<int> none;
    QTest::newRow("an arrow: the cell alone") << field << "" << QList<int>{Qt::Key_Down, Qt::Key_Down}
                                              << "第3行第1列 未翻开";
    QTest::newRow("an edge") << field << "" << QList<int>{Qt::Key_Up, Qt::Key_Left} << "^边缘，第1行第1列 空白$";
    QTest::newRow("a flood: how many opened") << field << "open@2,1" << none << "第1行第2列 空白，翻开11格";
    QTest::newRow("one cell: its picture") << field << "open@2,2" << none << "第2行第2列 1";
    QTest::newRow("a flag: the mark") << field << "flag@5,1" << none << "第1行第5列 旗";
    QTest::newRow("the flag off again") << field << "flag@5,1 flag@5,1" << none << "第1行第5列 未翻开";
    QTest::newRow("nothing happened") << field << "flag@5,1 open@5,1" << none << "第1行第5列 旗，无变化";
    QTest::newRow("a chord: how many opened")
        << QStringList{"o.*.", "ooo.", "....", "...*"} << "flag@3,1 chord@2,2" << none << "第2行第2列 1，翻开\\d+格";
    QTest::newRow("the same key twice is told twice") << field << "flag@4,4 flag@4,4" << QList<int>{Qt::Key_F}
                                                      << "第4行第4列 旗";
}

// Each key makes the cursor's cell a new object in the tree, focused and
// named with what the key did: a screen reader speaks a focus change to a
// new object where it ignores a name change of the focused one.
void TestFieldKeys::everyKeyIsAnswered()
{
    QFETCH(QStringList, field);
    QFETCH(QString, actions);
    QFETCH(QList<int>, keys);
    QFETCH(QString, told);
    if (!QAccessible::isActive())
        QSKIP("no accessibility bus: nothing is told (ui_fieldkeys_atspi has one)");

    WindowFixture fixture;
    fixture.game().setOptions({true, false});
    QVERIFY(fixture.showAndActivate());
    fixture.plant(field);
    pressKey(fixture, Qt::Key_Up);
    const auto lastFocused = [&] {
        for (auto event = recorded.crbegin(); event != recorded.crend(); ++event) {
            if (event->type == QAccessible::Focus)
                return event->name;
        }
        return QString();
    };
    for (const Action& action : parseActions(actions))
        actWithKeys(fixture, action);
    for (int key : keys)
        pressKey(fixture, Qt::Key(key));
    QVERIFY2(QRegularExpression(told).match(lastFocused()).hasMatch(), qPrintable(lastFocused()));

    // The object told is the cell's in the tree now; the cell it replaced
    // keeps the name it was told by.
    QAccessibleInterface* board = tableOf(fixture.canvas());
    const QPoint cell = fixture.canvas()->cursorCell();
    QAccessibleInterface* now = board->tableInterface()->cellAt(cell.y() - 1, cell.x() - 1);
    QCOMPARE(now->text(QAccessible::Name), lastFocused());
    QVERIFY(now->state().focused);
    QCOMPARE(board->focusChild(), now);
}

QTEST_MAIN(TestFieldKeys)
#include "tst_fieldkeys.moc"
