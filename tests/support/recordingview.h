// The one GameView without a screen, for the tests, the fuzz targets and the
// soak: records every call in order and keeps what the window would show
// (each cell's picture, the counter and clock texts, the clock's state, the
// face, the canvas's enabled state, the repaints, the message boxes and the
// hall of fame's record entries), and notes the first misuse.
#pragma once

#include "rules/game.h"
#include "rules/gamesession.h"
#include "rules/gameview.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class Game;

class RecordingView : public GameView {
public:
    enum class Kind {
        DrawCell,
        ClearBoard,
        HoldRedraw,
        SetBoardEnabled,
        LayoutForField,
        MineCounter,
        Clock,
        RunClock,
        Face,
        EndGame,
        HallOfFame, // not a call of the rules: the window's answer to a new best time
    };

    struct Call {
        Kind kind;
        int column = 0;
        int row = 0;
        int value = 0;      // picture, a yes/no, the face, the mines of a layout, or the level of an end
        std::string text;   // counter, clock, message, or the level a watched layout shows checked
        std::string title;
    };

    struct Message {
        std::string text;
        MessageStyle style;
        std::string title;
        bool shownWhileSuspended; // the canvas still held back when the box opened
    };

    // Pictures of a cell besides the tile indices.
    static constexpr int BackgroundPicture = -1; // the canvas background after clearBoard
    static constexpr int QuestionMarkPicture = 100;
    static constexpr int ExplodedMinePicture = 101;

    // With a game attached, drawing outside the game's field is counted and
    // layouts record the field's size.
    void attach(Game* game);
    // Without a game of its own: the field whose size layoutForField records.
    void watch(const GameSession* session) { session_ = session; }

    void drawCell(int column, int row, CellPicture picture) override;
    void clearBoard() override;
    void holdRedraw(bool held) override;
    void setBoardEnabled(bool enabled) override;
    void layoutForField(int columns, int rows) override;
    void showMineCounter(const std::string& text) override;
    void showClock(const std::string& text) override;
    void runClock(bool running) override;
    void showFace(Face face) override;
    // Shows the message, then opens the hall of fame for a new best time as
    // the window does, against bestTimeRecords.
    void endGame(const GameEnd& end) override;

    // What the tests set: the stored best times by value name.
    std::map<std::string, std::string> bestTimeRecords;
    std::string missingRecord; // what a name not in bestTimeRecords reads as
    // Off: the calls and the messages are not kept (long runs), the rest is.
    bool keepLog = true;

    // What the window would show now.
    std::string counterText;
    std::string clock;
    bool clockRunning = false;
    bool boardEnabled = true;
    bool suspended = false;
    Face face = Face::Smile;
    int checkedLevel = 0;   // the level's check mark as the last layout showed it
    long repaints = 0;      // the canvas's repaints: one a change, or one a held stretch
    std::vector<Message> messages;
    std::vector<bool> hallOfFameCalls; // the record mode of each opening
    int drawsOutsideField = 0;
    // Every message box and record-entry opening of the hall of fame so far,
    // and the last message and end, whatever clearLog forgot.
    long messageCount = 0;
    long recordEntries = 0;
    Message lastMessage{{}, MessageStyle::Plain, {}, false};
    GameEnd lastEnd;

    // The first misuse seen (drawing outside the field, an unknown picture), or "".
    const std::string& fault() const { return fault_; }

    int picture(int column, int row) const;
    // Sets a cell's picture without recording a call (for laying out fixtures).
    void setPicture(int column, int row, int picture);

    const std::vector<Call>& calls() const { return calls_; }
    // Forgets the calls and the messages; what is shown stays.
    void clearLog();
    // One line per call, e.g. "drawTile 3,4 0", "counter -1", "message 祝贺|64|…".
    static std::string describe(const Call& call);

private:
    void record(Call call)
    {
        if (keepLog)
            calls_.push_back(std::move(call));
    }
    void changed();

    // Pictures of cells up to this column and row live in a flat grid (the
    // random player reads them thousands of times), any others in a map.
    static constexpr int gridSide = 160;

    Game* game_ = nullptr;
    const GameSession* session_ = nullptr;
    std::string fault_;
    bool pending_ = false;
    std::vector<Call> calls_;
    std::vector<int> grid_ = std::vector<int>(gridSide * gridSide, BackgroundPicture);
    std::map<std::pair<int, int>, int> farPictures_;
};

// A game and its recording view, attached.
struct RecordedGame {
    RecordedGame() { view.attach(&game); }
    RecordedGame(const RecordedGame&) = delete;
    RecordedGame& operator=(const RecordedGame&) = delete;

    RecordingView view;
    Game game{view};
};
