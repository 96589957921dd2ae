// The main window: menus, the strip with the mine counter, the face and the
// clock, and the field. It is the game's view and turns menu commands,
// mouse events and the field's keys into the game's operations.
#pragma once

#include "rules/game.h"
#include "rules/gameview.h"
#include "ui/fieldkeyboard.h"
#include "ui/fieldmouse.h"
#include "ui/tilesheet.h"

#include <QMainWindow>

#include <memory>

class BoardCanvas;
class CounterLabel;
class FaceButton;
class GameClock;
class HeaderPanel;
class QAction;
class QActionGroup;
class QMenu;
class QTimer;
class WrappingMenuBar;

class MainWindow : public QMainWindow, public GameView {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    Game& game() { return game_; }
    FieldMouse& mouse() { return mouse_; }

    // GameView: the field.
    void drawCell(int column, int row, CellPicture picture) override;
    void clearBoard() override;
    void holdRedraw(bool held) override;
    void setBoardEnabled(bool enabled) override;
    void layoutForField(int columns, int rows) override;

    // GameView: the counter, the clock and the face.
    void showMineCounter(const std::string& text) override;
    void showClock(const std::string& text) override;
    void runClock(bool running) override;
    void showFace(Face face) override;

    // GameView: the end of a game: its message, then, for a new best time,
    // the hall of fame asking for the winner's name.
    void endGame(const GameEnd& end) override;

    void showCustomDialog();
    // Makes the exploded mine ready for drawing and shows the smiling face.
    void loadPictures();

    // Its check mark shows the hall of fame open in view mode.
    QAction* hallOfFameAction() const { return hallOfFameAction_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createMenus();
    void createControls();
    void restoreSettings();
    void saveSettings();
    void centreOnScreen();
    void chooseCustomField();
    void showHelp();
    void showAbout();
    void showHallOfFame(bool recordMode, const QString& clockText);
    // The menu's check marks as the session has the level and the options.
    void showLevelChecks();
    void showOptionChecks();
    void toggleOption(bool GameOptions::*option);
    QAction* levelAction(Level level) const;

    TileSheet tiles_;
    Game game_;
    FieldMouse mouse_;
    std::unique_ptr<FieldKeyboard> keyboard_;

    WrappingMenuBar* menuBar_ = nullptr;
    HeaderPanel* headerPanel_ = nullptr;
    CounterLabel* mineCounter_ = nullptr;
    CounterLabel* clockLabel_ = nullptr;
    FaceButton* faceButton_ = nullptr;
    BoardCanvas* boardCanvas_ = nullptr;
    GameClock* gameClock_ = nullptr;
    QTimer* trimTimer_ = nullptr;

    QAction* newGameAction_ = nullptr;
    QAction* hallOfFameAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QAction* beginnerAction_ = nullptr;
    QAction* intermediateAction_ = nullptr;
    QAction* expertAction_ = nullptr;
    QAction* customAction_ = nullptr;
    QActionGroup* levelGroup_ = nullptr;
    QAction* marksAction_ = nullptr;
    QAction* judgeFlagsAction_ = nullptr;
    QAction* helpAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
};
