// Start-up and shut-down: the level, the custom field and the options taken
// from the store and written back.
#include "settings/settingsstore.h"
#include "tests/records/filereplacements.h"
#include "tests/support/fieldtext.h"
#include "tests/support/recordingview.h"
#include "ui/startupsteps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>


namespace {

// One store entry to preload, a key and its value. An Int value is written as a number and any
// other type as text (see store()).
struct Stored {
    QString name;
    QVariant value;
};

// Renders options in the form the data rows expect. The bools print as 0 or 1, so the default
// options give "judge flags 1, marks 0".
QString describe(const GameOptions& options)
{
    return QStringLiteral("judge flags %1, marks %2").arg(options.judgeFlags).arg(options.marks);
}

} // namespace

// Lets QList<Stored> serve as a QTest data column.
Q_DECLARE_METATYPE(Stored)

class TestStartupSteps : public QObject {
    Q_OBJECT

private slots:
    void init();
    void restoresTheStoredLevel_data();
    void restoresTheStoredLevel();
    void firstRunWritesNothing();
    void savesLevelSizeAndOptions_data();
    void savesLevelSizeAndOptions();
    void customSizeStaysStoredAfterAFixedLevel();
    void optionsGoRoundTheStore_data();
    void optionsGoRoundTheStore();

private:
    void store(const QList<Stored>& values);

    std::unique_ptr<QTemporaryDir> folder_;
};

void TestStartupSteps::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    // Each test function starts on a new, empty folder. Replacing folder_ lets the previous
    // QTemporaryDir go, so no saved value carries from one test into the next.
    SettingsStore::setBaseFolder(folder_->path());
}

void TestStartupSteps::store(const QList<Stored>& values)
{
    // The QVariant's type picks the writer. Int goes through storeNumber; everything else,
    // including the text "2" and the on text with a trailing blank, goes through storeText. This
    // is how rows store a value with the wrong type on purpose.
    for (const Stored& stored : values) {
        if (stored.value.typeId() == QMetaType::Int)
            QVERIFY(SettingsStore::storeNumber(stored.name, stored.value.toInt()));
        else
            QVERIFY(SettingsStore::storeText(stored.name, stored.value.toString()));
    }
}

void TestStartupSteps::restoresTheStoredLevel_data()
{
    // Each row gives what is in the store, the level calls the view records (a check number, then
    // a layout as columns x rows / mines), the resulting level, and the options.
    QTest::addColumn<QList<Stored>>("stored");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("options");

    const QString on = QStringLiteral("真");
    const QString off = QStringLiteral("假");
    const QString level = QStringLiteral("级别");
    const QString judge = QStringLiteral("插旗错误");
    const QString marks = QStringLiteral("标记");
    // The layouts of levels 2 and 3, shared by many rows: 16x16 with 40 mines and 30x16 with 99.
    const QStringList intermediate{"checks 2", "layout 16x16/40"};
    const QStringList expert{"checks 3", "layout 30x16/99"};

    // With no level stored, options are not read and the defaults apply, with judge flags on. Once
    // a level is read, an option that is not stored reads as off, which is why most later rows
    // expect 0 and 0.
    QTest::newRow("first run") << QList<Stored>{} << intermediate << 2 << "judge flags 1, marks 0";
    QTest::newRow("options without a level are not read")
        << QList<Stored>{{judge, off}, {marks, on}} << intermediate << 2 << "judge flags 1, marks 0";
    QTest::newRow("beginner") << QList<Stored>{{level, 1}, {judge, on}, {marks, off}}
                              << QStringList{"checks 1", "layout 8x8/10"} << 1 << "judge flags 1, marks 0";
    QTest::newRow("intermediate") << QList<Stored>{{level, 2}, {judge, on}, {marks, on}} << intermediate << 2
                                  << "judge flags 1, marks 1";
    QTest::newRow("expert, options turned round") << QList<Stored>{{level, 3}, {judge, off}, {marks, on}} << expert
                                                  << 3 << "judge flags 0, marks 1";
    // Level numbers other than 1, 2, 3 and 10 fall back to expert, as 7, -1 and (below) 0 show.
    QTest::newRow("unknown level 7 plays expert") << QList<Stored>{{level, 7}} << expert << 3
                                                  << "judge flags 0, marks 0";
    QTest::newRow("negative level plays expert") << QList<Stored>{{level, -1}} << expert << 3
                                                 << "judge flags 0, marks 0";
    // Only the low 16 bits of the stored level count: 65539 = 65536 + 3 reads as 3, and 65537
    // reads as 1.
    QTest::newRow("65539 is level 3 in 16 bits") << QList<Stored>{{level, 65539}} << expert << 3
                                                 << "judge flags 0, marks 0";
    QTest::newRow("65537 is level 1 in 16 bits") << QList<Stored>{{level, 65537}}
                                                 << QStringList{"checks 1", "layout 8x8/10"} << 1
                                                 << "judge flags 0, marks 0";
    // 65536 leaves 0 in the low 16 bits. The value still counts as stored, so this is not a first
    // run: 0 is an unknown level, which plays expert with the options read as off.
    QTest::newRow("65536 is stored, not a first run") << QList<Stored>{{level, 65536}} << expert << 3
                                                      << "judge flags 0, marks 0";
    // A level written as text is not read as a number, so the restore behaves as a first run with
    // the default options.
    QTest::newRow("level stored as text is a first run") << QList<Stored>{{level, QStringLiteral("2")}}
                                                         << intermediate << 2 << "judge flags 1, marks 0";
    // Only the exact on text turns an option on. The same text with a trailing blank, the word
    // "true", or the number 1 (next row) all read as off.
    QTest::newRow("option with a trailing blank is off")
        << QList<Stored>{{level, 2}, {judge, QStringLiteral("真 ")}, {marks, QStringLiteral("true")}}
        << intermediate << 2 << "judge flags 0, marks 0";
    QTest::newRow("option stored as number is off") << QList<Stored>{{level, 2}, {judge, 1}} << intermediate << 2
                                                    << "judge flags 0, marks 0";

    const QString columns = QStringLiteral("横");
    const QString rows = QStringLiteral("纵");
    const QString mines = QStringLiteral("雷数");
    // Level 10 is the custom field; its size comes from the column, row and mine keys.
    QTest::newRow("custom field") << QList<Stored>{{level, 10}, {columns, 20}, {rows, 10}, {mines, 30}, {marks, on}}
                                  << QStringList{"checks 10", "layout 20x10/30"} << 10 << "judge flags 0, marks 1";
    // 30 columns and 8 rows are the width and height bounds. This row accepts 203 mines, and a row
    // below refuses 172 for 20x10, which is consistent with a cap of (columns - 1) x (rows - 1):
    // 29 x 7 = 203 and 19 x 9 = 171.
    QTest::newRow("custom field at its limits")
        << QList<Stored>{{level, 10}, {columns, 30}, {rows, 8}, {mines, 203}}
        << QStringList{"checks 10", "layout 30x8/203"} << 10 << "judge flags 0, marks 0";
    // The low-16-bit rule holds for the custom level and its size too: 65546 reads as 10, and
    // 65545 columns read as 9.
    QTest::newRow("custom level in the low 16 bits")
        << QList<Stored>{{level, 65546}, {columns, 65536 + 9}, {rows, 9}, {mines, 10}}
        << QStringList{"checks 10", "layout 9x9/10"} << 10 << "judge flags 0, marks 0";

    // Likewise 65566 mines read as 30.
    QTest::newRow("custom mines in the low 16 bits")
        << QList<Stored>{{level, 10}, {columns, 20}, {rows, 10}, {mines, 65536 + 30}}
        << QStringList{"checks 10", "layout 20x10/30"} << 10 << "judge flags 0, marks 0";

    // Sizes the game cannot lay out or fill start the intermediate level.
    const struct {
        const char* name;
        QList<Stored> size;
    } unplayable[] = {
        {"custom field without size", {}},
        {"custom too narrow", {{columns, 7}, {rows, 10}, {mines, 10}}},
        {"custom too wide", {{columns, 31}, {rows, 10}, {mines, 10}}},
        {"custom too tall", {{columns, 20}, {rows, 17}, {mines, 10}}},
        {"custom without mines", {{columns, 20}, {rows, 10}, {mines, 0}}},
        {"custom with negative mines", {{columns, 20}, {rows, 10}, {mines, -5}}},
        {"custom with more mines than placement holds", {{columns, 20}, {rows, 10}, {mines, 172}}},
        {"custom with size stored as text", {{columns, QStringLiteral("20")}, {rows, 10}, {mines, 30}}},
    };
    // Each unplayable size follows a stored level 10. The options are therefore read (and off),
    // while the field falls back to intermediate, level 2.
    for (const auto& row : unplayable) {
        QTest::newRow(row.name) << QList<Stored>{{level, 10}} + row.size << intermediate << 2
                                << "judge flags 0, marks 0";
    }
}

void TestStartupSteps::restoresTheStoredLevel()
{
    QFETCH(QList<Stored>, stored);
    QFETCH(QStringList, calls);
    QFETCH(int, level);
    QFETCH(QString, options);

    store(stored);
    RecordingView view;
    Game game(view);
    // The view watches the session before restoreSettings, so every level call the restore makes
    // is recorded.
    view.watch(&game.session());

    restoreSettings(game);

    QCOMPARE(levelCalls(view), calls);
    QCOMPARE(int(game.session().level), level);
    QCOMPARE(describe(game.session().options), options);
}

void TestStartupSteps::firstRunWritesNothing()
{
    RecordingView view;
    Game game(view);

    restoreSettings(game);
    QVERIFY(game.session().options == GameOptions{}); // the defaults: judge flags on, marks off

    // Restoring from an empty store must not create the settings file.
    QVERIFY(!QFile::exists(SettingsStore::fileName()));
}

void TestStartupSteps::savesLevelSizeAndOptions_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("judgeFlags");
    QTest::addColumn<bool>("marks");
    QTest::addColumn<int>("columns"); // stored size, 0 when not written

    QTest::newRow("beginner, defaults") << 1 << true << false << 0;
    QTest::newRow("expert, options turned round") << 3 << false << true << 0;
    QTest::newRow("custom field") << 10 << true << true << 20;
}

// Every row sets a size, but the expected data says the size is written only for the custom level
// 10; for levels 1 and 3 the size keys read back as 0.
void TestStartupSteps::savesLevelSizeAndOptions()
{
    QFETCH(int, level);
    QFETCH(bool, judgeFlags);
    QFETCH(bool, marks);
    QFETCH(int, columns);

    GameSession session;
    session.level = Level(level);
    session.columns = 20;
    session.rows = 10;
    session.mines = 30;
    // The settings folder is made before FileReplacements starts. isWatching confirms the watcher
    // took hold, so the count below covers saveSettings alone.
    QVERIFY(QDir().mkpath(QFileInfo(SettingsStore::fileName()).path()));
    FileReplacements replacements(SettingsStore::fileName());
    QVERIFY(replacements.isWatching());

    session.options = {judgeFlags, marks};
    saveSettings(session);

    QCOMPARE(replacements.count(), 1); // one save, every value in it
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("级别")), level);
    // Options are written as the on or off text, the same texts restoreSettings accepts.
    QCOMPARE(SettingsStore::readText(QStringLiteral("插旗错误")), judgeFlags ? QStringLiteral("真") : QStringLiteral("假"));
    QCOMPARE(SettingsStore::readText(QStringLiteral("标记")), marks ? QStringLiteral("真") : QStringLiteral("假"));
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("横")), columns);
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("纵")), columns ? 10 : 0);
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("雷数")), columns ? 30 : 0);
}

// Saving expert after a custom field leaves the stored custom size in place. 20x10/30 survives
// instead of expert's 30x16/99, while the level key follows the latest save.
void TestStartupSteps::customSizeStaysStoredAfterAFixedLevel()
{
    GameSession session;
    session.level = Levels::Custom;
    session.columns = 20;
    session.rows = 10;
    session.mines = 30;
    saveSettings(session);

    session.level = Levels::Expert;
    session.columns = 30;
    session.rows = 16;
    session.mines = 99;
    saveSettings(session);

    QCOMPARE(SettingsStore::readNumber(QStringLiteral("级别")), 3);
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("横")), 20);
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("纵")), 10);
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("雷数")), 30);
}

void TestStartupSteps::optionsGoRoundTheStore_data()
{
    QTest::addColumn<bool>("judgeFlags");
    QTest::addColumn<bool>("marks");
    // All four combinations of the two options.
    for (bool judgeFlags : {false, true}) {
        for (bool marks : {false, true})
            QTest::addRow("judge flags %d, marks %d", judgeFlags, marks) << judgeFlags << marks;
    }
}

void TestStartupSteps::optionsGoRoundTheStore()
{
    QFETCH(bool, judgeFlags);
    QFETCH(bool, marks);

    GameSession session;
    session.level = Levels::Custom;
    // 9x12 with 88 mines sits at the cap the restore rows imply, 8 x 11 = 88, so the round trip
    // also shows that a full custom field is accepted back.
    session.columns = 9;
    session.rows = 12;
    session.mines = 88;
    session.options = {judgeFlags, marks};
    saveSettings(session);

    RecordingView view;
    Game game(view);
    view.watch(&game.session());
    // The options come back as saved, even when both are off, unlike a first run, because the save
    // also wrote a level.
    restoreSettings(game);

    QCOMPARE(game.session().options.judgeFlags, judgeFlags);
    QCOMPARE(game.session().options.marks, marks);
    QCOMPARE(levelCalls(view), (QStringList{"checks 10", "layout 9x12/88"}));
}

QTEST_GUILESS_MAIN(TestStartupSteps)
#include "tst_startupsteps.moc"
