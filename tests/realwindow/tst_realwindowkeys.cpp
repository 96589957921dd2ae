// The program in a real window played with the keys alone, and read through
// the accessibility bus as a screen reader reads it: a loss and a win with
// the cursor keys, Space, F and D, every step checked on the screen cell by
// cell against the rules with the cursor drawn where it must be; and the
// menus' titles and items at their true places after every re-wrapping,
// the strip above the field and the field as a table of its size.
#include "tests/realwindow/freshprogram.h"
#include "tests/realwindow/polling.h"

#include "pictures/pictures.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

const QString hallOfFameTitle = QStringLiteral("Tolvy扫雷英雄榜");
const QString customFieldTitle = QStringLiteral("Tolvy扫雷自定义雷区");
const QStringList menuTitles{QStringLiteral("游戏（G）"), QStringLiteral("设置（M）"), QStringLiteral("帮助（H)")};
const QStringList menuLetters{QStringLiteral("g"), QStringLiteral("m"), QStringLiteral("h")};
constexpr auto isCoveredSafe = &MirrorGame::isCoveredSafe;
constexpr auto isCoveredMine = &MirrorGame::isCoveredMine;

// A node of the accessibility tree as atspitree.py prints it.
struct Node {
    QList<int> path;
    QString role;
    QString name;
    QString description;
    QRect rect;
    QSize table; // columns x rows, for a table
};

// A role by its meaning: AT-SPI's names for the same role differ between
// releases (at-spi2-core 2.56 says "button" and "cell" where older ones say
// "push button" and "table cell"). The tests use the older names.
QString roleMeaning(const QString& name)
{
    if (name == u"button")
        return QStringLiteral("push button");
    if (name == u"cell")
        return QStringLiteral("table cell");
    return name;
}

QList<Node> readTree(qint64 pid, QString* error)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(TOLVY_ATSPI_TREE), QString::number(pid)});
    if (!reader.waitForFinished(Polling::patienceMs) || reader.exitCode() != 0) {
        *error = QStringLiteral("atspitree.py failed: ") + QString::fromUtf8(reader.readAllStandardError());
        return {};
    }
    QList<Node> nodes;
    for (const QByteArray& line : reader.readAllStandardOutput().split('\n')) {
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        if (entry.isEmpty())
            continue;
        Node node;
        for (const QJsonValue& index : entry[u"path"].toArray())
            node.path << index.toInt();
        node.role = roleMeaning(entry[u"role"].toString());
        node.name = entry[u"name"].toString();
        node.description = entry[u"description"].toString();
        const QJsonArray rect = entry[u"rect"].toArray();
        if (rect.size() == 4)
            node.rect = QRect(rect[0].toInt(), rect[1].toInt(), rect[2].toInt(), rect[3].toInt());
        const QJsonArray table = entry[u"table"].toArray();
        if (table.size() == 2)
            node.table = QSize(table[1].toInt(), table[0].toInt());
        nodes << node;
    }
    return nodes;
}

const Node* parentOf(const QList<Node>& nodes, const Node& node)
{
    for (const Node& candidate : nodes) {
        if (candidate.path == node.path.mid(0, node.path.size() - 1))
            return &candidate;
    }
    return nullptr;
}

QString describe(const QRect& rect)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Every menu title once, on a menu bar inside the window, left to right
// along its row; the rows one below the other; the field a table of its size.
bool menusAndFieldInPlace(const QList<Node>& nodes, const QRect& window, QSize field, QString* why)
{
    QStringList found;
    QList<const Node*> bars;
    for (const Node& node : nodes) {
        if (node.role == u"menu bar")
            bars << &node;
    }
    int rowTop = window.top();
    for (const Node* bar : bars) {
        if (bar->rect.isEmpty() || !window.contains(bar->rect) || bar->rect.top() != rowTop) {
            *why = QStringLiteral("a menu bar at %1 in the window at %2").arg(describe(bar->rect), describe(window));
            return false;
        }
        rowTop = bar->rect.bottom() + 1;
        int left = bar->rect.left();
        for (const Node& node : nodes) {
            if (parentOf(nodes, node) != bar)
                continue;
            if (node.role != u"menu item" || node.rect.isEmpty() || !bar->rect.contains(node.rect)
                || node.rect.left() < left) {
                *why = QStringLiteral("%1 \"%2\" at %3 on its menu bar at %4")
                           .arg(node.role, node.name, describe(node.rect), describe(bar->rect));
                return false;
            }
            left = node.rect.right() + 1;
            found << node.name;
        }
    }
    if (found != menuTitles) {
        *why = QStringLiteral("the menu bars hold %1").arg(found.join(u", "));
        return false;
    }
    for (const Node& node : nodes) {
        // A canvas of cells with the table interface: a screen reader reads
        // a table's whole row on every vertical move, a canvas's one cell.
        if (!node.table.isValid())
            continue;
        if (node.role != u"canvas") {
            *why = QStringLiteral("the field is a %1").arg(node.role);
            return false;
        }
        const QSize outer(field.width() * 16 + 5, field.height() * 16 + 5);
        if (node.table != field || node.rect.size() != outer) {
            *why = QStringLiteral("the field is a table of %1 x %2 at %3")
                       .arg(node.table.width())
                       .arg(node.table.height())
                       .arg(describe(node.rect));
            return false;
        }
        return true;
    }
    *why = QStringLiteral("no field with the table interface in the tree");
    return false;
}

// The strip above the field, the window's status bar: in it the counter
// and the clock by their descriptions, the face a button by its name, each
// once.
bool stripInPlace(const QList<Node>& nodes, QString* why)
{
    const auto count = [&](const QString& role, const QString& name, const QString& description) {
        return std::count_if(nodes.begin(), nodes.end(), [&](const Node& node) {
            const Node* parent = parentOf(nodes, node);
            return node.role == role && (name.isNull() || node.name == name)
                && (description.isNull() || node.description == description) && parent
                && parent->role == u"status bar";
        });
    };
    if (count(QStringLiteral("push button"), QStringLiteral("新游戏"), QString()) == 1
        && count(QStringLiteral("label"), QString(), QStringLiteral("剩余地雷")) == 1
        && count(QStringLiteral("label"), QString(), QStringLiteral("用时")) == 1)
        return true;
    *why = QStringLiteral("the face, the counter or the clock is not in the status bar once");
    return false;
}

// The open menu under its title: the popup starts at the title's bottom
// left, and each item lies inside it, once.
bool openMenuInPlace(const QList<Node>& nodes, const QString& title, QString* why)
{
    for (const Node& node : nodes) {
        const Node* bar = parentOf(nodes, node);
        if (node.role != u"menu item" || node.name != title || !bar || bar->role != u"menu bar")
            continue;
        for (const Node& popup : nodes) {
            if (parentOf(nodes, popup) != &node)
                continue;
            if (popup.rect.topLeft() != node.rect.bottomLeft() + QPoint(0, 1)) {
                *why = QStringLiteral("the menu %1 opens at %2 below its title at %3")
                           .arg(title, describe(popup.rect), describe(node.rect));
                return false;
            }
            QStringList items;
            for (const Node& item : nodes) {
                if (parentOf(nodes, item) != &popup || item.role == u"separator")
                    continue;
                if (!popup.rect.contains(item.rect) || item.rect.isEmpty() || items.contains(item.name)) {
                    *why = QStringLiteral("\"%1\" at %2 in its menu at %3, twice or outside")
                               .arg(item.name, describe(item.rect), describe(popup.rect));
                    return false;
                }
                items << item.name;
            }
            if (items.isEmpty()) {
                *why = QStringLiteral("the menu %1 has no items").arg(title);
                return false;
            }
            return true;
        }
    }
    *why = QStringLiteral("no open menu under %1").arg(title);
    return false;
}

} // namespace

class RealWindowKeys : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lossWithKeysAlone();
    void winWithKeysAlone();
    void menusInPlaceAfterRewrapping_data();
    void menusInPlaceAfterRewrapping();

private:
    // Starts the program with the pointer resting away from its window, as
    // a keyboard player's does.
    bool startProgram();
    bool chooseCustomField(int columns);

    std::unique_ptr<FreshProgram> program_;
};

void RealWindowKeys::init()
{
    QVERIFY2(QGuiApplication::platformName() == u"xcb", "run on an X display (xvfb-session.sh)");
    program_ = std::make_unique<FreshProgram>(QStringLiteral(TOLVY_PROGRAM));
}

void RealWindowKeys::cleanup()
{
    program_.reset();
}

bool RealWindowKeys::startProgram()
{
    return XdoTool::moveTo(QPoint(0, 0)) && program_->start();
}

bool RealWindowKeys::chooseCustomField(int columns)
{
    GameWindow& window = program_->window();
    if (!window.chooseFromMenu(QStringLiteral("m"), {QStringLiteral("c")}))
        return false;
    const GameWindow::WindowId dialog = window.waitForWindow(customFieldTitle);
    if (dialog == 0)
        return false;
    // Enter walks from box to box and presses OK from the last one.
    QStringList keyNames{QStringLiteral("8"), QStringLiteral("Return")};
    for (const QChar digit : QString::number(columns))
        keyNames << QString(digit);
    keyNames << QStringLiteral("Return") << QStringLiteral("1") << QStringLiteral("0") << QStringLiteral("Return")
             << QStringLiteral("Return");
    return XdoTool::keys(dialog, keyNames) && window.waitUntilGone(dialog) && window.locateField(columns, 8);
}

// A flag and a question mark set with F, then a chord with D on a number
// whose flags all stand on safe cells: it opens a mine. The cursor stays
// drawn over the end's pictures, and goes when the pointer comes.
void RealWindowKeys::lossWithKeysAlone()
{
    QVERIFY2(startProgram(), qPrintable(program_->error()));
    Player& player = program_->player();
    MirrorGame& mirror = program_->mirror();
    QVERIFY2(player.toggleMarks(), qPrintable(player.error()));
    QVERIFY2(player.openWithKeys(8, 8), qPrintable(player.error()));

    // A number with at least as many covered safe neighbours as its count.
    std::optional<QPoint> number;
    QList<QPoint> wrongFlags;
    for (const QPoint& cell : mirror.cellsWhere([](CellCode code) { return code > Cell::Opened && code <= Cell::OpenedMax; })) {
        const QList<QPoint> safe = mirror.neighboursWhere(cell, isCoveredSafe);
        const int count = mirror.session().board.at(cell.x(), cell.y()) - Cell::Opened;
        if (safe.size() >= count) {
            number = cell;
            wrongFlags = safe.mid(0, count);
            break;
        }
    }
    QVERIFY2(number, "the first uncovering left no number with enough covered safe cells beside it");

    const QPoint marked = mirror.cellsWhere(isCoveredMine).last();
    QVERIFY2(player.markWithKeys(marked.x(), marked.y()), qPrintable(player.error()));
    QVERIFY2(player.markWithKeys(marked.x(), marked.y()), qPrintable(player.error()));
    QCOMPARE(mirror.session().board.at(marked.x(), marked.y()), Cell::MarkedMine);
    for (const QPoint& cell : wrongFlags)
        QVERIFY2(player.markWithKeys(cell.x(), cell.y()), qPrintable(player.error()));

    QVERIFY2(player.chordWithKeys(number->x(), number->y()), qPrintable(player.error()));
    QCOMPARE(mirror.outcome(), MirrorGame::Outcome::Lost);
    QCOMPARE(player.shownCursor(), number);

    // The picture under the cursor was never touched: without the cursor
    // the whole field is the game's.
    QVERIFY2(player.pointTo(1, 1), qPrintable(player.error()));
    QVERIFY2(player.newGameWithFace(), qPrintable(player.error()));
    QVERIFY2(program_->quitWithEscape(), qPrintable(program_->error()));
}

// The first uncovering, a number's mines flagged with F and the number
// chorded with D, then every safe cell opened with Space: a win, and the
// hall of fame asks for a name.
void RealWindowKeys::winWithKeysAlone()
{
    QVERIFY2(startProgram(), qPrintable(program_->error()));
    Player& player = program_->player();
    MirrorGame& mirror = program_->mirror();
    GameWindow& window = program_->window();
    QVERIFY2(player.openWithKeys(8, 8), qPrintable(player.error()));

    const std::optional<QPoint> number = mirror.numberToChord();
    QVERIFY2(number, "the first uncovering left no number to chord on");
    for (const QPoint& mine : mirror.neighboursWhere(*number, isCoveredMine))
        QVERIFY2(player.markWithKeys(mine.x(), mine.y()), qPrintable(player.error()));
    const QList<QPoint> chorded = mirror.neighboursWhere(*number, isCoveredSafe);
    QVERIFY2(player.chordWithKeys(number->x(), number->y()), qPrintable(player.error()));
    for (const QPoint& cell : chorded)
        QVERIFY(mirror.session().board.at(cell.x(), cell.y()) >= Cell::Opened);

    QVERIFY2(player.openEverySafeCellWithKeys(), qPrintable(player.error()));
    QCOMPARE(mirror.outcome(), MirrorGame::Outcome::Won);

    QVERIFY(player.pendingHallOfFame());
    const GameWindow::WindowId hallOfFame = window.waitForWindow(hallOfFameTitle);
    QVERIFY2(hallOfFame != 0, qPrintable(window.error()));
    QVERIFY(XdoTool::keys(hallOfFame, {QStringLiteral("Escape")}));
    QVERIFY2(window.waitUntilGone(hallOfFame), qPrintable(window.error()));
    player.hallOfFameClosed();
    QVERIFY2(player.fieldShown(), qPrintable(player.error()));
    QVERIFY2(window.waitForFace(Pictures::faceSmile()), qPrintable(window.error()));
    QVERIFY2(program_->quitWithEscape(), qPrintable(program_->error()));
}

void RealWindowKeys::menusInPlaceAfterRewrapping_data()
{
    // Field widths in turn: 16 is where the program starts; fixed levels
    // are chosen from the menu, other widths as custom fields of 8 rows.
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("narrow, wide, narrow again") << QList<int>{8, 30, 8, 16};
    QTest::newRow("custom widths") << QList<int>{12, 30, 8, 11, 9};
}

void RealWindowKeys::menusInPlaceAfterRewrapping()
{
    QFETCH(QList<int>, widths);
    QVERIFY2(startProgram(), qPrintable(program_->error()));
    GameWindow& window = program_->window();
    Player& player = program_->player();
    const qint64 pid = window.processId();

    for (const int columns : widths) {
        const bool fixed = columns == 8 || columns == 16 || columns == 30;
        if (fixed) {
            const Level level = columns == 8 ? Levels::Beginner : columns == 16 ? Levels::Intermediate : Levels::Expert;
            QVERIFY2(player.chooseLevel(level), qPrintable(player.error()));
        } else {
            QVERIFY2(chooseCustomField(columns), qPrintable(window.error()));
        }
        const QSize field(columns, fixed && columns != 8 ? 16 : 8);

        QString why;
        const bool inPlace = Polling::waitFor([&] {
            const QList<Node> nodes = readTree(pid, &why);
            return !nodes.isEmpty() && menusAndFieldInPlace(nodes, window.geometry(), field, &why)
                && stripInPlace(nodes, &why);
        });
        QVERIFY2(inPlace, qPrintable(QStringLiteral("%1 columns: %2").arg(columns).arg(why)));

        // Each menu opened in turn, the last one on the last row when the
        // titles wrap.
        for (qsizetype menu = 0; menu < menuTitles.size(); ++menu) {
            QVERIFY(XdoTool::keys(window.mainWindow(), {QStringLiteral("alt+") + menuLetters[menu]}));
            const bool open = Polling::waitFor([&] {
                const QList<Node> nodes = readTree(pid, &why);
                return !nodes.isEmpty() && openMenuInPlace(nodes, menuTitles[menu], &why);
            });
            QVERIFY2(open, qPrintable(QStringLiteral("%1 columns: %2").arg(columns).arg(why)));
            QVERIFY(XdoTool::run({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Escape"),
                                  QStringLiteral("Escape")}));
        }
    }
    QVERIFY2(program_->quitWithEscape(), qPrintable(program_->error()));
}

QTEST_MAIN(RealWindowKeys)
#include "tst_realwindowkeys.moc"
