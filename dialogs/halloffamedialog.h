// The hall of fame: the best time of each fixed level with its holder, the
// entry of a new holder's name, and the reset of all three records.
#pragma once

#include "rules/cellcode.h"
#include "settings/besttime.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

enum class HallOfFameMode { View, RecordEntry };

class HallOfFameDialog : public QDialog {
    Q_OBJECT

public:
    // Shows records in mode. level is the level being played: a new record
    // goes into its row, in the time of clockText. Placed over mainWindow.
    HallOfFameDialog(HallOfFameMode mode, Level level, const QString& clockText, const BestTimes& records,
                     QWidget* mainWindow = nullptr);

    HallOfFameMode mode() const { return mode_; }
    // The records as the dialog shows them.
    const BestTimes& records() const { return records_; }
    // What 确定 closed the dialog with: the played level's record as shown,
    // for the store. Nothing at the custom level, before 确定, and after a
    // closing other than by 确定 (Esc, the window manager), unless a new
    // record had been entered and shown: that one is never lost.
    std::optional<BestTime> confirmedRecord() const;

    void confirm();
    void resetRecords();

    // Every closing ends here (确定, Esc, the window manager's close); once
    // the new record shows, any closing keeps it as 确定 would.
    void done(int result) override;

protected:
    // The main window closing closes the dialog first.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Emitted whenever the mode changes; the menu item's mark shows view mode.
    void modeChanged(HallOfFameMode mode);
    // Every record is nobody's now.
    void recordsReset();

private:
    void describeMode();
    void setMode(HallOfFameMode mode);
    void showRecords();
    void showHolder(QLabel* label, const QString& holder);

    HallOfFameMode mode_;
    Level level_;
    QString clockText_;
    BestTimes records_;
    bool confirmed_ = false;
    bool recordShown_ = false;
    QWidget* mainWindow_;
    QList<QWidget*> viewControls_;
    std::array<QLabel*, 3> timeLabels_{};
    std::array<QLabel*, 3> holderLabels_{};
    QLabel* prompt_;
    QLineEdit* nameBox_;
    QPushButton* okButton_;
};

// The hall of fame over mainWindow with the stored records (nobody's stored
// first for a level without one) that stores every record on a reset and the
// played level's record on 确定. Not shown yet.
std::unique_ptr<HallOfFameDialog> storedHallOfFame(HallOfFameMode mode, Level level, const QString& clockText,
                                                   QWidget* mainWindow);

// Opens the stored hall of fame modally; returns when it is closed.
// viewModeMark is told whether view mode shows: at once, on each change,
// and false at the close.
void showHallOfFame(HallOfFameMode mode, Level level, const QString& clockText, QWidget* mainWindow,
                    const std::function<void(bool viewMode)>& viewModeMark = {});
