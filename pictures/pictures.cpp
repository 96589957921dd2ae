// Decoding of the built-in pictures.
#include "pictures.h"

#include "palette.h"

#include <QPainter>

namespace Pictures {
namespace {

constexpr int TileSize = 16;

// RGB32 so that callers can compare and copy pixels without caring for palettes.
QImage decode(const char* path)
{
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
}

} // namespace

const QImage& tileSheet()
{
    static const QImage image = decode(":/pictures/tilesheet.xpm");
    return image;
}

// The raised tile at (1 + 16 i, 1 + 16 j) on white, put together here
// rather than kept as a picture of its own.
const QImage& boardBackground()
{
    static const QImage image = [] {
        QImage board(1 + 30 * TileSize + 4, 1 + 16 * TileSize + 4, QImage::Format_RGB32);
        board.fill(Palette::white);
        const QImage raised = tile(Tile::Covered);
        QPainter painter(&board);
        for (int j = 0; j < 16; ++j) {
            for (int i = 0; i < 30; ++i)
                painter.drawImage(1 + TileSize * i, 1 + TileSize * j, raised);
        }
        return board;
    }();
    return image;
}

const QImage& explodedMine()
{
    static const QImage image = decode(":/pictures/explodedmine.xpm");
    return image;
}

const QImage& faceSmile()
{
    static const QImage image = decode(":/pictures/facesmile.xpm");
    return image;
}

const QImage& faceSurprised()
{
    static const QImage image = decode(":/pictures/facesurprised.xpm");
    return image;
}

const QImage& facePressed()
{
    static const QImage image = decode(":/pictures/facepressed.xpm");
    return image;
}

QImage tile(TileIndex index)
{
    if (index < 0 || index >= Tile::Count)
        return QImage();
    return tileSheet().copy(index * TileSize, 0, TileSize, TileSize);
}

} // namespace Pictures
