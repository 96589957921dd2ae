// A save point's values stored together: one replacement of the file, with
// the values another copy stored meanwhile kept, and nothing at all where
// the save cannot be made.
#include "settings/settingsstore.h"
#include "tests/records/filereplacements.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Each test gets a fresh temporary folder as the store's base, so the file starts out absent.
class TestSavePoints : public QObject {
    Q_OBJECT

private slots:
    void init();
    void valuesLandTogetherInOneReplacement_data();
    void valuesLandTogetherInOneReplacement();
    void emptySaveWritesNothing();
    void saveHeldOffLandsNoValue();

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

void TestSavePoints::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    SettingsStore::setBaseFolder(folder_->path());
}

void TestSavePoints::valuesLandTogetherInOneReplacement_data()
{
    QTest::addColumn<int>("values");
    QTest::newRow("one value") << 1;
    QTest::newRow("a shut-down on a fixed level") << 3;
    QTest::newRow("a shut-down on the custom level") << 6;
}

void TestSavePoints::valuesLandTogetherInOneReplacement()
{
    QFETCH(int, values);
    // Written before the other process runs, so this copy's earlier value has to survive its own
    // later save.
    QVERIFY(SettingsStore::storeNumber(QStringLiteral("级别"), 3));
    // Another copy's save after this copy's last read.
    QProcess other;
    // The helper program writes a beginner record into the same folder, standing in for another
    // copy of the game saving after this copy's last read.
    other.start(QStringLiteral(STORE_WRITER),
                {QStringLiteral("store"), folder_->path(), QStringLiteral("初级"), QStringLiteral("1秒;新")});
    QVERIFY(other.waitForFinished(30000));
    QCOMPARE(other.exitCode(), 0);

    SettingsChange change;
    for (int i = 0; i < values; ++i) {
        // Odd indexes store text and even ones store numbers; with three values that gives 数0 =
        // 10, 文1 = "真" and 数2 = 12.
        if (i % 2)
            change.setText(QStringLiteral("文%1").arg(i), QStringLiteral("真"));
        else
            change.setNumber(QStringLiteral("数%1").arg(i), i + 10);
    }
    FileReplacements replacements(SettingsStore::fileName());
    QVERIFY(replacements.isWatching());

    QVERIFY(SettingsStore::store(change));

    // A single replacement of the file means every value of the change landed at once.
    QCOMPARE(replacements.count(), 1);
    for (int i = 0; i < values; ++i) {
        if (i % 2) {
            QCOMPARE(SettingsStore::readText(QStringLiteral("文%1").arg(i)), QStringLiteral("真"));
        } else {
            QCOMPARE(SettingsStore::readNumber(QStringLiteral("数%1").arg(i)), i + 10);
        }
    }
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("级别")), 3);
    // The other process's record is kept alongside the values just stored, so the save merges with
    // the file as it now stands.
    QCOMPARE(SettingsStore::readText(QStringLiteral("初级")), QStringLiteral("1秒;新"));
}

void TestSavePoints::emptySaveWritesNothing()
{
    // An empty change counts as a successful save but does not create the file.
    QVERIFY(SettingsStore::store(SettingsChange()));
    QVERIFY(!QFileInfo::exists(SettingsStore::fileName()));
}

void TestSavePoints::saveHeldOffLandsNoValue()
{
    QVERIFY(SettingsStore::storeNumber(QStringLiteral("级别"), 3));
    // A live copy holding the lock in the middle of its own write.
    QProcess owner;
    owner.start(QStringLiteral(STORE_WRITER), {QStringLiteral("crash"), folder_->path()});
    // The helper writes output once it holds the lock mid-write; waiting for that output ensures
    // the save below meets a held lock.
    QVERIFY(owner.waitForReadyRead(30000));

    // The save fails as a whole, so none of its three values is stored.
    QVERIFY(!SettingsStore::store(SettingsChange()
                                      .setNumber(QStringLiteral("级别"), 10)
                                      .setNumber(QStringLiteral("横"), 20)
                                      .setText(QStringLiteral("标记"), QStringLiteral("真"))));

    owner.kill();
    QVERIFY(owner.waitForFinished(30000));
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("级别")), 3);
    // A number that was never stored reads as 0 and such a text reads as an empty string, showing
    // that nothing from the failed save landed.
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("横")), 0);
    QCOMPARE(SettingsStore::readText(QStringLiteral("标记")), QString());
}

QTEST_GUILESS_MAIN(TestSavePoints)
#include "tst_savepoints.moc"
