// The settings store on disk: kinds, missing values, damaged files, a folder
// it may not write, and other processes writing or dying at the same time.
#include "settings/settingsstore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

// Each private slot is one QtTest case, and a slot ending in _data supplies the rows for the slot
// of the same name. init runs before every case, so each one starts with an empty temporary folder
// as the store's base.
class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void storeFileSitsInTheUsersFolder();
    void valueReadsBackAsItsOwnKindOnly_data();
    void valueReadsBackAsItsOwnKindOnly();
    void handWrittenValue_data();
    void handWrittenValue();
    void missingValuesReadAsNothingAndCreateNoFile();
    void writeKeepsTheOtherValues();
    void damagedFileKeepsWhatItCanRead_data();
    void damagedFileKeepsWhatItCanRead();
    void folderThatCannotExistFailsSilently();
    void readOnlyFolderStillReads();
    void twoProcessesWritingAtOnceKeepBothValues();
    void processKilledWhileWritingLosesNothing();
    void lockLeftBehindNeverHoldsASave_data();
    void lockLeftBehindNeverHoldsASave();

private:
    // The path depends on the base folder that init hands to SettingsStore, so it is only
    // meaningful once init has run.
    QString storeFile() const { return SettingsStore::fileName(); }
    // Plants raw bytes without going through SettingsStore, so cases can start from hand-written
    // or damaged files.
    void writeStoreFile(const QByteArray& bytes);
    // An unreadable or absent file gives an empty array, the same as an empty file.
    QByteArray storeFileBytes() const;

    // Replaced in every init; destroying the previous QTemporaryDir removes that case's folder
    // with it.
    std::unique_ptr<QTemporaryDir> folder_;
};

void TestSettingsStore::init()
{
    // A fresh folder, so no test sees another's file or QSettings' memory of it.
    folder_ = std::make_unique<QTemporaryDir>();
    // A failed temporary folder would point the store at an invalid path, so the case stops here.
    QVERIFY(folder_->isValid());
    SettingsStore::setBaseFolder(folder_->path());
}

void TestSettingsStore::writeStoreFile(const QByteArray& bytes)
{
    // A fresh base folder has no subfolder for the store file, so it is created first.
    QVERIFY(QDir().mkpath(QFileInfo(storeFile()).path()));
    QFile file(storeFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The full byte count is checked so a short write cannot pass as deliberate damage; the file
    // closes at the end of scope, before the store reads it.
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestSettingsStore::storeFileBytes() const
{
    QFile file(storeFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestSettingsStore::storeFileSitsInTheUsersFolder()
{
    // The file lives in a subfolder of the base folder, and both names are non-ASCII, so path
    // building must keep Unicode intact.
    QCOMPARE(storeFile(), folder_->filePath(QStringLiteral("Quadrel的扫雷/用户设置.conf")));
}

// Each row stores one value through the call for its kind, then reads it back through both calls.
void TestSettingsStore::valueReadsBackAsItsOwnKindOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("level") << QStringLiteral("级别") << QVariant(10);
    QTest::newRow("negative") << QStringLiteral("雷数") << QVariant(-3);
    // 65539 is 65536 + 3, so a store that kept only 16 bits would read back 3.
    QTest::newRow("beyond 16 bits") << QStringLiteral("级别") << QVariant(65539);
    QTest::newRow("option on") << QStringLiteral("插旗错误") << QVariant(QStringLiteral("真"));
    // The trailing blank must survive; trimming would turn this row into the one above.
    QTest::newRow("option with blank") << QStringLiteral("标记") << QVariant(QStringLiteral("真 "));
    // An empty text reads back as QString(), which cannot be told apart from a missing value.
    QTest::newRow("empty text") << QStringLiteral("标记") << QVariant(QString());
    QTest::newRow("record") << QStringLiteral("初级") << QVariant(QStringLiteral("999秒;佚名"));
    // Separators, quotes, a backslash, the %NAME% form and a newline must all come back literally;
    // only a hand-written expand line substitutes variables.
    QTest::newRow("record with odd name") << QStringLiteral("中级")
                                          << QVariant(QStringLiteral("57秒; a;b \"c\" \\ %PATH%\n "));
}

void TestSettingsStore::valueReadsBackAsItsOwnKindOnly()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);

    // The kind comes from the QVariant's type: int rows use the number calls and string rows use
    // the text calls.
    const bool isNumber = value.typeId() == QMetaType::Int;
    QVERIFY(isNumber ? SettingsStore::storeNumber(name, value.toInt())
                     : SettingsStore::storeText(name, value.toString()));

    // Reading a value as the other kind gives the empty result, 0 or QString(), not a conversion.
    QCOMPARE(SettingsStore::readNumber(name), isNumber ? value.toInt() : 0);
    QCOMPARE(SettingsStore::readText(name), isNumber ? QString() : value.toString());
}

void TestSettingsStore::handWrittenValue_data()
{
    // Set in the data function because it runs before any row of the test, and the expand row
    // needs this variable; the setting is process-wide and stays for later cases.
    qputenv("TOLVY_STORE_PLAYER", "张三");

    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");

    // Quoted digits are text: the number read gives 0, not 2.
    QTest::newRow("level written as text") << QByteArray("级别 = \"2\"\n") << "级别" << 0 << "2";
    // An unquoted value is a number, so the text read is empty.
    QTest::newRow("option written as number") << QByteArray("插旗错误 = 1\n") << "插旗错误" << 1 << "";
    // A line marked expand has %NAME% replaced by that environment variable when read.
    QTest::newRow("expandable record") << QByteArray("中级 = expand \"57秒;%TOLVY_STORE_PLAYER%\"\n")
                                       << "中级" << 0 << "57秒;张三";
    // A variable that is not set stays in the text as written, percent signs included.
    QTest::newRow("unknown variable stays") << QByteArray("中级 = expand \"57秒;%TOLVY_STORE_NOBODY%\"\n")
                                            << "中级" << 0 << "57秒;%TOLVY_STORE_NOBODY%";
    // With two lines of the same name the later one counts: 3, not 1.
    QTest::newRow("same name twice, last wins") << QByteArray("级别 = 1\n级别 = 3\n") << "级别" << 3 << "";
}

void TestSettingsStore::handWrittenValue()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(int, number);
    QFETCH(QString, text);

    // No store call comes first, so the reads must parse the planted file as it stands.
    writeStoreFile(file);

    QCOMPARE(SettingsStore::readNumber(name), number);
    QCOMPARE(SettingsStore::readText(name), text);
}

void TestSettingsStore::missingValuesReadAsNothingAndCreateNoFile()
{
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("级别")), 0);
    QCOMPARE(SettingsStore::readText(QStringLiteral("插旗错误")), QString());
    // Reading missing values must not create the file as a side effect.
    QVERIFY(!QFile::exists(storeFile()));

    QVERIFY(SettingsStore::storeNumber(QStringLiteral("级别"), 2));
    // After the store call the file exists, but other names in it still read as nothing.
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("横")), 0);
    QCOMPARE(SettingsStore::readText(QStringLiteral("初级")), QString());
}

void TestSettingsStore::writeKeepsTheOtherValues()
{
    // Six values already present; the two store calls below must rewrite the file without losing
    // any of them.
    writeStoreFile("级别 = 10\n横 = 20\n纵 = 10\n雷数 = 30\n插旗错误 = \"假\"\n初级 = \"12秒;李四\"\n");

    QVERIFY(SettingsStore::storeNumber(QStringLiteral("级别"), 1));
    QVERIFY(SettingsStore::storeText(QStringLiteral("标记"), QStringLiteral("真")));

    QCOMPARE(SettingsStore::readNumber(QStringLiteral("级别")), 1);
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("横")), 20);
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("纵")), 10);
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("雷数")), 30);
    QCOMPARE(SettingsStore::readText(QStringLiteral("插旗错误")), QStringLiteral("假"));
    QCOMPARE(SettingsStore::readText(QStringLiteral("标记")), QStringLiteral("真"));
    QCOMPARE(SettingsStore::readText(QStringLiteral("初级")), QStringLiteral("12秒;李四"));
}

void TestSettingsStore::damagedFileKeepsWhatItCanRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("level");         // readable before and after the rewrite
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("damage"); // a line that must come through the rewrite unchanged

    // 4096 bytes from a fixed seed, so the random rows hold the same bytes on every run.
    QByteArray random(4096, '\0');
    QRandomGenerator generator(20240611);
    for (char& byte : random)
        byte = char(generator.bounded(256));
    // If the random bytes held no '\n', indexOf gives -1 and left(-1) returns the whole array.
    QByteArray firstRandomLine = random.left(random.indexOf('\n'));
    // A '\r' before the '\n' is left out of the expected line, so only the bytes ahead of a CRLF
    // ending must survive.
    if (firstRandomLine.endsWith('\r'))
        firstRandomLine.chop(1);

    QTest::newRow("empty") << QByteArray() << 0 << QString() << QByteArray();
    QTest::newRow("blank lines only") << QByteArray("\n\r\n  \n") << 0 << QString() << QByteArray();
    // The quote is never closed: no record is read, but the level on the line before still is.
    QTest::newRow("cut inside a text") << QByteArray("级别 = 3\n初级 = \"57秒;张") << 3 << QString()
                                       << QByteArray("初级 = \"57秒;张");
    // A bare name with no '=' ends the file; both values before it read normally.
    QTest::newRow("cut inside a name") << QByteArray("初级 = \"57秒;张三\"\n级别 = 3\n插旗") << 3
                                       << QStringLiteral("57秒;张三") << QByteArray("插旗");
    // The file stops part-way through a multi-byte character inside an open quote.
    QTest::newRow("cut inside a character") << QByteArray("级别 = 2\n初级 = \"57秒;\xe5\xbc") << 2 << QString()
                                            << QByteArray("初级 = \"57秒;\xe5\xbc");
    QTest::newRow("random bytes") << random << 0 << QString() << firstRandomLine;
    QTest::newRow("random bytes around values")
        << random + "\n级别 = 1\n" + random + "\n初级 = \"8秒;王五\"\n" << 1 << QStringLiteral("8秒;王五")
        << firstRandomLine;
    // 300 NUL bytes make one line; the value on the next line must still read.
    QTest::newRow("zero bytes") << QByteArray(300, '\0') + "\n级别 = 2\n" << 2 << QString()
                                << QByteArray(300, '\0');
    // 1 << 20 is 1,048,576 bytes on a single line, ahead of a readable value.
    QTest::newRow("very long line") << QByteArray(1 << 20, 'x') + "\n级别 = 3\n" << 3 << QString()
                                    << QByteArray(1 << 20, 'x');
}

void TestSettingsStore::damagedFileKeepsWhatItCanRead()
{
    QFETCH(QByteArray, file);
    QFETCH(int, level);
    QFETCH(QString, record);
    QFETCH(QByteArray, damage);

    // Values are read once from the damaged file, then again after the store call has rewritten
    // it.
    writeStoreFile(file);
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("级别")), level);
    QCOMPARE(SettingsStore::readText(QStringLiteral("初级")), record);

    // A value not yet in the file, so the store has to rewrite the file around the damage.
    QVERIFY(SettingsStore::storeNumber(QStringLiteral("雷数"), 99));

    QCOMPARE(SettingsStore::readNumber(QStringLiteral("雷数")), 99);
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("级别")), level);
    QCOMPARE(SettingsStore::readText(QStringLiteral("初级")), record);
    // Rows with no damage line skip the check, since an empty array is contained in every file.
    if (!damage.isEmpty())
        QVERIFY(storeFileBytes().contains(damage));
}

void TestSettingsStore::folderThatCannotExistFailsSilently()
{
    // A regular file stands where the base folder should be, so no folder can be made beneath it.
    QFile plainFile(folder_->filePath(QStringLiteral("not-a-folder")));
    QVERIFY(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    SettingsStore::setBaseFolder(plainFile.fileName());

    // Both store calls must report failure by returning false, and the reads after them give
    // nothing.
    QVERIFY(!SettingsStore::storeNumber(QStringLiteral("级别"), 3));
    QVERIFY(!SettingsStore::storeText(QStringLiteral("初级"), QStringLiteral("999秒;佚名")));
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("级别")), 0);
    QCOMPARE(SettingsStore::readText(QStringLiteral("初级")), QString());
}

void TestSettingsStore::readOnlyFolderStillReads()
{
    // The superuser ignores permission bits, so the folder would not really be read-only.
    if (geteuid() == 0)
        QSKIP("permissions do not bind the superuser");
    const QByteArray original("级别 = 2\n初级 = \"12秒;李四\"\n");
    writeStoreFile(original);
    const QString storeFolder = QFileInfo(storeFile()).path();
    // Owner may read and enter the folder but not write it, so no file in it can be created,
    // renamed or removed.
    QVERIFY(QFile::setPermissions(storeFolder, QFile::ReadOwner | QFile::ExeOwner));

    // Every result is captured before the permissions are restored, so a failing check cannot
    // return early and leave a folder that QTemporaryDir cannot delete.
    const bool stored = SettingsStore::storeNumber(QStringLiteral("级别"), 3);
    // A name missing from the file still reads as 0 while the folder is read-only.
    const int level = SettingsStore::readNumber(QStringLiteral("横"));
    const QString record = SettingsStore::readText(QStringLiteral("初级"));
    const QByteArray after = storeFileBytes();
    QFile::setPermissions(storeFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(!stored);
    QCOMPARE(level, 0);
    QCOMPARE(record, QStringLiteral("12秒;李四"));
    // The refused store left the file byte for byte as it was.
    QCOMPARE(after, original);
}

void TestSettingsStore::twoProcessesWritingAtOnceKeepBothValues()
{
    // Each helper stores 25 values under its own prefix, 50 names in all.
    constexpr int count = 25;
    QProcess first;
    QProcess second;
    // The program named by STORE_WRITER runs in write mode against this case's base folder.
    first.start(QStringLiteral(STORE_WRITER),
                {QStringLiteral("write"), folder_->path(), QStringLiteral("甲"), QString::number(count)});
    second.start(QStringLiteral(STORE_WRITER),
                 {QStringLiteral("write"), folder_->path(), QStringLiteral("乙"), QString::number(count)});
    // Both helpers must end within 60 seconds and exit with 0.
    QVERIFY(first.waitForFinished(60000));
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);

    // Every value from both helpers must be present, so neither helper's rewrite dropped the
    // other's values.
    for (int i = 1; i <= count; ++i) {
        QCOMPARE(SettingsStore::readNumber(QStringLiteral("甲%1").arg(i)), i);
        QCOMPARE(SettingsStore::readNumber(QStringLiteral("乙%1").arg(i)), i);
    }
}

void TestSettingsStore::processKilledWhileWritingLosesNothing()
{
    // These values are in the file before the helper starts, and they must survive its death.
    QVERIFY(SettingsStore::storeNumber(QStringLiteral("级别"), 3));
    QVERIFY(SettingsStore::storeText(QStringLiteral("初级"), QStringLiteral("12秒;李四")));

    QProcess writer;
    writer.start(QStringLiteral(STORE_WRITER), {QStringLiteral("crash"), folder_->path()});
    // The helper prints "writing" when it has started writing, so the kill lands in the middle of
    // a write.
    QVERIFY(writer.waitForReadyRead(30000));
    QCOMPARE(writer.readAllStandardOutput().trimmed(), QByteArray("writing"));
    // On Unix QProcess::kill sends SIGKILL, so the helper gets no chance to clean up its file or
    // lock.
    writer.kill();
    QVERIFY(writer.waitForFinished(30000));

    // The earlier value still reads, so the file was not left half-written.
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("级别")), 3);
    // The dead writer's lock is seen as stale, so the next write goes through.
    QVERIFY(SettingsStore::storeNumber(QStringLiteral("横"), 20));
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("横")), 20);
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("级别")), 3);
    QCOMPARE(SettingsStore::readText(QStringLiteral("初级")), QStringLiteral("12秒;李四"));
}

void TestSettingsStore::lockLeftBehindNeverHoldsASave_data()
{
    QTest::addColumn<QString>("lock");
    QTest::addColumn<bool>("saved");

    // A running helper in crash mode holds the lock while the saves are tried.
    QTest::newRow("owner alive and holding it") << "alive" << false;
    // Too young to tell from a live writer that has yet to fill it in.
    QTest::newRow("empty, just made") << "empty" << false;
    // An empty lock older than the grace period counts as stale even though its owner is unknown.
    QTest::newRow("empty, older than the grace") << "empty, old" << true;
    // Bytes that name no owner count as stale once the file is older than the grace period.
    QTest::newRow("unreadable owner, older than the grace") << "garbage, old" << true;
    // The helper in abandon mode exits and leaves its lock file behind.
    QTest::newRow("owner dead") << "dead" << true;
}

void TestSettingsStore::lockLeftBehindNeverHoldsASave()
{
    QFETCH(QString, lock);
    QFETCH(bool, saved);
    QVERIFY(SettingsStore::storeNumber(QStringLiteral("级别"), 3));
    QVERIFY(SettingsStore::storeText(QStringLiteral("初级"), QStringLiteral("12秒;李四")));
    // The lock file is the store file's name with ".lock" added.
    const QString lockName = storeFile() + QStringLiteral(".lock");

    QProcess owner;
    if (lock == QStringLiteral("dead") || lock == QStringLiteral("alive")) {
        owner.start(QStringLiteral(STORE_WRITER),
                    {lock == QStringLiteral("dead") ? QStringLiteral("abandon") : QStringLiteral("crash"),
                     folder_->path()});
        // For a dead owner, wait until it has exited; for a live one, wait until it prints, which
        // leaves it running with the lock.
        if (lock == QStringLiteral("dead")) {
            QVERIFY(owner.waitForFinished(30000));
        } else {
            QVERIFY(owner.waitForReadyRead(30000));
        }
        // Makes sure the helper really left a lock, so the row does not pass on an absent one.
        QVERIFY(QFileInfo::exists(lockName));
    } else {
        // The remaining rows make the lock file by hand: empty, or holding bytes that name no
        // owner.
        QFile file(lockName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (lock.startsWith(QStringLiteral("garbage")))
            file.write("\xff\xfe not a lock\n");
        // The bytes are flushed before the time is set, so the write at close cannot move the
        // modification time back to now.
        file.flush();
        // Ten seconds in the past is what these rows treat as older than the grace period.
        if (lock.endsWith(QStringLiteral("old")))
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-10), QFileDevice::FileModificationTime));
    }

    // As many saves as a shut-down on the custom level makes, together held briefly.
    QElapsedTimer clock;
    // Six store calls in all; whether they are refused or go through, together they must take
    // under 5 seconds, so a lock the store will not take is given up on rather than waited out.
    clock.start();
    QCOMPARE(SettingsStore::storeNumber(QStringLiteral("横"), 20), saved);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(SettingsStore::storeNumber(QStringLiteral("纵"), 10 + i), saved);
    QVERIFY2(clock.elapsed() < 5000, "the saves waited for the lock");

    // Refused saves leave the value missing, and the earlier values are untouched either way.
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("横")), saved ? 20 : 0);
    QCOMPARE(SettingsStore::readNumber(QStringLiteral("级别")), 3);
    QCOMPARE(SettingsStore::readText(QStringLiteral("初级")), QStringLiteral("12秒;李四"));
    // A lock that may still be someone's is left alone.
    QCOMPARE(QFileInfo::exists(lockName), !saved);

    // Only the live-owner row still has a running helper; once it is killed, its lock is a dead
    // owner's and the next save must go through.
    if (owner.state() != QProcess::NotRunning) {
        owner.kill();
        QVERIFY(owner.waitForFinished(30000));
        QVERIFY(SettingsStore::storeNumber(QStringLiteral("横"), 20));
        QCOMPARE(SettingsStore::readNumber(QStringLiteral("横")), 20);
    }
}

// A test main with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
