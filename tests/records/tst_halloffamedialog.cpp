// The hall of fame: records shown and given back as values, read and created
// in the store, a new record entered and stored, reset, the two modes and
// their layout, the menu's mark, and every other way of closing.
#include "dialogs/halloffamedialog.h"
#include "settings/settingsstore.h"
#include "tests/support/caughtmessages.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

const QString emptyRecord = QStringLiteral("999秒;佚名");
const QString beginner = QStringLiteral("初级");
const QString intermediate = QStringLiteral("中级");
const QString expert = QStringLiteral("高级");
// Expected layout() text in view mode: the dialog width, the x of the 确定 button, then the sorted
// names of the visible direct children; all three caption, time and holder rows are shown, along
// with both buttons.
const QString viewLayout = QStringLiteral("width 252, 确定 at 160: beginnerCaption beginnerHolder beginnerTime "
                                          "expertCaption expertHolder expertTime intermediateCaption "
                                          "intermediateHolder intermediateTime okButton resetButton");
// Expected layout() text in record entry: the dialog is narrower at 179, 确定 moves to x 56, and
// only the prompt, name box and 确定 are visible.
const QString recordEntryLayout = QStringLiteral("width 179, 确定 at 56: nameBox okButton recordPrompt");
// Indexed by level number 1 to 3 to build object names, so timeOf(2) looks up "intermediateTime";
// the empty entry at index 0 lets a level number index the array directly.
const char* const rowNames[] = {"", "beginner", "intermediate", "expert"};

// Reads in beginner, intermediate, expert order, so a three-element list compares position by
// position with the levels; a setting that was never written reads as an empty QString, which
// recordsInConfirmedRecordOut relies on.
QStringList storedRecords()
{
    return {SettingsStore::readText(beginner), SettingsStore::readText(intermediate),
            SettingsStore::readText(expert)};
}

// What records() is expected to equal once the reset button has been clicked, one nobody entry per
// fixed level.
BestTimes nobodys()
{
    return {BestTime::nobody(), BestTime::nobody(), BestTime::nobody()};
}

} // namespace

// Each test runs against a fresh temporary settings folder set up by init, and the dialog it shows
// is destroyed in cleanup; mainWindow_ serves every test as the parent and as the reference for
// placement.
class TestHallOfFameDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void controlsSitAtTheirPlaces_data();
    void controlsSitAtTheirPlaces();
    void recordsInConfirmedRecordOut_data();
    void recordsInConfirmedRecordOut();
    void firstOpeningCreatesTheEmptyRecords();
    void showsStoredRecordsAsStored_data();
    void showsStoredRecordsAsStored();
    void newRecordIsEnteredThenStored_data();
    void newRecordIsEnteredThenStored();
    void emptyNameAsksForOne();
    void enterInTheNameBoxMeansOk();
    void resetWritesEmptyRecords();
    void customLevelStoresNothing();
    void closingKeepsOnlyAShownRecord_data();
    void closingKeepsOnlyAShownRecord();
    void longNameShortenedAndWholeInTooltip_data();
    void longNameShortenedAndWholeInTooltip();
    void nameBoxKeepsOneLine_data();
    void nameBoxKeepsOneLine();
    void placedOverTheMainWindowWithItsPresentWidth();
    void showHallOfFameSetsTheMenuMark_data();
    void showHallOfFameSetsTheMenuMark();

private:
    // Builds the dialog from the settings store in the same way the game window opens it;
    // clockText is the elapsed time that record entry turns into a time such as "57秒".
    void open(Level level, HallOfFameMode mode, const QString& clockText = QString());
    void show(std::unique_ptr<HallOfFameDialog> dialog);
    // Controls are found by object name, so those names are part of what these tests depend on;
    // findChild returns null when no child has that name.
    QLabel* label(const QString& name) const { return dialog_->findChild<QLabel*>(name); }
    QLabel* timeOf(int level) const { return label(QLatin1String(rowNames[level]) + QStringLiteral("Time")); }
    QLabel* holderOf(int level) const { return label(QLatin1String(rowNames[level]) + QStringLiteral("Holder")); }
    QLineEdit* nameBox() const { return dialog_->findChild<QLineEdit*>(QStringLiteral("nameBox")); }
    QPushButton* okButton() const { return dialog_->findChild<QPushButton*>(QStringLiteral("okButton")); }
    // Reports the current mode through what is visible, not through mode(), so that a layout
    // change that fails to follow a mode switch shows up.
    QString layout() const;

    // Replaced by init before each test, so every test starts with nothing stored and the previous
    // folder is removed along with its files.
    std::unique_ptr<QTemporaryDir> folder_;
    QWidget mainWindow_;
    std::unique_ptr<HallOfFameDialog> dialog_;
    // Collects the messages the dialog shows; it is cleared in init so that emptyNameAsksForOne
    // sees only the single message it triggers.
    CaughtMessages messages_;
};

void TestHallOfFameDialog::initTestCase()
{
    // Set once for the whole run; placedOverTheMainWindowWithItsPresentWidth works out the
    // expected position from this window's frame.
    mainWindow_.setGeometry(100, 50, 400, 300);
}

void TestHallOfFameDialog::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    // Points every SettingsStore read and write in this test at the new empty folder; QVERIFY ends
    // the test early if the folder could not be created.
    SettingsStore::setBaseFolder(folder_->path());
    messages_.all.clear();
}

void TestHallOfFameDialog::cleanup()
{
    // Destroying the dialog here means no test can observe a window left over from the one before
    // it.
    dialog_.reset();
}

void TestHallOfFameDialog::show(std::unique_ptr<HallOfFameDialog> dialog)
{
    // Replacing dialog_ destroys whatever dialog it held before, so a test that reopens the dialog
    // only ever looks up controls in the newest one.
    dialog_ = std::move(dialog);
    dialog_->show();
    // Waits until the window is exposed so that geometry, focus and visibility checks see a dialog
    // that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
}

// The dialog on the store, as the window opens it.
void TestHallOfFameDialog::open(Level level, HallOfFameMode mode, const QString& clockText)
{
    show(storedHallOfFame(mode, level, clockText, &mainWindow_));
}

// Which mode the dialog shows, by what can be seen.
QString TestHallOfFameDialog::layout() const
{
    QStringList visible;
    // Only direct children are collected, so widgets nested inside a control never appear in the
    // layout string.
    const QList<QWidget*> controls = dialog_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        if (control->isVisible())
            visible << control->objectName();
    }
    // Sorting makes the string independent of creation order; viewLayout, for example, lists
    // beginnerCaption before okButton because it is sorted alphabetically.
    visible.sort();
    return QStringLiteral("width %1, 确定 at %2: %3").arg(dialog_->width()).arg(okButton()->x()).arg(visible.join(u' '));
}

void TestHallOfFameDialog::controlsSitAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    // The three rows sit 16 px apart at y 16, 32 and 48, in columns starting at x 24 (caption), 64
    // (time, 84 wide) and 168 (holder, 72 wide).
    QTest::newRow("beginnerCaption") << "beginnerCaption" << QRect(24, 16, 40, 16) << "初级：";
    QTest::newRow("intermediateCaption") << "intermediateCaption" << QRect(24, 32, 40, 16) << "中级：";
    QTest::newRow("expertCaption") << "expertCaption" << QRect(24, 48, 40, 16) << "高级：";
    QTest::newRow("beginnerTime") << "beginnerTime" << QRect(64, 16, 84, 16) << "11秒";
    QTest::newRow("intermediateTime") << "intermediateTime" << QRect(64, 32, 84, 16) << "22秒";
    QTest::newRow("expertTime") << "expertTime" << QRect(64, 48, 84, 16) << "999秒";
    QTest::newRow("beginnerHolder") << "beginnerHolder" << QRect(168, 16, 72, 16) << "甲";
    QTest::newRow("intermediateHolder") << "intermediateHolder" << QRect(168, 32, 72, 16) << "乙";
    QTest::newRow("expertHolder") << "expertHolder" << QRect(168, 48, 72, 16) << "佚名";
    // The prompt and the name box overlap the time column because they only appear in record
    // entry, when the rows are hidden.
    QTest::newRow("recordPrompt") << "recordPrompt" << QRect(40, 8, 96, 32) << "已破高级记录，\n请留尊姓大名。";
    QTest::newRow("nameBox") << "nameBox" << QRect(40, 48, 96, 20) << "姓名";
    QTest::newRow("resetButton") << "resetButton" << QRect(24, 80, 104, 20) << "重新计分（&R）";
    QTest::newRow("okButton") << "okButton" << QRect(160, 80, 64, 20) << "确定";
}

void TestHallOfFameDialog::controlsSitAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    // A QLineEdit has no label text to compare, so for the name box the text column holds the
    // accessible name expected instead.
    QFETCH(QString, text); // an edit box's accessible name

    // Each row its own record, so every label shows which level's it is.
    show(std::make_unique<HallOfFameDialog>(HallOfFameMode::View, Levels::Expert, QString(),
                                            BestTimes{BestTime{"11秒", "甲"}, BestTime{"22秒", "乙"}, BestTime::nobody()},
                                            &mainWindow_));

    // Every row runs with the same record set, so each one checks the title, the window flags and
    // the fixed height of 118 again before looking at its own control.
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Tolvy扫雷英雄榜"));
    // Neither a close button nor a system menu may be requested in the window flags.
    QVERIFY(!(dialog_->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)));
    QCOMPARE(dialog_->height(), 118);
    QWidget* control = dialog_->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    // The text is compared according to the control's type: label text for labels, button text for
    // buttons, and the accessible name for anything else.
    if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), text);
    else if (auto* button = qobject_cast<QPushButton*>(control))
        QCOMPARE(button->text(), text);
    else
        QCOMPARE(control->accessibleName(), text);
}

// Without the store: the records go in, the dialog shows and changes them,
// and 确定 gives back the played level's record.
void TestHallOfFameDialog::recordsInConfirmedRecordOut_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name"); // typed in record entry
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("confirmed"); // the stored text of what comes out; "-" for nothing

    // Level 2 in view mode with no change made confirms the second of the given records unchanged.
    QTest::newRow("view, unchanged") << 2 << int(HallOfFameMode::View) << "" << false << "22秒;乙";
    QTest::newRow("view, reset") << 1 << int(HallOfFameMode::View) << "" << true << "999秒;佚名";
    // Level 10 lies outside the three fixed levels, so accepting the dialog confirms no record at
    // all.
    QTest::newRow("view, custom level") << 10 << int(HallOfFameMode::View) << "" << false << "-";
    // The clock text "57" together with the typed name becomes the record "57秒;丙" at level 3, in
    // place of the given "33秒;丙".
    QTest::newRow("record entry") << 3 << int(HallOfFameMode::RecordEntry) << "丙" << false << "57秒;丙";
    // The reset after entry wins: the record that was just entered is replaced by the empty one.
    QTest::newRow("record entry, then reset") << 3 << int(HallOfFameMode::RecordEntry) << "丙" << true
                                              << "999秒;佚名";
}

void TestHallOfFameDialog::recordsInConfirmedRecordOut()
{
    QFETCH(int, level);
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(bool, reset);
    QFETCH(QString, confirmed);
    const BestTimes given{BestTime{"11秒", "甲"}, BestTime{"22秒", "乙"}, BestTime{"33秒", "丙"}};
    // The clock text is passed even in view mode; only record entry turns it into a time.
    show(std::make_unique<HallOfFameDialog>(HallOfFameMode(mode), Level(level), QStringLiteral("57"), given,
                                            &mainWindow_));
    // The spies are connected after show, so they count only the changes this test causes.
    QSignalSpy modes(dialog_.get(), &HallOfFameDialog::modeChanged);
    QSignalSpy resets(dialog_.get(), &HallOfFameDialog::recordsReset);

    if (!name.isEmpty()) {
        nameBox()->setText(name);
        // The first 确定 in record entry only moves the dialog to view mode, signalling modeChanged
        // once and putting the new record at index level - 1.
        dialog_->confirm();
        QCOMPARE(modes.size(), 1);
        QCOMPARE(dialog_->mode(), HallOfFameMode::View);
        QCOMPARE(dialog_->records()[level - 1], (BestTime{"57秒", name}));
    }
    if (reset) {
        QTest::mouseClick(dialog_->findChild<QPushButton*>(QStringLiteral("resetButton")), Qt::LeftButton);
        QCOMPARE(resets.size(), 1);
        QCOMPARE(dialog_->records(), nobodys());
    }
    // confirmedRecord stays empty until the dialog has been accepted, even after entry and reset.
    QCOMPARE(dialog_->confirmedRecord(), std::nullopt); // not before 确定
    dialog_->confirm();

    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    const std::optional<BestTime> out = dialog_->confirmedRecord();
    // toStoredText gives the record in its stored "time;name" form, so it can be compared with a
    // plain string, "-" standing for no record.
    QCOMPARE(out ? out->toStoredText() : QStringLiteral("-"), confirmed);
    // The folder is fresh and this dialog was built without the store, so all three settings still
    // read back empty after acceptance.
    QCOMPARE(storedRecords(), (QStringList{QString(), QString(), QString()})); // the dialog alone stores nothing
}

void TestHallOfFameDialog::firstOpeningCreatesTheEmptyRecords()
{
    // An intermediate record already stored must survive the first opening untouched.
    QVERIFY(SettingsStore::storeText(intermediate, QStringLiteral("57秒;张三")));

    open(Levels::Beginner, HallOfFameMode::View);

    // Opening writes the empty record for each fixed level that has nothing stored, and keeps the
    // stored one as it is.
    QCOMPARE(storedRecords(), (QStringList{emptyRecord, QStringLiteral("57秒;张三"), emptyRecord}));
    QCOMPARE(timeOf(1)->text(), QStringLiteral("999秒"));
    QCOMPARE(holderOf(1)->text(), QStringLiteral("佚名"));
    QCOMPARE(timeOf(2)->text(), QStringLiteral("57秒"));
    QCOMPARE(holderOf(2)->text(), QStringLiteral("张三"));
    QCOMPARE(layout(), viewLayout);
}

void TestHallOfFameDialog::showsStoredRecordsAsStored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rewritten");

    // The stored text splits at its first semicolon: the time is what comes before it and the name
    // is everything after it, semicolons included, so "2秒;;;" gives the name ";;".
    QTest::newRow("record") << "57秒;张三" << "57秒" << "张三" << "57秒;张三";
    QTest::newRow("name with a semicolon") << "2秒;张;三" << "2秒" << "张;三" << "2秒;张;三";
    QTest::newRow("name of semicolons") << "2秒;;;" << "2秒" << ";;" << "2秒;;;";
    QTest::newRow("name of blanks") << "57秒;   " << "57秒" << "   " << "57秒;   ";
    QTest::newRow("empty name") << "57秒;" << "57秒" << "" << "57秒;";
    // With no semicolon at all the whole text is taken as the time and the name is empty; writing
    // it back adds the separator, giving "hand-edited;".
    QTest::newRow("no semicolon, no name") << "hand-edited" << "hand-edited" << "" << "hand-edited;";
    QTest::newRow("empty pieces") << ";" << "" << "" << ";";
    QTest::newRow("empty time, name a semicolon") << ";;" << "" << ";" << ";;";
}

void TestHallOfFameDialog::showsStoredRecordsAsStored()
{
    QFETCH(QString, stored);
    QFETCH(QString, time);
    QFETCH(QString, name);
    QFETCH(QString, rewritten);
    QVERIFY(SettingsStore::storeText(expert, stored));

    open(Levels::Expert, HallOfFameMode::View);

    QCOMPARE(timeOf(3)->text(), time);
    QCOMPARE(holderOf(3)->text(), name);
    // Merely opening the dialog leaves an existing stored record byte for byte as it was.
    QCOMPARE(SettingsStore::readText(expert), stored);

    // 确定 in view mode writes back what it shows; again and again, nothing is cut.
    for (int round = 0; round < 3; ++round) {
        dialog_->confirm();
        QCOMPARE(SettingsStore::readText(expert), rewritten);
        // Each round reopens from the rewritten text, so any piece lost by a split and rejoin
        // would show up by the third round.
        open(Levels::Expert, HallOfFameMode::View);
        QCOMPARE(timeOf(3)->text(), time);
        QCOMPARE(holderOf(3)->text(), name);
    }
}

void TestHallOfFameDialog::newRecordIsEnteredThenStored_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QStringList>("stored");

    QTest::newRow("intermediate in 57 seconds") << 2 << "张三" << "已破中级记录，\n请留尊姓大名。"
                                                << QStringList{emptyRecord, "57秒;张三", emptyRecord};
    QTest::newRow("beginner") << 1 << "李四" << "已破初级记录，\n请留尊姓大名。"
                              << QStringList{"57秒;李四", emptyRecord, emptyRecord};
    QTest::newRow("expert") << 3 << "王五" << "已破高级记录，\n请留尊姓大名。"
                            << QStringList{emptyRecord, emptyRecord, "57秒;王五"};
    // A name made only of blanks is stored as it was typed, not trimmed and not refused.
    QTest::newRow("name of blanks kept") << 2 << "   " << "已破中级记录，\n请留尊姓大名。"
                                         << QStringList{emptyRecord, "57秒;   ", emptyRecord};
    QTest::newRow("name with a semicolon stored whole") << 2 << "a;b" << "已破中级记录，\n请留尊姓大名。"
                                                        << QStringList{emptyRecord, "57秒;a;b", emptyRecord};
    QTest::newRow("name with a percent reference stays") << 2 << "%HOME%" << "已破中级记录，\n请留尊姓大名。"
                                                         << QStringList{emptyRecord, "57秒;%HOME%", emptyRecord};
    // A 3000-character name is stored whole; shortening is only a matter of how the label shows
    // it.
    QTest::newRow("very long name") << 2 << QString(3000, u'名') << "已破中级记录，\n请留尊姓大名。"
                                    << QStringList{emptyRecord, "57秒;" + QString(3000, u'名'), emptyRecord};
}

void TestHallOfFameDialog::newRecordIsEnteredThenStored()
{
    QFETCH(int, level);
    QFETCH(QString, name);
    QFETCH(QString, prompt);
    QFETCH(QStringList, stored);

    open(Level(level), HallOfFameMode::RecordEntry, QStringLiteral("57"));
    QCOMPARE(layout(), recordEntryLayout);
    QCOMPARE(label(QStringLiteral("recordPrompt"))->text(), prompt);
    // Record entry starts with the keyboard focus in the name box, so typing can begin at once.
    QCOMPARE(dialog_->focusWidget(), nameBox());

    nameBox()->setText(name);
    dialog_->confirm();

    QCOMPARE(timeOf(level)->text(), QStringLiteral("57秒"));
    // The holder's accessible name is compared rather than its text because the label text may be
    // shortened, as longNameShortenedAndWholeInTooltip checks.
    QCOMPARE(holderOf(level)->accessibleName(), name);
    QCOMPARE(dialog_->mode(), HallOfFameMode::View);
    QCOMPARE(layout(), viewLayout);
    // After the first 确定 the new record is shown but nothing has been stored yet; the store is
    // written only on the second 确定.
    QCOMPARE(storedRecords(), (QStringList{emptyRecord, emptyRecord, emptyRecord})); // not yet

    dialog_->confirm();

    QCOMPARE(storedRecords(), stored);
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    // The second 确定 stores the record, accepts the dialog and hides it.
    QVERIFY(!dialog_->isVisible());
}

void TestHallOfFameDialog::emptyNameAsksForOne()
{
    open(Levels::Intermediate, HallOfFameMode::RecordEntry, QStringLiteral("57"));

    // 确定 with an empty name box raises exactly one message and changes nothing else: the mode, the
    // layout, the shown time and the store all stay as they were.
    dialog_->confirm();

    QCOMPARE(messages_.all, QStringList{"信息： [0] 你还没有输入你的尊姓大名"});
    QCOMPARE(dialog_->mode(), HallOfFameMode::RecordEntry);
    QCOMPARE(layout(), recordEntryLayout);
    QCOMPARE(timeOf(2)->text(), QStringLiteral("999秒"));
    QCOMPARE(storedRecords(), (QStringList{emptyRecord, emptyRecord, emptyRecord}));
}

void TestHallOfFameDialog::enterInTheNameBoxMeansOk()
{
    open(Levels::Beginner, HallOfFameMode::RecordEntry, QStringLiteral("9"));

    // insert goes through the same text path as typing, so the name arrives as if entered from the
    // keyboard.
    nameBox()->insert(QStringLiteral("赵六"));
    // Return in the name box acts as the first 确定, so the clock text "9" shows as "9秒" in the
    // beginner row.
    QTest::keyClick(nameBox(), Qt::Key_Return);
    QCOMPARE(timeOf(1)->text(), QStringLiteral("9秒"));
    // Return on the 确定 button is the second 确定, which stores the record.
    QTest::keyClick(okButton(), Qt::Key_Return);

    QCOMPARE(SettingsStore::readText(beginner), QStringLiteral("9秒;赵六"));
}

void TestHallOfFameDialog::resetWritesEmptyRecords()
{
    // All three levels hold records, to show that reset writes the empty record for every level
    // and not only for the open one.
    QVERIFY(SettingsStore::storeText(beginner, QStringLiteral("5秒;甲")));
    QVERIFY(SettingsStore::storeText(intermediate, QStringLiteral("50秒;乙")));
    QVERIFY(SettingsStore::storeText(expert, QStringLiteral("150秒;丙")));
    open(Levels::Intermediate, HallOfFameMode::View);

    QTest::mouseClick(dialog_->findChild<QPushButton*>(QStringLiteral("resetButton")), Qt::LeftButton);

    QCOMPARE(storedRecords(), (QStringList{emptyRecord, emptyRecord, emptyRecord}));
    for (int level = 1; level <= 3; ++level) {
        QCOMPARE(timeOf(level)->text(), QStringLiteral("999秒"));
        QCOMPARE(holderOf(level)->text(), QStringLiteral("佚名"));
    }
    // Resetting leaves the dialog open; only 确定 or some other way of closing it ends the dialog.
    QVERIFY(dialog_->isVisible());

    // Text written to the store after the reset is overwritten by 确定, which writes back what the
    // dialog shows for its own level.
    QVERIFY(SettingsStore::storeText(intermediate, QStringLiteral("changed")));
    QTest::mouseClick(okButton(), Qt::LeftButton);
    QCOMPARE(SettingsStore::readText(intermediate), emptyRecord); // what the dialog shows
}

void TestHallOfFameDialog::customLevelStoresNothing()
{
    QVERIFY(SettingsStore::storeText(beginner, QStringLiteral("5秒;甲")));
    open(Levels::Custom, HallOfFameMode::View, QStringLiteral("57"));
    // On the custom level the prompt is empty even though a clock text is given.
    QCOMPARE(label(QStringLiteral("recordPrompt"))->text(), QString());
    QVERIFY(SettingsStore::storeText(beginner, QStringLiteral("changed")));

    QTest::mouseClick(okButton(), Qt::LeftButton);

    // 确定 on the custom level leaves "changed" in the beginner record; the other two levels hold
    // the empty records that opening created.
    QCOMPARE(storedRecords(), (QStringList{"changed", emptyRecord, emptyRecord}));
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
}

// Every way the dialog can close other than by 确定 puts the mark off; only a
// new record already entered and shown is stored, as the second 确定 would.
void TestHallOfFameDialog::closingKeepsOnlyAShownRecord_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("nameEntered");
    QTest::addColumn<QString>("stored"); // under 中级 once closed

    // Each of the six ways runs in three states, giving eighteen rows in all.
    const QString ways[] = {"Esc", "close()", "close event", "window close", "reject()", "main window closed"};
    for (const QString& way : ways) {
        QTest::addRow("%s, view mode", qPrintable(way)) << way << int(HallOfFameMode::View) << false << "changed";
        QTest::addRow("%s, typing the name", qPrintable(way))
            << way << int(HallOfFameMode::RecordEntry) << false << "changed";
        // Only this state stores the record; in the other two the "changed" text written while the
        // dialog is open survives the close.
        QTest::addRow("%s, name entered", qPrintable(way))
            << way << int(HallOfFameMode::RecordEntry) << true << "57秒;Zhang San";
    }
}

void TestHallOfFameDialog::closingKeepsOnlyAShownRecord()
{
    QFETCH(QString, way);
    QFETCH(int, mode);
    QFETCH(bool, nameEntered);
    QFETCH(QString, stored);
    // A window of its own, shown and exposed, gives the "main window closed" way a visible parent
    // to close.
    QWidget mainWindow;
    mainWindow.setGeometry(100, 50, 400, 300);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    QList<bool> marks;
    bool closed = false;
    // A zero-delay timer fires once showHallOfFame is running the dialog, which is then found as
    // the active modal widget; the checks after the call rely on showHallOfFame not returning
    // until the dialog has closed.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<HallOfFameDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Stored elsewhere meanwhile: the dialog may write only its own record.
        QVERIFY(SettingsStore::storeText(intermediate, QStringLiteral("changed")));
        if (nameEntered) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("nameBox")), QStringLiteral("Zhang San"));
            dialog->confirm();
            QCOMPARE(dialog->mode(), HallOfFameMode::View);
        }
        // Esc goes to the focus widget when there is one (the name box in record entry), so the
        // key takes the same path a user's key press would.
        if (way == u"Esc")
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        else if (way == u"close()")
            dialog->close();
        else if (way == u"close event") {
            // A close event sent straight to the dialog, skipping QWidget::close().
            QCloseEvent event;
            QApplication::sendEvent(dialog, &event);
        } else if (way == u"window close")
            dialog->windowHandle()->close(); // the path of the window manager's request
        else if (way == u"reject()")
            dialog->reject();
        else
            mainWindow.close();
        // Recorded inside the timer callback, while the close is still fresh, and checked once
        // showHallOfFame has returned.
        closed = !dialog->isVisible();
    });
    showHallOfFame(HallOfFameMode(mode), Levels::Intermediate, QStringLiteral("57"), &mainWindow,
                   [&](bool on) { marks << on; });

    QVERIFY(closed);
    // Whatever marks came before, the last one reported must switch the menu mark off.
    QCOMPARE(marks.last(), false);
    QCOMPARE(storedRecords(), (QStringList{emptyRecord, stored, emptyRecord}));
}

// A name wider than its label ends in "…"; tooltip and accessible name hold
// it whole, and a short name shows exactly as before.
void TestHallOfFameDialog::longNameShortenedAndWholeInTooltip_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("whole"); // the name on one line
    QTest::addColumn<bool>("shortened");

    QTest::newRow("short") << "12秒;张三" << "张三" << false;
    QTest::newRow("Latin, too wide") << "12秒;Alexander Wang" << "Alexander Wang" << true;
    QTest::newRow("Chinese, too wide") << "12秒;欧阳诸葛司马上官" << "欧阳诸葛司马上官" << true;
    QTest::newRow("very long") << "12秒;" + QString(3000, u'名') << QString(3000, u'名') << true;
    // A line break written into the file by hand shows as a single blank and is not counted as
    // shortening.
    QTest::newRow("line break written by hand") << "12秒;张\n三" << "张 三" << false;
}

void TestHallOfFameDialog::longNameShortenedAndWholeInTooltip()
{
    QFETCH(QString, stored);
    QFETCH(QString, whole);
    QFETCH(bool, shortened);
    QVERIFY(SettingsStore::storeText(beginner, stored));

    open(Levels::Beginner, HallOfFameMode::View);

    QLabel* holder = holderOf(1);
    const QFontMetrics metrics = holder->fontMetrics();
    // 72 is the holder column's width from the geometry table; the shown text must fit inside it
    // in the label's own font.
    QCOMPARE(holder->width(), 72);
    QVERIFY(metrics.horizontalAdvance(holder->text()) <= 72);
    QCOMPARE(holder->accessibleName(), whole);
    // The 确定 button's accessible description starts with the level, the time and the whole name,
    // followed by a full-width comma.
    QVERIFY(okButton()->accessibleDescription().startsWith(QStringLiteral("初级 12秒 %1，").arg(whole)));
    if (shortened) {
        // The shortened text is exactly Qt's right-elided form at 72 px, so it ends in "…" and
        // what comes before the "…" is a prefix of the name.
        QCOMPARE(holder->text(), metrics.elidedText(whole, Qt::ElideRight, 72));
        QVERIFY(holder->text().endsWith(u'…'));
        QVERIFY(whole.startsWith(holder->text().chopped(1)));
        QCOMPARE(holder->toolTip(), whole);
    } else {
        QCOMPARE(holder->text(), whole);
        // A name that fits is given no tooltip at all.
        QCOMPARE(holder->toolTip(), QString());
    }
    QCOMPARE(SettingsStore::readText(beginner), stored); // showing changes nothing stored
}

// Line breaks reach the name box pasted, inserted (as by an input method) or set; each run becomes one
// blank there, and the record shows and is stored as the box shows it.
void TestHallOfFameDialog::nameBoxKeepsOneLine_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("inBox");
    QTest::addColumn<int>("cursor");

    QTest::newRow("pasted newline") << "paste" << "Alexander\nWang" << "Alexander Wang" << 14;
    // The run \r\n\r\n between the two characters becomes one blank and the final \r\n becomes
    // another, giving "张 三 " with the cursor after the 4 characters.
    QTest::newRow("pasted Windows lines") << "paste" << "张\r\n\r\n三\r\n" << "张 三 " << 4;
    // U+2028 and U+2029, the Unicode line and paragraph separators, count as line breaks just as
    // \n does.
    QTest::newRow("pasted separators") << "paste" << QStringLiteral("张\u2028三\u2029") << "张 三 " << 4;
    QTest::newRow("pasted tab") << "paste" << "张\t三" << "张 三" << 3;
    // Blanks that arrive with no line break in them pass through unchanged.
    QTest::newRow("pasted blanks only") << "paste" << "   " << "   " << 3;
    QTest::newRow("inserted") << "insert" << "a\n\nb" << "a b" << 3;
    // The cursor lands at the end of the five characters of "a b;c".
    QTest::newRow("set") << "set" << "a\nb;c" << "a b;c" << 5;
}

void TestHallOfFameDialog::nameBoxKeepsOneLine()
{
    QFETCH(QString, way);
    QFETCH(QString, given);
    QFETCH(QString, inBox);
    QFETCH(int, cursor);
    open(Levels::Intermediate, HallOfFameMode::RecordEntry, QStringLiteral("57"));
    QLineEdit* box = nameBox();

    if (way == u"paste") {
        // The clipboard and Ctrl+V go through the paste path itself, not through a call on the
        // box.
        QApplication::clipboard()->setText(given);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"insert") {
        box->insert(given);
    } else {
        box->setText(given);
    }

    QCOMPARE(box->text(), inBox);
    QCOMPARE(box->cursorPosition(), cursor);
    dialog_->confirm();
    // The record is shown and then stored exactly as the box showed it after the line breaks were
    // folded.
    QCOMPARE(holderOf(2)->accessibleName(), inBox);
    dialog_->confirm();
    QCOMPARE(SettingsStore::readText(intermediate), "57秒;" + inBox);
}

void TestHallOfFameDialog::placedOverTheMainWindowWithItsPresentWidth()
{
    // The defined outer width 257 places it first; the next placing uses the
    // outer width record entry left it with.
    open(Levels::Beginner, HallOfFameMode::RecordEntry, QStringLiteral("7"));
    // Frame geometry is used on both sides because placement works with the outer size, window
    // frame included.
    const QRect main = mainWindow_.frameGeometry();
    const int centre = main.left() + main.width() / 2;
    // Centred horizontally using the fixed outer width, 257 / 2 being 128 in integer division, and
    // placed 90 px below the main window's top.
    QCOMPARE(dialog_->pos(), QPoint(centre - 257 / 2, main.top() + 90));

    // Measured before the switch to view mode, since the next placement uses this width and not
    // the view width.
    const int recordEntryWidth = dialog_->frameGeometry().width();
    nameBox()->setText(QStringLiteral("张三"));
    dialog_->confirm();
    QCOMPARE(dialog_->pos(), QPoint(centre - recordEntryWidth / 2, main.top() + 90));
}

// The menu item's mark: on while the records show, off in record entry and
// once closed.
void TestHallOfFameDialog::showHallOfFameSetsTheMenuMark_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("markBefore");
    QTest::addColumn<bool>("nameEntered");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<bool>>("marks");
    // Opened from the menu, the mark goes on while the records show and off on close.
    QTest::newRow("from the menu") << int(HallOfFameMode::View) << false << false << 252 << QList<bool>{true, false};
    QTest::newRow("after a win") << int(HallOfFameMode::RecordEntry) << false << false << 179
                                 << QList<bool>{false, false};
    // A mark that was on before is switched off first, because record entry starts with the mark
    // off.
    QTest::newRow("after a win, mark left on") << int(HallOfFameMode::RecordEntry) << true << false << 179
                                               << QList<bool>{false, false};
    // Entering a name switches to view, which turns the mark on, then Esc turns it off; the width
    // seen at that point is already the view width of 252.
    QTest::newRow("after a win, name entered") << int(HallOfFameMode::RecordEntry) << false << true << 252
                                               << QList<bool>{false, true, false};
}

void TestHallOfFameDialog::showHallOfFameSetsTheMenuMark()
{
    QFETCH(int, mode);
    QFETCH(bool, markBefore);
    QFETCH(bool, nameEntered);
    QFETCH(int, width);
    QFETCH(QList<bool>, marks);

    int widthSeen = 0;
    bool mark = markBefore;
    bool markWhileOpen = !marks.last();
    QList<bool> marksSeen;
    QList<bool> marksWhileOpen;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<HallOfFameDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (nameEntered) {
            dialog->findChild<QLineEdit*>(QStringLiteral("nameBox"))->setText(QStringLiteral("张三"));
            dialog->confirm();
        }
        // Snapshots taken while the dialog is still open, before Esc closes it.
        widthSeen = dialog->width();
        markWhileOpen = mark;
        marksWhileOpen = marksSeen;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    showHallOfFame(HallOfFameMode(mode), Levels::Intermediate, QStringLiteral("57"), &mainWindow_,
                   [&](bool on) { marksSeen << (mark = on); });

    QCOMPARE(widthSeen, width);
    // The mark while open is the one just before the final one, so closing must report exactly one
    // more mark.
    QCOMPARE(markWhileOpen, marks[marks.size() - 2]);
    QVERIFY(!mark);
    QCOMPARE(marksSeen, marks);
    // Every expected mark except the last had already arrived while the dialog was open.
    QCOMPARE(marksWhileOpen, marks.first(marks.size() - 1));
}

QTEST_MAIN(TestHallOfFameDialog)
#include "tst_halloffamedialog.moc"
