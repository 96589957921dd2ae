// What the program restores from the settings store when its window has been
// created, and what it stores when the window goes away.
#pragma once

#include "rules/game.h"
#include "rules/gamesession.h"


// Selects the stored level (intermediate on a first run, or when a stored
// custom field is not playable) and sets the stored options; a first run
// keeps the game's default options.
void restoreSettings(Game& game);

// Stores the custom size (custom level only), the level and the options in one save.
void saveSettings(const GameSession& session);
