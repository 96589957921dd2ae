// Pictures at whole device pixels on screens of fractional scale.
#include "ui/devicepixels.h"

#include <QPaintDevice>
#include <QPainter>

#include <map>
#include <tuple>

namespace DevicePixels {

qreal ratio(const QPainter& painter)
{
    return painter.device() ? painter.device()->devicePixelRatio() : 1.0;
}

// The painter's own scaling is undone for the copy, so that each picture
// pixel lands on one device pixel; only its position is rounded.
void draw(QPainter& painter, QPoint at, const QImage& devicePicture)
{
    const qreal scale = ratio(painter);
    const QPointF wanted = painter.deviceTransform().map(QPointF(at));
    const QPointF whole(qRound(wanted.x()), qRound(wanted.y()));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale));
    const QPointF zero = painter.deviceTransform().map(QPointF(0, 0));
    painter.drawImage(whole - zero, devicePicture);
    painter.restore();
}

QImage resampled(const QImage& picture, qreal ratio, Pictures::PartlyCovered partlyCovered)
{
    // A handful of faces for one or two ratios: a small map does.
    using Key = std::tuple<qint64, qreal, int>;
    static std::map<Key, QImage> cache;
    const Key key{picture.cacheKey(), ratio, int(partlyCovered)};
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;
    if (cache.size() >= 32)
        cache.clear();
    QImage result = Pictures::resampleByArea(picture, ratio, {}, partlyCovered);
    cache.emplace(key, result);
    return result;
}

} // namespace DevicePixels
