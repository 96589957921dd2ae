// The game's pictures, decoded once from the built-in XPM data.
#pragma once

#include "rules/cellcode.h"

#include <QImage>

namespace Pictures {

// Each is decoded (the background composed) on first use and kept until
// the program ends.
const QImage& tileSheet();        // 208 x 16, thirteen tiles side by side
const QImage& boardBackground();  // 485 x 261, a 30 x 16 covered field on white (composed)
const QImage& explodedMine();     // 16 x 16
const QImage& faceSmile();        // 26 x 26
const QImage& faceSurprised();    // 26 x 26
const QImage& facePressed();      // 26 x 26

// A covered field as the canvas shows it: (1 + 16 columns) x (1 + 16 rows),
// white, with the raised tile at (1 + 16 i, 1 + 16 j); beyond 30 columns and
// 16 rows it is the expert field's part of boardBackground().
QImage coveredField(int columns, int rows);

/* 0 <= index < Tile::Count; a null image otherwise */
QImage tile(TileIndex index);

} // namespace Pictures
