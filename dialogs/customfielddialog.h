// The dialog in which the player enters a field of their own: rows, columns
// and mines, checked in a fixed order with a message for each fault.
#pragma once

#include "rules/game.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class CustomFieldDialog : public QDialog {
    Q_OBJECT

public:
    // Filled from the session's current field and placed over mainWindow.
    CustomFieldDialog(Game& game, QWidget* mainWindow = nullptr);

    // Checks the entries; on success the game takes the field as its custom
    // level, and the dialog closes. Else a message and it stays.
    void tryAccept();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectForCorrection(QLineEdit* box);

    Game& game_;
    QLineEdit* rowsBox_;
    QLineEdit* columnsBox_;
    QLineEdit* minesBox_;
    QPushButton* okButton_;
};
