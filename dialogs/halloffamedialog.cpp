// The hall of fame dialog and its two modes.
#include "dialogs/halloffamedialog.h"

#include "dialogs/dialogplacement.h"
#include "dialogs/messagebox.h"
#include "rules/fieldsize.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace {

// Both modes share this client size; setMode later changes only the width, to viewWidth or
// recordEntryWidth, and the height of 118 stays.
constexpr QSize clientSize(251, 118);
constexpr int viewWidth = 252;
constexpr int recordEntryWidth = 179;
// The 确定 button's top stays at 80 in both modes and only its left moves. At 160, its 64-pixel
// width ends at 224, inside the 252-wide view. At 56, it ends at 120, inside the 179-wide record
// entry.
constexpr int okTop = 80;
constexpr int viewOkLeft = 160;
constexpr int recordEntryOkLeft = 56;

const QString title = QStringLiteral("Tolvy扫雷英雄榜");
const QString noNameMessage = QStringLiteral("你还没有输入你的尊姓大名");
const QString plainMessageTitle = QStringLiteral("信息：");

// Each fixed level's row: its caption and the first word of its labels' names.
struct Row {
    const char16_t* caption;
    const char* role;
};
// Rows are indexed like records_ and fixedLevels: showRecords pairs rows[i]'s labels with
// records_[i] and fixedLevels[i] by position.
constexpr std::array<Row, 3> rows{{
    {u"初级：", "beginner"},
    {u"中级：", "intermediate"},
    {u"高级：", "expert"},
}};

QString levelName(const FixedLevel& fixed)
{
    // Taken with its size, so recordName needn't end in a null character.
    return QString::fromUtf8(fixed.recordName.data(), qsizetype(fixed.recordName.size()));
}

QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    return label;
}

// Keeps the name box on one line whichever way a line break comes in
// (typed, pasted, set), as the record will be stored.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    // Always Acceptable once input is rewritten to its one-line form. When that changes the
    // length, the caret goes to the length of the one-line form of the text before it, clamped
    // first into the input, so it stays after the same characters.
    State validate(QString& input, int& position) const override
    {
        const QString line = oneLineName(input);
        if (line.size() != input.size()) {
            const qsizetype before = std::clamp(qsizetype(position), qsizetype(0), input.size());
            position = int(oneLineName(input.first(before)).size());
        }
        input = line;
        return Acceptable;
    }
};

} // namespace

HallOfFameDialog::HallOfFameDialog(HallOfFameMode mode, Level level, const QString& clockText,
                                   const BestTimes& records, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                  | Qt::WindowTitleHint),
      mode_(mode),
      level_(level),
      clockText_(clockText),
      records_(records),
      mainWindow_(mainWindow)
{
    setWindowTitle(title);
    setFixedSize(clientSize);
    // Children made below inherit this 12-pixel font.
    QFont smaller = font();
    smaller.setPixelSize(12);
    setFont(smaller);

    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are 16 pixels apart, starting at 16: tops 16, 32 and 48 for the three levels.
        const int top = 16 + int(i) * 16;
        const QString role = QLatin1String(rows[i].role);
        // Captions, time labels and holder labels all join viewControls_, which setMode shows only
        // in view mode; timeLabels_ and holderLabels_ keep the latter two by row for showRecords.
        viewControls_ << makeLabel(this, role + QStringLiteral("Caption"), QString::fromUtf16(rows[i].caption),
                                   QRect(24, top, 40, 16));
        timeLabels_[i] = makeLabel(this, role + QStringLiteral("Time"), QString(), QRect(64, top, 84, 16));
        holderLabels_[i] = makeLabel(this, role + QStringLiteral("Holder"), QString(), QRect(168, top, 72, 16));
        viewControls_ << timeLabels_[i] << holderLabels_[i];
    }
    // The prompt and name box lie over the record rows; setMode shows only one of the two sets at
    // a time.
    prompt_ = makeLabel(this, QStringLiteral("recordPrompt"), QString(), QRect(40, 8, 96, 32));

    nameBox_ = new QLineEdit(this);
    nameBox_->setObjectName(QStringLiteral("nameBox"));
    nameBox_->setAccessibleName(QStringLiteral("姓名"));
    nameBox_->setGeometry(40, 48, 96, 20);
    nameBox_->setValidator(new OneLineValidator(nameBox_));

    auto* resetButton = new QPushButton(QStringLiteral("重新计分（&R）"), this);
    resetButton->setObjectName(QStringLiteral("resetButton"));
    resetButton->setGeometry(24, okTop, 104, 20);
    // Not auto-default, so focus on the reset button does not make it take Enter.
    resetButton->setAutoDefault(false);
    viewControls_ << resetButton;
    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(viewOkLeft, okTop, 64, 20);
    // Enter, in the name box too, means 确定 and never the reset.
    okButton_->setDefault(true);
    connect(resetButton, &QPushButton::clicked, this, &HallOfFameDialog::resetRecords);
    connect(okButton_, &QPushButton::clicked, this, &HallOfFameDialog::confirm);

    showRecords();
    // Only a fixed level gets a prompt naming it and the focus in the name box; at any other level
    // the prompt stays empty.
    if (const std::optional<FixedLevel> fixed = fixedLevel(level)) {
        prompt_->setText(QStringLiteral("已破%1记录，\n请留尊姓大名。").arg(levelName(*fixed)));
        // A screen reader starts at the name box: it says why a name is asked.
        nameBox_->setAccessibleDescription(prompt_->text().remove(u'\n'));
        nameBox_->setFocus(Qt::OtherFocusReason);
    }

    // The constructor's call emits nothing, as mode_ already equals mode, but it still places the
    // dialog and shows the mode's controls.
    setMode(mode);
    if (mainWindow_)
        mainWindow_->installEventFilter(this);
}

// Rewrites all three rows from records_ and builds one spoken line per level: level name, time and
// holder. The holder comes from the accessible name showHolder just set, so an elided name is read
// whole.
void HallOfFameDialog::showRecords()
{
    QStringList spoken;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        timeLabels_[i]->setText(records_[i].time);
        showHolder(holderLabels_[i], records_[i].holder);
        spoken << QStringLiteral("%1 %2 %3").arg(levelName(fixedLevels[i]), records_[i].time,
                                                 holderLabels_[i]->accessibleName());
    }
    // A screen reader reads the records as the dialog opens in view mode,
    // and with the 确定 button, where the view mode starts after a name.
    okButton_->setAccessibleDescription(spoken.join(QStringLiteral("，")));
    describeMode();
}

// A name too wide for its label ends in "…"; the whole name stays in the
// tooltip and, for a screen reader, in the accessible name.
void HallOfFameDialog::showHolder(QLabel* label, const QString& holder)
{
    // Made one line first, as the name box does with typed names, so a holder with a line break
    // still fits its row.
    const QString line = oneLineName(holder);
    const QString shown = label->fontMetrics().elidedText(line, Qt::ElideRight, label->contentsRect().width());
    label->setText(shown);
    // The tooltip is cleared when nothing was cut, so only an elided name has one.
    label->setToolTip(shown == line ? QString() : line);
    label->setAccessibleName(line);
}

void HallOfFameDialog::describeMode()
{
    // In record entry the dialog has no description; the records are spoken once view mode shows
    // them.
    setAccessibleDescription(mode_ == HallOfFameMode::View ? okButton_->accessibleDescription() : QString());
}

void HallOfFameDialog::setMode(HallOfFameMode mode)
{
    // Compared before mode_ is overwritten.
    const bool changed = mode != mode_;
    mode_ = mode;
    // Placed with the width it has now, before the mode sets its own.
    placeOverMainWindow(*this, mainWindow_, outerWidth(*this));
    const bool viewMode = mode == HallOfFameMode::View;
    okButton_->move(viewMode ? viewOkLeft : recordEntryOkLeft, okTop);
    setFixedWidth(viewMode ? viewWidth : recordEntryWidth);
    for (QWidget* control : std::as_const(viewControls_))
        control->setVisible(viewMode);
    prompt_->setVisible(!viewMode);
    nameBox_->setVisible(!viewMode);
    describeMode();
    // In view mode, focus moves to 确定 when nothing has it, the now hidden name box had it, or the
    // focused control is hidden.
    if (viewMode && (!focusWidget() || focusWidget() == nameBox_ || !focusWidget()->isVisible()))
        okButton_->setFocus(Qt::OtherFocusReason);
    if (changed)
        emit modeChanged(mode);
}

std::optional<BestTime> HallOfFameDialog::confirmedRecord() const
{
    const std::optional<std::size_t> row = fixedLevelIndex(level_);
    // Nothing before a 确定 in view mode, or a closing that done() counts as one, and nothing at a
    // level with no row.
    if (!confirmed_ || !row)
        return std::nullopt;
    return records_[*row];
}

void HallOfFameDialog::confirm()
{
    // 确定 acts in two steps. In record entry it writes the row and switches to view mode, leaving
    // the dialog open; only a 确定 in view mode accepts.
    if (mode_ == HallOfFameMode::RecordEntry) {
        // An empty name keeps record entry open with a message and writes nothing.
        if (nameBox_->text().isEmpty()) {
            showMessage(noNameMessage, MessageStyle::Plain, plainMessageTitle);
            return;
        }
        if (const std::optional<std::size_t> row = fixedLevelIndex(level_)) {
            records_[*row] = BestTime::won(clockText_, nameBox_->text());
            showRecords();
            // From here on, done() counts any closing as accepted.
            recordShown_ = true;
        }
        setMode(HallOfFameMode::View);
        okButton_->setFocus(Qt::OtherFocusReason);
        return;
    }
    confirmed_ = true;
    accept();
}

void HallOfFameDialog::done(int result)
{
    // A rejection (Esc, the window manager's close) after a record was shown becomes Accepted with
    // confirmed_ set. So accepted is emitted and confirmedRecord gives the new record.
    if (result != Accepted && recordShown_) {
        confirmed_ = true;
        result = Accepted;
    }
    QDialog::done(result);
}

bool HallOfFameDialog::eventFilter(QObject* watched, QEvent* event)
{
    // close() ends in done(), so a shown record is still kept. The check on visibility skips a
    // dialog already closed.
    if (watched == mainWindow_ && event->type() == QEvent::Close && isVisible())
        close();
    return QDialog::eventFilter(watched, event);
}

void HallOfFameDialog::resetRecords()
{
    // Only the dialog's copy changes here; a new record entered before is cleared too, so
    // confirmedRecord then gives nobody's record.
    records_.fill(BestTime::nobody());
    showRecords();
    emit recordsReset();
}

std::unique_ptr<HallOfFameDialog> storedHallOfFame(HallOfFameMode mode, Level level, const QString& clockText,
                                                   QWidget* mainWindow)
{
    auto dialog = std::make_unique<HallOfFameDialog>(mode, level, clockText, BestTimeStore::readCreatingMissing(),
                                                     mainWindow);
    // Each connection has the dialog as its context, so it ends with the dialog and the raw
    // pointer is never used after it.
    HallOfFameDialog* shown = dialog.get();
    QObject::connect(shown, &HallOfFameDialog::recordsReset, shown,
                     [shown] { BestTimeStore::storeAll(shown->records()); });
    // Only the played level's row is stored, and only when confirmedRecord gives one.
    QObject::connect(shown, &QDialog::accepted, shown, [shown, level] {
        if (const std::optional<BestTime> record = shown->confirmedRecord())
            BestTimeStore::store(level, *record);
    });
    return dialog;
}

void showHallOfFame(HallOfFameMode mode, Level level, const QString& clockText, QWidget* mainWindow,
                    const std::function<void(bool viewMode)>& viewModeMark)
{
    // An empty viewModeMark, the default, is simply not called.
    const auto mark = [&](bool viewMode) {
        if (viewModeMark)
            viewModeMark(viewMode);
    };
    // Record entry always opens with the mark off, whatever an earlier closing left.
    mark(mode == HallOfFameMode::View);
    {
        // The dialog lives in this block, so it is deleted before the final mark(false).
        const std::unique_ptr<HallOfFameDialog> dialog = storedHallOfFame(mode, level, clockText, mainWindow);
        // Captures mark by reference; that holds because the connection ends with the dialog at
        // the block's end.
        QObject::connect(dialog.get(), &HallOfFameDialog::modeChanged, dialog.get(),
                         [&](HallOfFameMode now) { mark(now == HallOfFameMode::View); });
        dialog->exec();
    }
    mark(false);
}
