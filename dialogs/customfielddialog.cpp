// The custom field dialog.
#include "dialogs/customfielddialog.h"

#include "dialogs/dialogplacement.h"
#include "dialogs/messagebox.h"
#include "rules/fieldsize.h"
#include "rules/numbertext.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The fixed size leaves room for the three rows, whose last box ends at 94 pixels down, and the
// buttons column, which ends at 216 across.
constexpr QSize clientSize(227, 107);

const QString title = QStringLiteral("Tolvy扫雷自定义雷区");
const QString messageTitle = QStringLiteral("提示！");

// Gives an empty string for Fault::None; tryAccept returns before asking for a message in that
// case.
QString messageFor(FieldLimits::Fault fault)
{
    switch (fault) {
    case FieldLimits::Fault::SideTooSmall: return QStringLiteral("‘行数’与‘列数’不能小于8！！！");
    case FieldLimits::Fault::SideTooLarge: return QStringLiteral("‘行数’不能大于16且‘列数’不能大于30！！！");
    case FieldLimits::Fault::NoMines: return QStringLiteral("你真逗！没有地雷你也挖地！哈！哈！哈！");
    case FieldLimits::Fault::TooManyMines: return QStringLiteral("你真行！这么多的地雷我放都有没地方放！哈！哈！哈！");
    case FieldLimits::Fault::None: break;
    }
    return {};
}

// The text becomes a double, so fractions and out-of-range values reach FieldLimits::check whole;
// nothing is cut to an integer before the check passes.
double numberIn(const QLineEdit* box)
{
    return textToNumber(box->text().toStdString());
}

// Both the main Return key and the keypad's Enter count.
bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

CustomFieldDialog::CustomFieldDialog(Game& game, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                  | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      game_(game)
{
    // The boxes open on the current game's rows, columns and mines.
    const GameSession& session = game.session();
    setWindowTitle(title);
    setFixedSize(clientSize);
    QFont smaller = font();
    smaller.setPixelSize(12);
    setFont(smaller);

    struct Row {
        const char16_t* label;
        const char16_t* labelName;
        const char16_t* boxName;
        const char16_t* accessibleName;
        int top;
        int value;
    };
    // Rows stand 32 pixels apart; the order here fixes which of boxes[0..2] becomes rowsBox_,
    // columnsBox_ and minesBox_.
    const Row rows[] = {
        {u"行数 ：", u"rowsCaption", u"rowsBox", u"行数", 8, session.rows},
        {u"列数 ：", u"columnsCaption", u"columnsBox", u"列数", 40, session.columns},
        {u"雷数 ：", u"minesCaption", u"minesBox", u"雷数", 72, session.mines},
    };
    QLineEdit* boxes[3];
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromUtf16(rows[i].label), this);
        label->setObjectName(QString::fromUtf16(rows[i].labelName));
        label->setGeometry(12, rows[i].top, 50, 24);
        boxes[i] = new QLineEdit(QString::number(rows[i].value), this);
        boxes[i]->setObjectName(QString::fromUtf16(rows[i].boxName));
        boxes[i]->setAccessibleName(QString::fromUtf16(rows[i].accessibleName));
        boxes[i]->setGeometry(64, rows[i].top + 2, 64, 20);
        // Each box sends its keys through eventFilter, which turns Enter into a step to the next
        // box.
        boxes[i]->installEventFilter(this);
    }
    rowsBox_ = boxes[0];
    columnsBox_ = boxes[1];
    minesBox_ = boxes[2];

    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(144, 8, 72, 24);
    auto* cancelButton = new QPushButton(QStringLiteral("取消"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(144, 48, 72, 24);
    // Enter walks through the boxes instead of pressing a default button.
    for (QPushButton* button : {okButton_, cancelButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // With no default button, Enter on the focused OK button reaches tryAccept only through this
    // filter.
    okButton_->installEventFilter(this);
    connect(okButton_, &QPushButton::clicked, this, &CustomFieldDialog::tryAccept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Selecting the preset value lets the first keystroke replace it.
    rowsBox_->selectAll();
    placeOverMainWindow(*this, mainWindow, outerWidth(*this));
}

// Enter moves rows to columns to mines to OK, and on OK tries to accept; returning true keeps the
// key from the box or button and from QDialog's own Enter handling. Other events go on to
// QDialog::eventFilter unchanged.
bool CustomFieldDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (!isEnter(event))
        return QDialog::eventFilter(watched, event);
    if (watched == rowsBox_ || watched == columnsBox_) {
        QLineEdit* next = watched == rowsBox_ ? columnsBox_ : minesBox_;
        next->setFocus(Qt::TabFocusReason);
        next->selectAll();
    } else if (watched == minesBox_) {
        okButton_->setFocus(Qt::TabFocusReason);
    } else if (watched == okButton_) {
        tryAccept();
    }
    return true;
}

void CustomFieldDialog::selectForCorrection(QLineEdit* box)
{
    box->selectAll();
    box->setFocus(Qt::OtherFocusReason);
}

// On a fault the dialog stays open with a message and a selected box for correction; only input
// that passes every limit changes the game and closes the dialog. NoMines leaves the selection
// where it was.
void CustomFieldDialog::tryAccept()
{
    const double rows = numberIn(rowsBox_);
    const double columns = numberIn(columnsBox_);
    const double mines = numberIn(minesBox_);

    // The check takes columns before rows, the reverse of the boxes' order on screen.
    const FieldLimits::Check check = FieldLimits::check(columns, rows, mines);
    if (check.fault != FieldLimits::Fault::None) {
        // A side's box is selected before its message, the mines' box after.
        const bool side = check.fault == FieldLimits::Fault::SideTooSmall
            || check.fault == FieldLimits::Fault::SideTooLarge;
        if (side)
            selectForCorrection(check.inRows ? rowsBox_ : columnsBox_);
        showMessage(messageFor(check.fault), MessageStyle::Information, messageTitle);
        if (check.fault == FieldLimits::Fault::TooManyMines)
            selectForCorrection(minesBox_);
        return;
    }

    // Within the limits, so these conversions only cut off fractions.
    game_.selectCustomField({truncateToInt16(columns), truncateToInt16(rows), truncateToInt16(mines)});
    accept();
}
