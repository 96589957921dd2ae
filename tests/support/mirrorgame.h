// The rules run beside the real program. The program's pseudo-random
// sequence starts afresh with every run, so the same operations in the same
// order give the same field here: the test knows where the mines lie and
// what every cell must show.
#pragma once

#include "rules/game.h"
#include "tests/support/recordingview.h"

#include <QList>
#include <QPoint>

#include <functional>
#include <optional>
#include <string>

class MirrorGame {
public:
    enum class Outcome { Playing, Won, Lost };

    // Started as the program starts: at a fixed level, with its options.
    explicit MirrorGame(Level level = Levels::Intermediate, bool marks = false, bool judgeFlags = true);
    MirrorGame(const MirrorGame&) = delete;
    MirrorGame& operator=(const MirrorGame&) = delete;

    Game& game() { return game_; }
    const GameSession& session() const { return game_.session(); }
    // A game ends with the field disabled and its message shown.
    Outcome outcome() const;
    bool isBoardEnabled() const { return view_.boardEnabled; }

    using CellTest = std::function<bool(CellCode)>;
    static bool isCoveredSafe(CellCode code) { return code == Cell::Covered; }
    static bool isCoveredMine(CellCode code) { return code == Cell::Mine; }

    // The cells (column, row) whose code passes the test, row by row.
    QList<QPoint> cellsWhere(const CellTest& test) const;
    // The neighbours of a cell whose code passes the test, in ring order.
    QList<QPoint> neighboursWhere(QPoint cell, const CellTest& test) const;
    // The first uncovered number whose mines are all covered and unmarked,
    // with a covered safe cell beside it: flag its mines and a chord on it
    // opens something.
    std::optional<QPoint> numberToChord() const;

    bool isMarksEnabled() const { return game_.session().options.marks; }
    void setMarksEnabled(bool enabled) { game_.setOptions({isJudgeFlagsEnabled(), enabled}); }
    bool isJudgeFlagsEnabled() const { return game_.session().options.judgeFlags; }
    void setJudgeFlagsEnabled(bool enabled) { game_.setOptions({enabled, isMarksEnabled()}); }

    // Counters of what the program must have shown: message boxes (with the
    // last one's title) and record-entry openings of the hall of fame.
    int messageCount() const { return int(view_.messageCount); }
    const std::string& lastMessageTitle() const { return view_.lastMessage.title; }
    int recordEntries() const { return int(view_.recordEntries); }

private:
    // The store is fresh: no best time yet, so every fixed-level win is a record.
    RecordingView view_;
    Game game_;
};
