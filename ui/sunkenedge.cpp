// The sunken edges of the window's labels and of the field.
#include "ui/sunkenedge.h"

#include "pictures/palette.h"
#include "ui/devicepixels.h"

#include <QPainter>
#include <QRect>

#include <map>
#include <tuple>

namespace {

// Filled rectangles rather than lines: on a scaled screen they cover exactly
// the scaled pixels, where a thin line would land half a pixel off.
void drawRing(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

void drawRings(QPainter& painter, const QRect& outer, int width)
{
    drawRing(painter, outer, Palette::darkGrey, Palette::white);
    if (width >= 2)
        drawRing(painter, outer.adjusted(1, 1, -1, -1), Palette::black, Palette::lightGrey);
}

// The edge as a picture of the outer size, clear inside, resampled by area:
// at a fractional scale filled rectangles would come out one device pixel
// wide on some sides and two on others.
QImage deviceEdge(QSize size, int width, qreal ratio)
{
    using Key = std::tuple<int, int, int, qreal>;
    static std::map<Key, QImage> cache;
    const Key key{size.width(), size.height(), width, ratio};
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;
    if (cache.size() >= 32)
        cache.clear();
    QImage edge(size, QImage::Format_ARGB32_Premultiplied);
    edge.fill(Qt::transparent);
    QPainter painter(&edge);
    drawRings(painter, edge.rect(), width);
    painter.end();
    QImage result = Pictures::resampleByArea(edge, ratio, {}, Pictures::PartlyCovered::Blend);
    cache.emplace(key, result);
    return result;
}

} // namespace

void drawSunkenEdge(QPainter& painter, const QRect& outer, int width)
{
    const qreal ratio = DevicePixels::ratio(painter);
    if (Pictures::isFractionalScale(ratio)) {
        DevicePixels::draw(painter, outer.topLeft(), deviceEdge(outer.size(), width, ratio));
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawRings(painter, outer, width);
    painter.restore();
}

SunkenLabel::SunkenLabel(const QColor& background, QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
}

void SunkenLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    drawSunkenEdge(painter, rect(), 1);
}
