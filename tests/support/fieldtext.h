// Fields planted from a text picture, and games read back as text, for the
// tests and the benchmarks. One character a cell, rows top to bottom:
//   .  covered safe cell (0)         *  covered mine (9)
//   f  flag on a safe cell (21)      F  flag on a mine (20)
//   q  question mark on safe (31)    Q  question mark on a mine (30)
//   p  pressed safe cell (41)        P  pressed mine (40)
//   0 to 8  uncovered with that count (10 to 18)
//   o  uncovered, its count worked out from the mines around it
//   X  the exploded mine (100)
#pragma once

#include "rules/cellcode.h"

#include <QStringList>

class Game;
class GameView;
class RecordingView;

// The field of the text, laid out through the view (a new game), then its
// cells set: the mines are those of the text; openedCount, correctFlags and
// the mine counter (mines minus flags) follow from it, and every cell that
// is not plainly covered is drawn through the view. With no uncovered cell
// the first uncovering still places mines of its own.
void plantField(Game& game, GameView& view, const QStringList& rows, Level level = Levels::Custom);

// plantField on a recording view attached to the game, with the clock
// started at "1" as a left press starts it, and the view's log empty.
void layOutField(Game& game, RecordingView& view, const QStringList& rows, Level level = Levels::Custom);

// The board in the characters above ('o' never appears: counts are digits).
QStringList boardText(const Game& game);

// What the canvas shows, one character a cell:
//   #  covered (the background or tile 9)   0 to 8  uncovered tiles
//   F  flag   x  crossed-out mine   *  mine   ?  question mark   !  exploded mine
QStringList pictureText(const Game& game, const RecordingView& view);

// The recorded calls described one a line; drawLog keeps only the drawing of cells.
QStringList callLog(const RecordingView& view);
QStringList drawLog(const RecordingView& view);

// Counts of cells by code on the current board.
int countCells(const Game& game, CellCode code);
int countMineCells(const Game& game);

// The calls that choose a field and end a game, in short: "checks 10" and
// "layout 9x8/10" (the level and field watched at the time), "message <text>",
// "hall of fame 1".
QStringList levelCalls(const RecordingView& view);
