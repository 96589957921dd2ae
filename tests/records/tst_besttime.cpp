// Best times: the stored text taken apart and put together again, the
// seconds a won game compares, and reading and storing them per level.
#include "settings/besttime.h"
#include "settings/settingsstore.h"
#include "tests/records/filereplacements.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

// Each test function, and each row of a data-driven one, starts from an empty settings store in a
// fresh temporary folder, so values stored by one row are never seen by the next.
class TestBestTime : public QObject {
    Q_OBJECT

private slots:
    void init();
    void storedTextTakenApart_data();
    void storedTextTakenApart();
    void madeByTheGame();
    void nameKeptOnOneLine_data();
    void nameKeptOnOneLine();
    void readPerLevel_data();
    void readPerLevel();
    void missingRecordsCreatedInOneSave_data();
    void missingRecordsCreatedInOneSave();
    void storedPerLevelAndAllInOneSave();

private:
    // Reassigned in every init, which deletes the previous row's folder along with whatever the
    // store wrote there.
    std::unique_ptr<QTemporaryDir> folder_;
};

void TestBestTime::init()
{
    // The new folder has to exist before the store is pointed at it, because every read and write
    // after this goes under that path.
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    SettingsStore::setBaseFolder(folder_->path());
}

// Each row traces one rule. The time is the text before the first semicolon, and the holder is
// everything after it, kept as written. The seconds are the number the time starts with, with any
// fraction dropped. For example, "2秒;张;三;" splits only at its first semicolon, and "12.9秒" gives
// 12.0.
void TestBestTime::storedTextTakenApart_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("rewritten");
    QTest::addColumn<double>("seconds");

    // Expected for "1e999", whose leading number is too large for a double.
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("nobody's") << "999秒;佚名" << "999秒" << "佚名" << "999秒;佚名" << 999.0;
    QTest::newRow("a record") << "57秒;张三" << "57秒" << "张三" << "57秒;张三" << 57.0;
    QTest::newRow("name with semicolons") << "2秒;张;三;" << "2秒" << "张;三;" << "2秒;张;三;" << 2.0;
    QTest::newRow("name of blanks") << "57秒;   " << "57秒" << "   " << "57秒;   " << 57.0;
    QTest::newRow("no name") << "0秒;" << "0秒" << "" << "0秒;" << 0.0;
    // With no semicolon the whole text is the time, the holder is empty and the seconds are 0.
    // Writing it back adds a semicolon, so the stored form always contains one.
    QTest::newRow("no semicolon") << "hand-edited" << "hand-edited" << "" << "hand-edited;" << 0.0;
    QTest::newRow("empty pieces") << ";" << "" << "" << ";" << 0.0;
    // Even an empty text writes back as ";", and parsing ";" gives the same record again.
    QTest::newRow("nothing") << "" << "" << "" << ";" << 0.0;
    QTest::newRow("fraction cut off") << "12.9秒;x" << "12.9秒" << "x" << "12.9秒;x" << 12.0;
    QTest::newRow("below zero") << "-5秒;x" << "-5秒" << "x" << "-5秒;x" << -5.0;
    QTest::newRow("beyond double") << "1e999秒;x" << "1e999秒" << "x" << "1e999秒;x" << infinity;
    // Full-width digits count as digits, so "５７秒" compares as 57 seconds.
    QTest::newRow("full-width digits") << "５７秒;x" << "５７秒" << "x" << "５７秒;x" << 57.0;
    // Blanks and tabs before the number are skipped when reading the seconds, but they stay in the
    // time text.
    QTest::newRow("leading blanks") << "  \t9秒;x" << "  \t9秒" << "x" << "  \t9秒;x" << 9.0;
}

void TestBestTime::storedTextTakenApart()
{
    QFETCH(QString, stored);
    QFETCH(QString, time);
    QFETCH(QString, holder);
    QFETCH(QString, rewritten);
    QFETCH(double, seconds);

    const BestTime record = BestTime::fromStoredText(stored);
    QCOMPARE(record.time, time);
    QCOMPARE(record.holder, holder);
    QCOMPARE(record.toStoredText(), rewritten);
    QCOMPARE(record.seconds(), seconds);
    // Parsing the rewritten text must give back an equal record, even when the stored text was not
    // already in that form, as in the no-semicolon and empty rows.
    QCOMPARE(BestTime::fromStoredText(record.toStoredText()), record);
}

// won appends 秒 to the seconds text and keeps the holder's blanks and semicolons exactly as given.
void TestBestTime::madeByTheGame()
{
    QCOMPARE(BestTime::nobody().toStoredText(), QStringLiteral("999秒;佚名"));
    QCOMPARE(BestTime::won(QStringLiteral("57"), QStringLiteral(" 张;三 ")).toStoredText(),
             QStringLiteral("57秒; 张;三 "));
    QCOMPARE(BestTime::won(QStringLiteral("57"), QStringLiteral("x")).seconds(), 57.0);
}

// Each run of line breaks and control characters becomes one blank. Blanks next to a run are kept,
// and format characters such as U+200D and U+00AD pass through. For example, "a \n b" becomes "a",
// its blank, the new blank, its blank, then "b".
void TestBestTime::nameKeptOnOneLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");

    QTest::newRow("plain") << "张三" << "张三";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks kept") << "  a  b  " << "  a  b  ";
    QTest::newRow("semicolons kept") << "a;b;" << "a;b;";
    QTest::newRow("newline") << "张\n三" << "张 三";
    QTest::newRow("Windows line break, one blank") << "Alexander\r\nWang" << "Alexander Wang";
    QTest::newRow("run of mixed controls") << QStringLiteral("a\t\n\x1b\x7f\u0085b") << "a b";
    QTest::newRow("line and paragraph separators") << QStringLiteral("a\u2028b\u2029\u2029c") << "a b c";
    QTest::newRow("blank next to a break stays") << "a \n b" << "a   b";
    QTest::newRow("breaks at both ends") << "\nab\r\n" << " ab ";
    QTest::newRow("only breaks") << "\n\n" << " ";
    QTest::newRow("format characters stay") << QStringLiteral("a\u200db\u00adc") << QStringLiteral("a\u200db\u00adc");
}

void TestBestTime::nameKeptOnOneLine()
{
    QFETCH(QString, name);
    QFETCH(QString, line);

    QCOMPARE(oneLineName(name), line);
    // Applying oneLineName to its own output must change nothing.
    QCOMPARE(oneLineName(line), line);
    // won puts the holder through the same one-line rule.
    QCOMPARE(BestTime::won(QStringLiteral("57"), name), (BestTime{QStringLiteral("57秒"), line}));
}

// Levels 1, 2 and 3 read the keys 初级, 中级 and 高级. Any other level, such as 10 or 0, reads nothing,
// and so does an empty stored text. Text in any other form goes through fromStoredText, so "x"
// comes back as "x;".
void TestBestTime::readPerLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read"); // "-" for nothing

    QTest::newRow("beginner") << 1 << "初级" << "5秒;甲" << "5秒;甲";
    QTest::newRow("intermediate") << 2 << "中级" << "50秒;乙" << "50秒;乙";
    QTest::newRow("expert") << 3 << "高级" << "150秒;丙" << "150秒;丙";
    QTest::newRow("odd text") << 3 << "高级" << "x" << "x;";
    QTest::newRow("empty text") << 2 << "中级" << "" << "-";
    QTest::newRow("another level's") << 1 << "中级" << "50秒;乙" << "-";
    QTest::newRow("custom level") << 10 << "初级" << "5秒;甲" << "-";
    QTest::newRow("no level") << 0 << "初级" << "5秒;甲" << "-";
}

void TestBestTime::readPerLevel()
{
    QFETCH(int, level);
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(QString, read);
    // Stored through the raw store, so the test covers only the per-level lookup and parsing.
    QVERIFY(SettingsStore::storeText(name, stored));

    const std::optional<BestTime> record = BestTimeStore::read(Level(level));

    QCOMPARE(record ? record->toStoredText() : QStringLiteral("-"), read);
}

// saves is the number of times the settings file is replaced. One missing record is enough to
// cause exactly one save, while three present records cause none.
void TestBestTime::missingRecordsCreatedInOneSave_data()
{
    QTest::addColumn<QStringList>("stored"); // beginner, intermediate, expert; "" for none
    QTest::addColumn<int>("saves");

    QTest::newRow("none stored") << QStringList{"", "", ""} << 1;
    QTest::newRow("one stored") << QStringList{"", "57秒;张三", ""} << 1;
    QTest::newRow("all stored") << QStringList{"5秒;甲", "50秒;乙", "x"} << 0;
}

void TestBestTime::missingRecordsCreatedInOneSave()
{
    QFETCH(QStringList, stored);
    QFETCH(int, saves);
    const QStringList names{QStringLiteral("初级"), QStringLiteral("中级"), QStringLiteral("高级")};
    // An unrelated value stored first, to check that creating the missing records leaves it in
    // place.
    QVERIFY(SettingsStore::storeNumber(QStringLiteral("级别"), 2));
    BestTimes expected;
    for (int i = 0; i < 3; ++i) {
        if (!stored[i].isEmpty())
            QVERIFY(SettingsStore::storeText(names[i], stored[i]));
        // A missing level is expected as nobody's record. A present one is expected as parsed, so
        // "x" is expected as the record of "x" while the file keeps the text "x" unchanged.
        expected[i] = stored[i].isEmpty() ? BestTime::nobody() : BestTime::fromStoredText(stored[i]);
    }
    // Watching starts only after the setup stores, so only saves made by readCreatingMissing are
    // counted.
    FileReplacements replacements(SettingsStore::fileName());
    QVERIFY(replacements.isWatching());

    QCOMPARE(BestTimeStore::readCreatingMissing(), expected);

    QCOMPARE(replacements.count(), saves);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(SettingsStore::readText(names[i]), stored[i].isEmpty() ? QStringLiteral("999秒;佚名") : stored[i]);
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("级别")), 2);
}

void TestBestTime::storedPerLevelAndAllInOneSave()
{
    QVERIFY(SettingsStore::storeNumber(QStringLiteral("级别"), 2));
    FileReplacements replacements(SettingsStore::fileName());
    QVERIFY(replacements.isWatching());

    QVERIFY(BestTimeStore::store(Levels::Intermediate, BestTime::won(QStringLiteral("57"), QStringLiteral("张三"))));
    QCOMPARE(SettingsStore::readText(QStringLiteral("中级")), QStringLiteral("57秒;张三"));
    // A custom level has no record key, so storing fails and writes nothing.
    QVERIFY(!BestTimeStore::store(Levels::Custom, BestTime::nobody()));
    QCOMPARE(replacements.count(), 1);

    // All three records are written through a single call, and the 级别 value stored before must
    // still read 2 afterwards.
    QVERIFY(BestTimeStore::storeAll({BestTime{"1秒", "甲"}, BestTime{"2秒", "乙"}, BestTime{"3秒", "丙"}}));
    QCOMPARE(replacements.count(), 1);
    QCOMPARE(SettingsStore::readText(QStringLiteral("初级")), QStringLiteral("1秒;甲"));
    QCOMPARE(SettingsStore::readText(QStringLiteral("中级")), QStringLiteral("2秒;乙"));
    QCOMPARE(SettingsStore::readText(QStringLiteral("高级")), QStringLiteral("3秒;丙"));
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("级别")), 2);
}

// GUI-less main, because these tests only use the store and QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestBestTime)
#include "tst_besttime.moc"
