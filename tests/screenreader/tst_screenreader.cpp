// A blind player's games with the real screen reader: Orca with its default
// settings listens (orca-session.sh), the program is played by keys alone,
// and every step checks what Orca spoke, read from its debug log. A step
// that fails prints all Orca said since the step began.
//
// The beginner level is stored in the settings before the start; the rules
// run beside the program (the same random sequence), so the test knows
// where the mines lie.
#include "tests/realwindow/gamewindow.h"
#include "tests/realwindow/polling.h"
#include "tests/realwindow/xdotool.h"
#include "tests/support/mirrorgame.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

constexpr auto isCoveredSafe = &MirrorGame::isCoveredSafe;
constexpr auto isCoveredMine = &MirrorGame::isCoveredMine;

// What Orca speaks, from the lines "SPEECH OUTPUT: '…'" of its debug log;
// an utterance of several lines goes on in lines indented to the text.
class OrcaLog {
public:
    explicit OrcaLog(const QString& path) : path_(path) {}

    // Later reads see only what Orca speaks from now on.
    void mark() { offset_ = QFileInfo(path_).size(); }

    QStringList spoken() const
    {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(offset_))
            return {};
        // One record per timestamped line, with the lines that go on from it.
        static const QRegularExpression recordStart(QStringLiteral("\n(?=\\d\\d:\\d\\d:\\d\\d\\.\\d+ - )"));
        static const QRegularExpression trailingDetails(QStringLiteral("\\{[^{}]*\\}\\s*$"));
        static const QLatin1String marker("SPEECH OUTPUT: '");
        QStringList said;
        for (QString record : QString::fromUtf8(file.readAll()).split(recordStart)) {
            const qsizetype start = record.indexOf(marker);
            if (start < 0)
                continue;
            record.replace(QRegularExpression(QStringLiteral("\n {18}")), QStringLiteral("\n"));
            record.remove(trailingDetails);
            const qsizetype from = record.indexOf(marker) + marker.size();
            const qsizetype to = record.lastIndexOf(u'\'');
            if (to >= from)
                said << record.mid(from, to - from).trimmed();
        }
        return said;
    }

    // Waits until one utterance since the mark matches.
    bool waitFor(const QRegularExpression& pattern) const
    {
        return Polling::waitFor([&] {
            const QStringList said = spoken();
            return std::any_of(said.begin(), said.end(), [&](const QString& line) { return pattern.match(line).hasMatch(); });
        });
    }

private:
    QString path_;
    qint64 offset_ = 0;
};

// An utterance that starts with the text: what follows it (a full stop, or
// words another Orca version adds) is left open.
QRegularExpression exactly(const QString& text)
{
    return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(text) + QStringLiteral("(?![^.。\\s])"));
}

QString cellName(QPoint cell, const QString& picture)
{
    return QStringLiteral("第%1行第%2列 %3").arg(cell.y()).arg(cell.x()).arg(picture);
}

QString pictureOf(CellCode code)
{
    if (code == Cell::Opened)
        return QStringLiteral("空白");
    return QString::number(code - Cell::Opened);
}

} // namespace

class ScreenReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playedByEarAlone();

private:
    // Types the keys (xdotool names) into whatever window has the focus, as
    // a player does, after marking the log.
    bool press(const QStringList& keyNames);
    // The keys, then an utterance that matches; false with what Orca said.
    bool hear(const QString& step, const QStringList& keyNames, const QRegularExpression& pattern);
    // Opens a menu and hears its first item, once all is quiet. F10 rather
    // than Alt and a letter: the toolkit holds each key back until the screen
    // reader has seen it, and a busy screen reader can let the letter open
    // the menu before the Alt press arrives and closes it again.
    bool openMenu(const QStringList& keyNames, const QString& firstItem);
    void settle();
    // Moves the cursor to the cell with the arrows and hears its name.
    bool moveTo(QPoint cell);
    // The cells spoken since the mark: names of the form 第…行…列.
    int cellsSpoken() const;

    bool fail(const QString& step, const QString& expected);

    QTemporaryDir config_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<OrcaLog> orca_;
    MirrorGame mirror_{Levels::Beginner};
    QPoint cursor_{1, 1};
    QString error_;
    QElapsedTimer clock_;
};

void ScreenReader::initTestCase()
{
    const QString log = qEnvironmentVariable("ORCA_DEBUG_LOG");
    QVERIFY2(!log.isEmpty(), "run under orca-session.sh, which starts Orca");
    orca_ = std::make_unique<OrcaLog>(log);
    QVERIFY(config_.isValid());
    // The beginner level, as a player who chose it last time.
    QVERIFY(QDir(config_.path()).mkpath(QStringLiteral("Quadrel的扫雷")));
    QSaveFile settings(config_.filePath(QStringLiteral("Quadrel的扫雷/用户设置.conf")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("级别 = 1\n");
    QVERIFY(settings.commit());
    window_ = std::make_unique<GameWindow>(QStringLiteral(TOLVY_PROGRAM), config_.path());
    // The program speaks to the screen reader; the test itself stays off the bus.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    window_->setEnvironment(environment);
    clock_.start();
}

void ScreenReader::cleanupTestCase()
{
    if (window_ && window_->isRunning()) {
        int exitCode = -1;
        window_->quitWithEscape(&exitCode);
    }
    qInfo("played for %lld s", clock_.elapsed() / 1000);
}

bool ScreenReader::press(const QStringList& keyNames)
{
    orca_->mark();
    return XdoTool::run(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")}
                        + XdoTool::bareKeys(keyNames));
}

bool ScreenReader::fail(const QString& step, const QString& expected)
{
    error_ = QStringLiteral("%1: expected to hear %2; Orca said:\n  %3")
                 .arg(step, expected, orca_->spoken().join(QStringLiteral("\n  ")));
    return false;
}

bool ScreenReader::hear(const QString& step, const QStringList& keyNames, const QRegularExpression& pattern)
{
    if (!press(keyNames))
        return fail(step, QStringLiteral("(xdotool could not type %1)").arg(keyNames.join(u' ')));
    return orca_->waitFor(pattern) || fail(step, pattern.pattern());
}

bool ScreenReader::openMenu(const QStringList& keyNames, const QString& firstItem)
{
    settle();
    return hear(QStringLiteral("the menu %1").arg(firstItem), keyNames,
                QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(firstItem)));
}

// Quiet for a second: Orca has nothing more to say, the window manager is
// done with the windows.
void ScreenReader::settle()
{
    qint64 size = -1;
    QElapsedTimer quiet;
    Polling::waitFor([&] {
        const qint64 now = QFileInfo(qEnvironmentVariable("ORCA_DEBUG_LOG")).size();
        if (now != size) {
            size = now;
            quiet.start();
        }
        return quiet.elapsed() >= 1000;
    });
}

int ScreenReader::cellsSpoken() const
{
    static const QRegularExpression cell(QStringLiteral("第\\d+行第\\d+列"));
    int count = 0;
    for (const QString& line : orca_->spoken()) {
        for (auto match = cell.globalMatch(line); match.hasNext(); match.next())
            ++count;
    }
    return count;
}

bool ScreenReader::moveTo(QPoint cell)
{
    QStringList keys;
    for (; cursor_.x() < cell.x(); cursor_.rx()++)
        keys << QStringLiteral("Right");
    for (; cursor_.x() > cell.x(); cursor_.rx()--)
        keys << QStringLiteral("Left");
    for (; cursor_.y() < cell.y(); cursor_.ry()++)
        keys << QStringLiteral("Down");
    for (; cursor_.y() > cell.y(); cursor_.ry()--)
        keys << QStringLiteral("Up");
    if (keys.isEmpty())
        return true;
    const QString last = keys.takeLast();
    if (!keys.isEmpty() && !press(keys))
        return fail(QStringLiteral("moving"), QStringLiteral("(xdotool failed)"));
    const QString name = QStringLiteral("第%1行第%2列 ").arg(cell.y()).arg(cell.x());
    return hear(QStringLiteral("moving to %1").arg(name), {last},
                QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(name)));
}

void ScreenReader::playedByEarAlone()
{
    QVERIFY2(window_->start(), qPrintable(window_->error()));
    const QString newBeginnerGame = QStringLiteral("新游戏，8行8列，10个地雷");

    // The game starts with the field's size and the cursor's cell.
    QVERIFY2(orca_->waitFor(exactly(newBeginnerGame + u'，' + cellName({1, 1}, QStringLiteral("未翻开")))),
             qPrintable(orca_->spoken().join(u'\n')));

    // Every arrow speaks one cell, up and down too; an edge says so.
    QVERIFY2(hear(QStringLiteral("Right"), {QStringLiteral("Right")}, exactly(cellName({2, 1}, QStringLiteral("未翻开")))),
             qPrintable(error_));
    QVERIFY2(hear(QStringLiteral("Down"), {QStringLiteral("Down")}, exactly(cellName({2, 2}, QStringLiteral("未翻开")))),
             qPrintable(error_));
    QCOMPARE(cellsSpoken(), 1);
    QVERIFY2(hear(QStringLiteral("Up"), {QStringLiteral("Up")}, exactly(cellName({2, 1}, QStringLiteral("未翻开")))),
             qPrintable(error_));
    QCOMPARE(cellsSpoken(), 1);
    QVERIFY2(hear(QStringLiteral("Up at the edge"), {QStringLiteral("Up")},
                  exactly(QStringLiteral("边缘，") + cellName({2, 1}, QStringLiteral("未翻开")))),
             qPrintable(error_));
    QVERIFY2(hear(QStringLiteral("Home"), {QStringLiteral("Home")}, exactly(cellName({1, 1}, QStringLiteral("未翻开")))),
             qPrintable(error_));
    cursor_ = {1, 1};

    // A loss: the first cell opens, then a mine.
    QVERIFY2(moveTo({4, 4}), qPrintable(error_));
    mirror_.game().openCell(4, 4);
    const int opened = int(mirror_.cellsWhere([](CellCode code) { return code >= Cell::Opened; }).size());
    const QString firstPicture = pictureOf(mirror_.session().board.at(4, 4));
    const QString firstReport = opened > 1 ? QStringLiteral("，翻开%1格").arg(opened) : QString();
    QVERIFY2(hear(QStringLiteral("Space on the first cell"), {QStringLiteral("space")},
                  exactly(cellName({4, 4}, firstPicture) + firstReport)),
             qPrintable(error_));
    QVERIFY2(hear(QStringLiteral("D on a number whose mines are not flagged"), {QStringLiteral("d")},
                  QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(cellName({4, 4}, firstPicture)))),
             qPrintable(error_));
    const QPoint mine = mirror_.cellsWhere(isCoveredMine).first();
    QVERIFY2(moveTo(mine), qPrintable(error_));
    QVERIFY2(hear(QStringLiteral("F on a mine"), {QStringLiteral("f")}, exactly(cellName(mine, QStringLiteral("旗")))),
             qPrintable(error_));
    QVERIFY2(hear(QStringLiteral("F again"), {QStringLiteral("f")}, exactly(cellName(mine, QStringLiteral("未翻开")))),
             qPrintable(error_));
    QVERIFY2(hear(QStringLiteral("Space on a mine: the loss box"), {QStringLiteral("space")},
                  QRegularExpression(QStringLiteral("踩中地雷"))),
             qPrintable(error_));
    QVERIFY2(orca_->waitFor(QRegularExpression(QStringLiteral("^确定"))), qPrintable(orca_->spoken().join(u'\n')));
    QVERIFY2(hear(QStringLiteral("the loss box closed"), {QStringLiteral("Return")},
                  QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(cellName(mine, QStringLiteral("踩中的地雷"))))),
             qPrintable(error_));
    mirror_.game().openCell(mine.x(), mine.y());
    QCOMPARE(mirror_.outcome(), MirrorGame::Outcome::Lost);

    // A new game from the menu, and one from F2; the next arrow speaks one cell.
    QVERIFY2(openMenu({QStringLiteral("F10")}, QStringLiteral("开局")), qPrintable(error_));
    QVERIFY2(hear(QStringLiteral("开局 from the menu"), {QStringLiteral("Return")},
                  exactly(newBeginnerGame + u'，' + cellName(mine, QStringLiteral("未翻开")))),
             qPrintable(error_));
    mirror_.game().startNewGame();
    QVERIFY2(moveTo(mine + QPoint(mine.x() < 8 ? 1 : -1, 0)), qPrintable(error_));
    QCOMPARE(cellsSpoken(), 1);
    QVERIFY2(hear(QStringLiteral("F2"), {QStringLiteral("F2")},
                  exactly(newBeginnerGame + u'，' + cellName(cursor_, QStringLiteral("未翻开")))),
             qPrintable(error_));
    mirror_.game().startNewGame();

    // A whole win: every safe cell opened with Space. Then the record box
    // asks for a name, and the hall of fame reads the time and the name.
    QVERIFY2(moveTo({4, 4}), qPrintable(error_));
    while (mirror_.outcome() == MirrorGame::Outcome::Playing) {
        const QPoint cell = mirror_.cellsWhere(isCoveredSafe).first();
        QVERIFY2(moveTo(cell), qPrintable(error_));
        mirror_.game().openCell(cell.x(), cell.y());
        if (mirror_.outcome() == MirrorGame::Outcome::Won)
            break;
        QVERIFY2(hear(QStringLiteral("Space"), {QStringLiteral("space")},
                      QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(cellName(cell, pictureOf(mirror_.session().board.at(cell.x(), cell.y())))))),
                 qPrintable(error_));
    }
    QVERIFY2(hear(QStringLiteral("the winning Space"), {QStringLiteral("space")}, QRegularExpression(QStringLiteral("祝贺"))),
             qPrintable(error_));
    QVERIFY2(hear(QStringLiteral("the win box closed: the record box"), {QStringLiteral("Return")},
                  QRegularExpression(QStringLiteral("已破初级记录"))),
             qPrintable(error_));
    orca_->mark();
    QVERIFY(XdoTool::run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("Lin")}));
    QVERIFY2(orca_->waitFor(QRegularExpression(QStringLiteral("^n"))), qPrintable(orca_->spoken().join(u'\n')));
    const QRegularExpression records(QStringLiteral("初级 \\d+秒 Lin，中级 999秒 佚名，高级 999秒 佚名"));
    QVERIFY2(hear(QStringLiteral("the name entered: the records"), {QStringLiteral("Return")}, records), qPrintable(error_));
    QVERIFY2(hear(QStringLiteral("the hall of fame closed"), {QStringLiteral("Return")},
                  QRegularExpression(QStringLiteral("第\\d+行第\\d+列"))),
             qPrintable(error_));
    QVERIFY2(openMenu({QStringLiteral("F10")}, QStringLiteral("开局")), qPrintable(error_));
    QVERIFY2(hear(QStringLiteral("down to the hall of fame"), {QStringLiteral("Down")},
                  QRegularExpression(QStringLiteral("扫雷英雄榜"))),
             qPrintable(error_));
    QVERIFY2(hear(QStringLiteral("the hall of fame from the menu"), {QStringLiteral("Return")}, records), qPrintable(error_));
    QVERIFY2(hear(QStringLiteral("the hall of fame closed by Esc"), {QStringLiteral("Escape")},
                  QRegularExpression(QStringLiteral("第\\d+行第\\d+列"))),
             qPrintable(error_));

    // The about box, in Chinese to its button, and back to the field.
    QVERIFY2(openMenu({QStringLiteral("F10"), QStringLiteral("Left")}, QStringLiteral("帮助主题")), qPrintable(error_));
    QVERIFY2(hear(QStringLiteral("the about box"), {QStringLiteral("f")}, QRegularExpression(QStringLiteral("关于Tolvy扫雷"))),
             qPrintable(error_));
    QVERIFY2(orca_->waitFor(QRegularExpression(QStringLiteral("^确定"))), qPrintable(orca_->spoken().join(u'\n')));
    QVERIFY2(hear(QStringLiteral("the about box closed"), {QStringLiteral("Return")},
                  QRegularExpression(QStringLiteral("第\\d+行第\\d+列"))),
             qPrintable(error_));

    // The counter and the clock with their meaning, in a review of the
    // screen: the line above the field's first row.
    QVERIFY2(moveTo({cursor_.x(), 1}), qPrintable(error_));
    QVERIFY2(hear(QStringLiteral("flat review"), {QStringLiteral("KP_Subtract")}, QRegularExpression(QStringLiteral("第1行"))),
             qPrintable(error_));
    // Twice: Orca 51 reads the field's name as a line of its own between them.
    QVERIFY2(hear(QStringLiteral("the line above the field"), {QStringLiteral("KP_Home"), QStringLiteral("KP_Home")},
                  QRegularExpression(QStringLiteral("剩余地雷 -?\\d+.*新游戏.*用时 \\d+ 秒"))),
             qPrintable(error_));
    QVERIFY2(hear(QStringLiteral("flat review left"), {QStringLiteral("KP_Subtract")}, QRegularExpression(QStringLiteral("."))),
             qPrintable(error_));
    // The strip is the window's status bar, which Orca reads on Insert+KP_Enter twice.
    settle();
    QVERIFY2(hear(QStringLiteral("the status bar"),
                  {QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("Insert+KP_Enter"),
                   QStringLiteral("Insert+KP_Enter")},
                  QRegularExpression(QStringLiteral("剩余地雷 -?\\d+"))),
             qPrintable(error_));
    QVERIFY2(orca_->waitFor(QRegularExpression(QStringLiteral("用时 \\d+ 秒"))), qPrintable(orca_->spoken().join(u'\n')));
}

QTEST_MAIN(ScreenReader)
#include "tst_screenreader.moc"
