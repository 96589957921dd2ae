// The recording GameView.
#include "tests/support/recordingview.h"

#include "rules/fieldsize.h"
#include "rules/game.h"

#include <algorithm>

// With nullptr both links are dropped, so drawCell stops checking the field and layoutForField
// records only the size.
void RecordingView::attach(Game* game)
{
    game_ = game;
    session_ = game ? &game->session() : nullptr;
}

// The canvas repaints a change at once, or once when a hold ends.
void RecordingView::changed()
{
    // While held, changes only set pending_; holdRedraw(false) turns any number of them into one
    // repaint.
    if (suspended)
        pending_ = true;
    else
        ++repaints;
}

void RecordingView::drawCell(int column, int row, CellPicture picture)
{
    record({Kind::DrawCell, column, row, picture, {}, {}});
    // Only the first fault is kept; drawsOutsideField still counts every draw outside the field.
    if (game_ && !game_->session().inField(column, row)) {
        ++drawsOutsideField;
        if (fault_.empty())
            fault_ = "drawCell outside the field at (" + std::to_string(column) + ", " + std::to_string(row) + ")";
    }
    if (fault_.empty() && picture > CellPictures::ExplodedMine)
        fault_ = "drawCell with picture " + std::to_string(picture);
    // Question marks and exploded mines are stored as 100 and 101, outside the tile indices, so
    // pictureMatches can tell them from tiles.
    if (picture == CellPictures::QuestionMark)
        setPicture(column, row, QuestionMarkPicture);
    else if (picture == CellPictures::ExplodedMine)
        setPicture(column, row, ExplodedMinePicture);
    else
        setPicture(column, row, picture);
    changed();
}

void RecordingView::clearBoard()
{
    record({Kind::ClearBoard});
    std::fill(grid_.begin(), grid_.end(), BackgroundPicture);
    farPictures_.clear();
    changed();
}

void RecordingView::holdRedraw(bool held)
{
    record({Kind::HoldRedraw, 0, 0, held, {}, {}});
    // Ending a hold counts a repaint only if something changed during it; e.g. suspend, three
    // draws, resume gives one repaint, and suspend then resume gives none.
    if (!held && suspended && pending_)
        ++repaints;
    if (!held)
        pending_ = false;
    suspended = held;
}

void RecordingView::setBoardEnabled(bool enabled)
{
    record({Kind::SetBoardEnabled, 0, 0, enabled, {}, {}});
    boardEnabled = enabled;
}

void RecordingView::layoutForField(int columns, int rows)
{
    // Without a session only the size is recorded; with one, the mines and the level as well, and
    // checkedLevel follows the level.
    if (!session_) {
        record({Kind::LayoutForField, columns, rows, 0, {}, {}});
        return;
    }
    record({Kind::LayoutForField, columns, rows, session_->mines, std::to_string(session_->level), {}});
    checkedLevel = session_->level;
}

void RecordingView::showMineCounter(const std::string& text)
{
    record({Kind::MineCounter, 0, 0, 0, text, {}});
    counterText = text;
}

void RecordingView::showClock(const std::string& text)
{
    record({Kind::Clock, 0, 0, 0, text, {}});
    clock = text;
}

void RecordingView::runClock(bool running)
{
    record({Kind::RunClock, 0, 0, running, {}, {}});
    clockRunning = running;
}

void RecordingView::showFace(Face shown)
{
    record({Kind::Face, 0, 0, int(shown), {}, {}});
    face = shown;
}

void RecordingView::endGame(const GameEnd& end)
{
    record({Kind::EndGame, 0, 0, int(end.style), end.message, end.title});
    lastEnd = end;
    // shownWhileSuspended notes whether the canvas was still held back when the box opened, which
    // checkEnding reports.
    lastMessage = {end.message, end.style, end.title, suspended};
    ++messageCount;
    if (keepLog)
        messages.push_back(lastMessage);

    // Only fixed levels keep records: the hall of fame opens when the end may be a record and its
    // seconds beat the stored time, or what missingRecord reads as when the level has no entry.
    const auto fixed = fixedLevel(end.level);
    if (!end.mayBeRecord || !fixed)
        return;
    const auto found = bestTimeRecords.find(std::string(fixed->recordName));
    if (!isNewBestTime(recordSeconds(found == bestTimeRecords.end() ? missingRecord : found->second), end.seconds))
        return;
    record({Kind::HallOfFame, 0, 0, 1, {}, {}});
    ++recordEntries;
    if (keepLog)
        hallOfFameCalls.push_back(true);
}

void RecordingView::setPicture(int column, int row, int picture)
{
    // Cells up to gridSide use the flat grid, any others the map; picture() reads the same way and
    // gives the background for a far cell never set.
    if (column >= 1 && column <= gridSide && row >= 1 && row <= gridSide)
        grid_[std::size_t((row - 1) * gridSide + (column - 1))] = picture;
    else
        farPictures_[{column, row}] = picture;
}

int RecordingView::picture(int column, int row) const
{
    if (column >= 1 && column <= gridSide && row >= 1 && row <= gridSide)
        return grid_[std::size_t((row - 1) * gridSide + (column - 1))];
    const auto found = farPictures_.find({column, row});
    return found == farPictures_.end() ? BackgroundPicture : found->second;
}

void RecordingView::clearLog()
{
    calls_.clear();
    messages.clear();
    hallOfFameCalls.clear();
}

// LayoutForField is described without its values, EndGame as title|style|message, and a kind
// outside the switch as "?".
std::string RecordingView::describe(const Call& call)
{
    const std::string cell = std::to_string(call.column) + "," + std::to_string(call.row);
    switch (call.kind) {
    case Kind::DrawCell:
        if (call.value == CellPictures::QuestionMark)
            return "questionMark " + cell;
        if (call.value == CellPictures::ExplodedMine)
            return "explodedMine " + cell;
        return "drawTile " + cell + " " + std::to_string(call.value);
    case Kind::ClearBoard: return "clearBoard";
    case Kind::HoldRedraw: return call.value ? "suspend" : "resume";
    case Kind::SetBoardEnabled: return "boardEnabled " + std::to_string(call.value);
    case Kind::LayoutForField: return "layoutForField";
    case Kind::MineCounter: return "counter " + call.text;
    case Kind::Clock: return "clock " + call.text;
    case Kind::RunClock: return call.value ? "startClock" : "stopClock";
    case Kind::Face: return call.value == int(Face::Surprised) ? "face surprised" : "face smile";
    case Kind::EndGame: return "message " + call.title + "|" + std::to_string(call.value) + "|" + call.text;
    case Kind::HallOfFame: return "hallOfFame " + std::to_string(call.value);
    }
    return "?";
}
