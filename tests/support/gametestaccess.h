// States that no operation of the game makes, for tests and fuzzers that
// play any field at all: a level the menus never choose, a size beyond
// every limit.
#pragma once

#include "rules/game.h"

struct GameTestAccess {
    // The field laid out with a new game, as selectCustomField lays one out.
    static void selectAnyField(Game& game, Level level, FieldSize size)
    {
        game.session_.level = level;
        game.session_.columns = size.columns;
        game.session_.rows = size.rows;
        game.session_.mines = size.mines;
        game.layOutAndStart();
    }
};
