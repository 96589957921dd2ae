// Decoding of the built-in pictures, and the covered field composed from them.
#include "pictures/pictures.h"

#include "pictures/palette.h"

#include <algorithm>
#include <cstring>

namespace Pictures {
namespace {

constexpr int TileSize = 16;

// RGB32 so that callers can compare and copy pixels without caring for palettes.
QImage decode(const char* path)
{
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
}

// Each picture is decoded once, when it is first asked for.
template <const char* Path>
const QImage& decodedOnce()
{
    static const QImage image = decode(Path);
    return image;
}

constexpr char tileSheetPath[] = ":/pictures/tilesheet.xpm";
constexpr char explodedMinePath[] = ":/pictures/explodedmine.xpm";
constexpr char faceSmilePath[] = ":/pictures/facesmile.xpm";
constexpr char faceSurprisedPath[] = ":/pictures/facesurprised.xpm";
constexpr char facePressedPath[] = ":/pictures/facepressed.xpm";

} // namespace

const QImage& tileSheet() { return decodedOnce<tileSheetPath>(); }

namespace {

// White, with the raised tile at (1 + 16 i, 1 + 16 j) for the given columns
// and rows, put together from the tile sheet rather than kept as a picture.
QImage composeCoveredField(int columns, int rows, QSize size)
{
    QImage field(size, QImage::Format_RGB32);
    field.fill(Palette::white);
    const QImage raised = tile(Tile::Covered);
    const qsizetype rowBytes = qsizetype(TileSize) * 4;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            for (int y = 0; y < TileSize; ++y)
                std::memcpy(field.scanLine(1 + TileSize * j + y) + (1 + TileSize * i) * 4, raised.constScanLine(y),
                            size_t(rowBytes));
        }
    }
    return field;
}

} // namespace

QImage coveredField(int columns, int rows)
{
    // Wider or taller fields than any level show the expert field's margin, then the panel.
    const QSize size(std::min(1 + TileSize * std::max(columns, 0), 485), std::min(1 + TileSize * std::max(rows, 0), 261));
    return composeCoveredField(std::clamp(columns, 0, 30), std::clamp(rows, 0, 16), size);
}

const QImage& boardBackground()
{
    static const QImage image = composeCoveredField(30, 16, QSize(485, 261));
    return image;
}

const QImage& explodedMine() { return decodedOnce<explodedMinePath>(); }
const QImage& faceSmile() { return decodedOnce<faceSmilePath>(); }
const QImage& faceSurprised() { return decodedOnce<faceSurprisedPath>(); }
const QImage& facePressed() { return decodedOnce<facePressedPath>(); }

QImage tile(TileIndex index)
{
    if (index < 0 || index >= Tile::Count)
        return QImage();
    return tileSheet().copy(index * TileSize, 0, TileSize, TileSize);
}

} // namespace Pictures
