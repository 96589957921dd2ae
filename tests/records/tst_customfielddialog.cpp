// The custom field dialog: its controls, the checks of its entries with their
// messages, focus and selection, Enter walking the boxes, and leaving it.
#include "dialogs/customfielddialog.h"
#include "tests/support/caughtmessages.h"
#include "tests/support/fieldtext.h"
#include "tests/support/recordingview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Shown when the rows or the columns are below 8. It is checked before every other limit.
const QString tooSmall = QStringLiteral("‘行数’与‘列数’不能小于8！！！");
// Shown when the rows are above 16 or the columns are above 30.
const QString tooLarge = QStringLiteral("‘行数’不能大于16且‘列数’不能大于30！！！");
// Shown when the mine count reads as less than 1, which includes empty, negative and fractional
// entries.
const QString noMines = QStringLiteral("你真逗！没有地雷你也挖地！哈！哈！哈！");
// Shown when there are more mines than the rows allow, which is (rows − 1) × (columns − 1). That
// gives 81 for 10 × 10, 88 for 12 × 9 and 435 for 16 × 30.
const QString tooMany = QStringLiteral("你真行！这么多的地雷我放都有没地方放！哈！哈！哈！");

} // namespace

// Each test gets a fresh game set to the expert level, a fresh dialog opened over a shared fake
// main window, and message boxes that are caught instead of shown.
class TestCustomFieldDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void controlsSitAtTheirPlaces_data();
    void controlsSitAtTheirPlaces();
    void opensWithTheCurrentFieldOverTheMainWindow();
    void okChecksTheEntries_data();
    void okChecksTheEntries();
    void enterWalksThroughTheBoxesToOk();
    void clickOnOkChecksTheEntries();
    void leavingWithoutOkChangesNothing_data();
    void leavingWithoutOkChangesNothing();

private:
    // Finds an edit box by its object name and returns null if there is none.
    QLineEdit* box(const char* name) const { return dialog_->findChild<QLineEdit*>(QString::fromUtf8(name)); }
    QPushButton* button(const char* name) const { return dialog_->findChild<QPushButton*>(QString::fromUtf8(name)); }
    // Sets the three boxes' texts directly, with no key presses.
    void enter(const QString& rows, const QString& columns, const QString& mines);
    // The game's current field, written as "level L, CxR/M" with the columns before the rows. The
    // expert field reads "level 3, 30x16/99".
    QString field() const;

    std::unique_ptr<RecordedGame> recorded_;
    QWidget mainWindow_;
    // Declared after mainWindow_ so it is destroyed first. The dialog is a child of that window,
    // and deleting it first lets it leave its parent before the parent is destroyed.
    std::unique_ptr<CustomFieldDialog> dialog_;
    // Every message box raised during a test, cleared in each init.
    CaughtMessages messages_;
};

void TestCustomFieldDialog::initTestCase()
{
    // Set once, so every dialog is placed against the same main window.
    mainWindow_.setGeometry(100, 50, 340, 400);
}

void TestCustomFieldDialog::init()
{
    // The old dialog goes before recorded_ is replaced, so no dialog outlives the game it was
    // built with.
    dialog_.reset();
    recorded_ = std::make_unique<RecordedGame>();
    recorded_->game.selectLevel(Levels::Expert);
    // The log is cleared after selecting expert, so it holds only calls made because of the
    // dialog.
    recorded_->view.clearLog();
    messages_.all.clear();
    dialog_ = std::make_unique<CustomFieldDialog>(recorded_->game, &mainWindow_);
    dialog_->show();
    // Waiting for the window to be exposed lets focus and key events reach the dialog.
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
}

void TestCustomFieldDialog::cleanup()
{
    dialog_.reset();
}

void TestCustomFieldDialog::enter(const QString& rows, const QString& columns, const QString& mines)
{
    box("rowsBox")->setText(rows);
    box("columnsBox")->setText(columns);
    box("minesBox")->setText(mines);
}

QString TestCustomFieldDialog::field() const
{
    const GameSession& session = recorded_->game.session();
    return QStringLiteral("level %1, %2x%3/%4").arg(session.level).arg(session.columns).arg(session.rows).arg(session.mines);
}

// Geometries are in the dialog's own coordinates. What the text column means depends on the kind
// of control.
void TestCustomFieldDialog::controlsSitAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    QTest::newRow("rowsCaption") << "rowsCaption" << QRect(12, 8, 50, 24) << "行数 ：";
    QTest::newRow("rowsBox") << "rowsBox" << QRect(64, 10, 64, 20) << "行数";
    QTest::newRow("columnsCaption") << "columnsCaption" << QRect(12, 40, 50, 24) << "列数 ：";
    QTest::newRow("columnsBox") << "columnsBox" << QRect(64, 42, 64, 20) << "列数";
    QTest::newRow("minesCaption") << "minesCaption" << QRect(12, 72, 50, 24) << "雷数 ：";
    QTest::newRow("minesBox") << "minesBox" << QRect(64, 74, 64, 20) << "雷数";
    QTest::newRow("okButton") << "okButton" << QRect(144, 8, 72, 24) << "确定";
    QTest::newRow("cancelButton") << "cancelButton" << QRect(144, 48, 72, 24) << "取消";
}

void TestCustomFieldDialog::controlsSitAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text); // a label's or button's text, an edit box's accessible name

    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Tolvy扫雷自定义雷区"));
    QCOMPARE(dialog_->size(), QSize(227, 107));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(dialog_->minimumSize(), dialog_->maximumSize());

    QWidget* control = dialog_->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), text);
    else if (auto* button = qobject_cast<QPushButton*>(control))
        QCOMPARE(button->text(), text);
    else
        QCOMPARE(control->accessibleName(), text);
}

void TestCustomFieldDialog::opensWithTheCurrentFieldOverTheMainWindow()
{
    // The custom field is given as columns, rows, mines, so the boxes read rows 10 and columns 20.
    recorded_->game.selectCustomField({20, 10, 30});
    CustomFieldDialog dialog(recorded_->game, &mainWindow_);

    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("rowsBox"))->text(), QStringLiteral("10"));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("columnsBox"))->text(), QStringLiteral("20"));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("minesBox"))->text(), QStringLiteral("30"));
    // The rows box opens with its whole text selected.
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("rowsBox"))->selectedText(), QStringLiteral("10"));
    // Centred on the main window's outer rectangle at the dialog's outer
    // width 233, and 90 pixels below the main window's top.
    const QRect main = mainWindow_.frameGeometry();
    // 116 is 233 / 2 rounded down.
    QCOMPARE(dialog.pos(), QPoint(main.left() + main.width() / 2 - 116, main.top() + 90));
}

// The checks run in order: too small (rows before columns), too large, then the mine count. A size
// failure moves focus to the first offending box and selects its text. Too few mines leaves focus
// alone, and too many moves it to the mines box. Numbers are read from the start of the text, with
// the fraction cut off, and full-width digits, exponents and a sign are accepted. Trailing letters
// are ignored, and hexadecimal or "inf" reads as nothing. Limits are compared with a small
// tolerance, so "16.00000001" is accepted while "16.5" is not.
void TestCustomFieldDialog::okChecksTheEntries_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("mines");
    QTest::addColumn<QString>("message"); // empty when accepted
    QTest::addColumn<QString>("focus");   // the box given focus and selected; empty when left alone
    QTest::addColumn<QString>("field");   // the field afterwards

    // A refused entry leaves the game at the expert field chosen in init.
    const QString expert = QStringLiteral("level 3, 30x16/99");

    QTest::newRow("smallest rows, widest") << "8" << "30" << "1" << "" << "" << "level 10, 30x8/1";
    QTest::newRow("largest field, full") << "16" << "30" << "435" << "" << "" << "level 10, 30x16/435";
    QTest::newRow("rows and columns too small") << "7" << "5" << "10" << tooSmall << "rowsBox" << expert;
    QTest::newRow("columns too small") << "9" << "5" << "10" << tooSmall << "columnsBox" << expert;
    QTest::newRow("rows and columns too large") << "17" << "31" << "10" << tooLarge << "rowsBox" << expert;
    QTest::newRow("columns too large") << "16" << "31" << "10" << tooLarge << "columnsBox" << expert;
    QTest::newRow("lower bound checked first") << "0" << "99" << "10" << tooSmall << "rowsBox" << expert;
    QTest::newRow("no mines") << "10" << "10" << "0" << noMines << "" << expert;
    QTest::newRow("empty mine box") << "10" << "10" << "" << noMines << "" << expert;
    QTest::newRow("two zeros") << "10" << "10" << "00" << noMines << "" << expert;
    QTest::newRow("less than one mine") << "10" << "10" << "0.99" << noMines << "" << expert;
    QTest::newRow("negative mines") << "10" << "10" << "-5" << noMines << "" << expert;
    QTest::newRow("blanks around mines") << "9" << "9" << "  12  " << "" << "" << "level 10, 9x9/12";
    QTest::newRow("all mines placement holds") << "10" << "10" << "81" << "" << "" << "level 10, 10x10/81";
    QTest::newRow("one more than placement holds") << "10" << "10" << "82" << tooMany << "minesBox" << expert;
    QTest::newRow("as many mines as cells") << "10" << "10" << "100" << tooMany << "minesBox" << expert;
    QTest::newRow("more mines than cells") << "10" << "10" << "101" << tooMany << "minesBox" << expert;
    // However large the count, it is refused as too many.
    QTest::newRow("mines far beyond 16 bits") << "10" << "10" << "99999999999999999999" << tooMany << "minesBox"
                                              << expert;
    QTest::newRow("mines beyond double") << "10" << "10" << "1e99999" << tooMany << "minesBox" << expert;
    QTest::newRow("fraction of mines truncated") << "10" << "10" << "81.9" << "" << "" << "level 10, 10x10/81";
    QTest::newRow("fraction of rows truncated") << "8.9" << "9" << "10" << "" << "" << "level 10, 9x8/10";
    QTest::newRow("just below 8 within tolerance") << "7.99999999" << "9" << "10" << tooSmall << "rowsBox" << expert;
    QTest::newRow("just above limits within tolerance") << "16.00000001" << "30.00000009" << "10" << "" << ""
                                                        << "level 10, 30x16/10";
    QTest::newRow("half a row too many") << "16.5" << "9" << "10" << tooLarge << "rowsBox" << expert;
    QTest::newRow("full-width digits") << "１６" << "９" << "１０" << "" << "" << "level 10, 9x16/10";
    QTest::newRow("full-width point") << "１０．５" << "１０" << "１０" << "" << "" << "level 10, 10x10/10";
    QTest::newRow("exponents") << "1e1" << "3.0E+1" << "8.1e1" << "" << "" << "level 10, 30x10/81";
    QTest::newRow("number then letters") << "8行" << "8abc" << "1个" << "" << "" << "level 10, 8x8/1";
    QTest::newRow("letters") << "abc" << "10" << "10" << tooSmall << "rowsBox" << expert;
    QTest::newRow("all empty") << "" << "" << "" << tooSmall << "rowsBox" << expert;
    QTest::newRow("blanks only") << "   " << "10" << "10" << tooSmall << "rowsBox" << expert;
    QTest::newRow("signs") << "+9" << "-9" << "10" << tooSmall << "columnsBox" << expert;
    QTest::newRow("hexadecimal is not read") << "0x10" << "10" << "10" << tooSmall << "rowsBox" << expert;
    QTest::newRow("infinity is not read") << "inf" << "10" << "10" << tooSmall << "rowsBox" << expert;
    QTest::newRow("rows far beyond 16 bits") << "99999999999999999999999" << "10" << "10" << tooLarge << "rowsBox"
                                             << expert;
    QTest::newRow("rows far below zero") << "-99999999999999999999999" << "10" << "10" << tooSmall << "rowsBox"
                                         << expert;
    QTest::newRow("tiny rows") << "1e-400" << "10" << "10" << tooSmall << "rowsBox" << expert;
    // 5000 nines still count as too many rows and are not read as something small.
    QTest::newRow("very long rows") << QString(5000, u'9') << "10" << "10" << tooLarge << "rowsBox" << expert;
    QTest::newRow("very long mines") << "10" << "10" << "1" + QString(5000, u'0') << tooMany << "minesBox" << expert;
}

void TestCustomFieldDialog::okChecksTheEntries()
{
    QFETCH(QString, rows);
    QFETCH(QString, columns);
    QFETCH(QString, mines);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, field);

    enter(rows, columns, mines);
    // The first character of the columns box is selected, so a refusal that leaves focus alone can
    // be told apart from one that moves it.
    box("columnsBox")->setFocus();
    box("columnsBox")->setSelection(0, 1);
    const QString selectedBefore = box("columnsBox")->selectedText();

    // Called directly, without pressing the button.
    dialog_->tryAccept();

    QCOMPARE(this->field(), field);
    if (message.isEmpty()) {
        QVERIFY(messages_.all.isEmpty());
        // On acceptance the view first gets the check call and then the layout. For example,
        // field.section takes "30x8/1" from "level 10, 30x8/1".
        QCOMPARE(levelCalls(recorded_->view), (QStringList{"checks 10", "layout " + field.section(u' ', 2)}));
        QCOMPARE(dialog_->result(), int(QDialog::Accepted));
        QVERIFY(!dialog_->isVisible());
        return;
    }
    // Exactly one message, caught as its title, the bracketed number and its text.
    QCOMPARE(messages_.all, QStringList{"提示！ [64] " + message});
    QVERIFY(levelCalls(recorded_->view).isEmpty());
    QVERIFY(dialog_->isVisible());
    QCOMPARE(box("rowsBox")->text(), rows); // entries stay as typed
    if (focus.isEmpty()) {
        QCOMPARE(dialog_->focusWidget(), box("columnsBox"));
        QCOMPARE(box("columnsBox")->selectedText(), selectedBefore);
    } else {
        QCOMPARE(dialog_->focusWidget()->objectName(), focus);
        QLineEdit* target = box(focus.toUtf8().constData());
        QCOMPARE(target->selectedText(), target->text());
    }
}

// Return and the keypad's Enter both move to the next box and select its text. Return in the mines
// box moves to 确定, and Return on 确定 runs the checks.
void TestCustomFieldDialog::enterWalksThroughTheBoxesToOk()
{
    enter(QStringLiteral("9"), QStringLiteral("12"), QStringLiteral("200"));
    box("rowsBox")->setFocus();

    QTest::keyClick(box("rowsBox"), Qt::Key_Return);
    QCOMPARE(dialog_->focusWidget(), box("columnsBox"));
    QCOMPARE(box("columnsBox")->selectedText(), QStringLiteral("12"));

    QTest::keyClick(box("columnsBox"), Qt::Key_Enter);
    QCOMPARE(dialog_->focusWidget(), box("minesBox"));
    QCOMPARE(box("minesBox")->selectedText(), QStringLiteral("200"));

    QTest::keyClick(box("minesBox"), Qt::Key_Return);
    QCOMPARE(dialog_->focusWidget(), button("okButton"));
    QVERIFY(messages_.all.isEmpty());
    QVERIFY(dialog_->isVisible());

    // Too many mines for 12 x 9: the message, and back to the mine box.
    QTest::keyClick(button("okButton"), Qt::Key_Return);
    QCOMPARE(messages_.all, QStringList{"提示！ [64] " + tooMany});
    QCOMPARE(dialog_->focusWidget(), box("minesBox"));

    // The mines box came back with its text selected, so typing "88" replaces "200". 88 is exactly
    // (12 − 1) × (9 − 1).
    QTest::keyClicks(box("minesBox"), QStringLiteral("88"));
    QTest::keyClick(box("minesBox"), Qt::Key_Return);
    QTest::keyClick(button("okButton"), Qt::Key_Return);
    QCOMPARE(field(), QStringLiteral("level 10, 12x9/88"));
    QVERIFY(!dialog_->isVisible());
}

void TestCustomFieldDialog::clickOnOkChecksTheEntries()
{
    enter(QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("10"));

    QTest::mouseClick(button("okButton"), Qt::LeftButton);

    QCOMPARE(field(), QStringLiteral("level 10, 8x8/10"));
    QCOMPARE(levelCalls(recorded_->view), (QStringList{"checks 10", "layout 8x8/10"}));
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
}

// The first word is the way of leaving and the second names the control to act on. The close row
// names none.
void TestCustomFieldDialog::leavingWithoutOkChangesNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Esc in the rows box") << "esc rowsBox";
    QTest::newRow("Esc in the mines box") << "esc minesBox";
    QTest::newRow("Esc on 确定") << "esc okButton";
    QTest::newRow("取消") << "click cancelButton";
    QTest::newRow("Enter on 取消") << "enter cancelButton";
    QTest::newRow("close box") << "close";
}

void TestCustomFieldDialog::leavingWithoutOkChangesNothing()
{
    QFETCH(QString, way);

    enter(QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("10"));
    QWidget* target = dialog_->findChild<QWidget*>(way.section(u' ', 1));
    if (target)
        target->setFocus();
    if (way.startsWith(u"esc"))
        QTest::keyClick(target, Qt::Key_Escape);
    else if (way.startsWith(u"click"))
        QTest::mouseClick(target, Qt::LeftButton);
    else if (way.startsWith(u"enter"))
        QTest::keyClick(target, Qt::Key_Return);
    else
        dialog_->close();

    // However the dialog is left, the game keeps the expert field set in init.
    QCOMPARE(field(), QStringLiteral("level 3, 30x16/99"));
    QVERIFY(levelCalls(recorded_->view).isEmpty());
    QVERIFY(messages_.all.isEmpty());
    if (way.startsWith(u"enter")) {
        QVERIFY(dialog_->isVisible()); // Enter on 取消 does nothing
    } else {
        QVERIFY(!dialog_->isVisible());
        QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    }
}

QTEST_MAIN(TestCustomFieldDialog)
#include "tst_customfielddialog.moc"
