// The hall of fame dialog and its two modes.
#include "halloffamedialog.h"

#include "dialogplacement.h"
#include "fieldsize.h"
#include "messagebox.h"
#include "settingsstore.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The height stays 118 in both modes; applyMode replaces only the width, with viewWidth or
// recordEntryWidth.
constexpr QSize clientSize(251, 118);
constexpr int viewWidth = 252;
constexpr int recordEntryWidth = 179;
constexpr int okTop = 80;
constexpr int viewOkLeft = 160;
constexpr int recordEntryOkLeft = 56;

// Each time label carries its row number 1 to 3 under this property and each name label the row
// plus 3, so labelByTag finds a fixed level's time at its level and its name at level + 3.
const char* const tagProperty = "tag";

const QString title = QStringLiteral("Tolvy扫雷英雄榜");
// The stored form of a record is time, ';', name, the same form that the constructor splits and
// confirm writes.
const QString emptyRecord = QStringLiteral("999秒;佚名");
const QString emptyTime = QStringLiteral("999秒");
const QString emptyName = QStringLiteral("佚名");
const QString secondsSuffix = QStringLiteral("秒");
const QString noNameMessage = QStringLiteral("你还没有输入你的尊姓大名");
const QString plainMessageTitle = QStringLiteral("信息：");

// The text serves both as the settings key of the level's record and as the level's name in the
// prompt; the explicit size means no terminator is needed.
QString recordName(const FixedLevel& fixed)
{
    return QString::fromUtf8(fixed.recordName.data(), qsizetype(fixed.recordName.size()));
}

QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    return label;
}

} // namespace

// Every control of both modes is built here and the records are loaded into the labels; applyMode
// then shows one mode's controls and hides the other's.
HallOfFameDialog::HallOfFameDialog(Level level, const QString& clockText, QAction* modeFlag, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                  | Qt::WindowTitleHint),
      level_(level),
      clockText_(clockText),
      modeFlag_(modeFlag),
      mainWindow_(mainWindow)
{
    setWindowTitle(title);
    setFixedSize(clientSize);
    QFont smaller = font();
    smaller.setPixelSize(12);
    setFont(smaller);

    const char16_t* const captions[] = {u"初级：", u"中级：", u"高级："};
    for (int row = 0; row < 3; ++row) {
        const int top = 16 + row * 16;
        viewControls_ << makeLabel(this, QStringLiteral("标签%1").arg(row + 1), QString::fromUtf16(captions[row]),
                                   QRect(24, top, 40, 16));
        QLabel* time = makeLabel(this, QStringLiteral("标签%1").arg(row + 4), QString(), QRect(64, top, 84, 16));
        time->setProperty(tagProperty, row + 1);
        QLabel* name = makeLabel(this, QStringLiteral("标签%1").arg(row + 7), emptyName, QRect(168, top, 72, 16));
        name->setProperty(tagProperty, row + 4);
        viewControls_ << time << name;
    }
    // The prompt and the name box belong to record entry; view mode hides them, and isRecordEntry
    // reads the mode back from the prompt.
    prompt_ = makeLabel(this, QStringLiteral("标签10"), QString(), QRect(40, 8, 96, 32));

    nameBox_ = new QLineEdit(this);
    nameBox_->setObjectName(QStringLiteral("编辑框1"));
    nameBox_->setAccessibleName(QStringLiteral("姓名"));
    nameBox_->setGeometry(40, 48, 96, 20);

    auto* resetButton = new QPushButton(QStringLiteral("重新计分（&R）"), this);
    resetButton->setObjectName(QStringLiteral("按钮1"));
    resetButton->setGeometry(24, okTop, 104, 20);
    resetButton->setAutoDefault(false);
    viewControls_ << resetButton;
    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName(QStringLiteral("按钮2"));
    okButton_->setGeometry(viewOkLeft, okTop, 64, 20);
    // Enter, in the name box too, means 确定 and never the reset.
    okButton_->setDefault(true);
    connect(resetButton, &QPushButton::clicked, this, &HallOfFameDialog::resetRecords);
    connect(okButton_, &QPushButton::clicked, this, &HallOfFameDialog::confirm);

    // Missing records are seeded first, so the read in the next loop finds text unless the store
    // failed.
    for (const FixedLevel& fixed : fixedLevels) {
        if (SettingsStore::readText(recordName(fixed)).isEmpty())
            SettingsStore::storeText(recordName(fixed), emptyRecord);
    }
    for (const FixedLevel& fixed : fixedLevels) {
        QString record = SettingsStore::readText(recordName(fixed));
        if (record.isEmpty()) // the store could not be written
            record = emptyRecord;
        // The time ends at the first ';'; the name is all the rest, ';' included.
        const qsizetype cut = record.indexOf(u';');
        labelByTag(fixed.level)->setText(record.left(cut < 0 ? record.size() : cut));
        labelByTag(fixed.level + 3)->setText(cut < 0 ? QString() : record.sliced(cut + 1));
    }

    // Only a level with a fixed record gets a prompt and the focus in the name box; for any other
    // level the prompt stays empty.
    if (const std::optional<FixedLevel> fixed = fixedLevel(level)) {
        prompt_->setText(QStringLiteral("已破%1记录，\n请留尊姓大名。").arg(recordName(*fixed)));
        // A screen reader starts at the name box: it says why a name is asked.
        nameBox_->setAccessibleDescription(prompt_->text().remove(u'\n'));
        nameBox_->setFocus(Qt::OtherFocusReason);
    }

    applyMode();
}

// A linear search over all child labels on every call, returning the first match, or nullptr when
// no label has the tag.
QLabel* HallOfFameDialog::labelByTag(int tag) const
{
    const QList<QLabel*> labels = findChildren<QLabel*>();
    for (QLabel* label : labels) {
        if (label->property(tagProperty).toInt() == tag)
            return label;
    }
    return nullptr;
}

// This follows the prompt's visibility as the last applyMode set it, not the mode flag itself.
bool HallOfFameDialog::isRecordEntry() const
{
    return !prompt_->isHidden();
}

void HallOfFameDialog::applyMode()
{
    // Placed with the width it has now, before the mode sets its own.
    placeOverMainWindow(*this, mainWindow_, outerWidth(*this));
    // A checked flag means view mode.
    const bool viewMode = modeFlag_->isChecked();
    okButton_->move(viewMode ? viewOkLeft : recordEntryOkLeft, okTop);
    setFixedWidth(viewMode ? viewWidth : recordEntryWidth);
    for (QWidget* control : std::as_const(viewControls_))
        control->setVisible(viewMode);
    prompt_->setVisible(!viewMode);
    nameBox_->setVisible(!viewMode);
    describeRecords();
    // Focus moves to 确定 only when no widget has it, so focus set by the caller or the constructor
    // is kept.
    if (viewMode && !focusWidget())
        okButton_->setFocus(Qt::OtherFocusReason);
}

// A screen reader reads the records as the dialog opens in view mode, and
// with the 确定 button, where the view mode starts after a record entry.
void HallOfFameDialog::describeRecords()
{
    // Each level reads as its name, time and holder, and the levels are joined with "，".
    QStringList records;
    for (const FixedLevel& fixed : fixedLevels) {
        records << QStringLiteral("%1 %2 %3").arg(recordName(fixed), labelByTag(fixed.level)->text(),
                                                   labelByTag(fixed.level + 3)->text());
    }
    okButton_->setAccessibleDescription(records.join(QStringLiteral("，")));
    // In record entry the dialog itself has no description, so a screen reader starts with the
    // name box and its prompt.
    setAccessibleDescription(isRecordEntry() ? QString() : okButton_->accessibleDescription());
}

// Two presses finish a record: the first, in record entry, copies the name and time into the
// labels and switches to view mode without storing; the second stores the shown record and closes.
void HallOfFameDialog::confirm()
{
    const std::optional<FixedLevel> fixed = fixedLevel(level_);
    if (isRecordEntry()) {
        if (nameBox_->text().isEmpty()) {
            showMessage(noNameMessage, MessageStyle::Plain, plainMessageTitle);
            return;
        }
        if (fixed) {
            labelByTag(fixed->level + 3)->setText(nameBox_->text());
            // The clock text gets the seconds suffix, so "37" is shown as "37秒".
            labelByTag(fixed->level)->setText(clockText_ + secondsSuffix);
        }
        modeFlag_->setChecked(true);
        applyMode();
        okButton_->setFocus(Qt::OtherFocusReason);
        return;
    }

    // The record is stored in the form the constructor parses; in view mode with no new entry this
    // writes back the record unchanged.
    if (fixed) {
        SettingsStore::storeText(recordName(*fixed),
                                 labelByTag(fixed->level)->text() + u';' + labelByTag(fixed->level + 3)->text());
    }
    modeFlag_->setChecked(false);
    accept();
}

// The labels are reset before the store, so the view shows empty records even where writing to the
// store fails.
void HallOfFameDialog::resetRecords()
{
    for (const FixedLevel& fixed : fixedLevels) {
        labelByTag(fixed.level)->setText(emptyTime);
        labelByTag(fixed.level + 3)->setText(emptyName);
    }
    for (const FixedLevel& fixed : fixedLevels)
        SettingsStore::storeText(recordName(fixed), emptyRecord);
    describeRecords();
}

// Closing or Escape clears the flag and stores nothing, so a name typed in record entry is
// dropped.
void HallOfFameDialog::reject()
{
    modeFlag_->setChecked(false);
    QDialog::reject();
}

void showHallOfFame(bool recordMode, Level level, const QString& clockText, QAction* modeFlag, QWidget* mainWindow)
{
    // Record entry always opens with the flag off, whatever an earlier closing left.
    modeFlag->setChecked(!recordMode);
    HallOfFameDialog dialog(level, clockText, modeFlag, mainWindow);
    dialog.exec();
}
