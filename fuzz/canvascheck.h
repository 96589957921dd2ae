// The main window as fuzz_canvas plays it, and the check of its field
// canvas against the rules' board.
#pragma once

#include "tests/support/mirrorgame.h"
#include "ui/mainwindow.h"

class BoardCanvas;

// The main window with the hall of fame and the store's best times left
// out of a game's end: the one opens a modal dialog, the other reads the
// disk. It notes how the game ended from the message box, as a player sees it.
class FuzzWindow : public MainWindow {
public:
    using Outcome = MirrorGame::Outcome;

    // Its message boxes are caught, not shown.
    FuzzWindow();
    ~FuzzWindow() override;
    FuzzWindow(const FuzzWindow&) = delete;
    FuzzWindow& operator=(const FuzzWindow&) = delete;

    void clearBoard() override;
    void endGame(const GameEnd& end) override;

    Outcome outcome = Outcome::Playing;
};

namespace CanvasCheck {

// Aborts with the board unless every cell of the canvas's retained image
// shows the picture for its code: the pressed look where the left button
// holds a covered cell down, the end of a game's pictures once it is over.
void cells(FuzzWindow& window, const BoardCanvas& canvas);
// Aborts unless a paint of the canvas shows its retained image inside the edge.
void paint(FuzzWindow& window, BoardCanvas& canvas);

[[noreturn]] void fail(FuzzWindow& window, const char* what, int column = 0, int row = 0);

} // namespace CanvasCheck
