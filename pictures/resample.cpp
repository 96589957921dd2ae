// Area-weighted resampling of pictures for fractional scale factors.
#include "pictures/resample.h"

#include <QList>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>

namespace Pictures {
namespace {

// How much of each source pixel falls on one device pixel along one axis.
struct Share {
    int source;
    double weight;
};

// For every device pixel along an axis of length device, the source pixels
// of [0, length) under it with the length of their overlap in source pixels.
// Pixel edges are worked out from one product each, so that a whole-number
// scale gives weights of exactly 0 or 1.
QList<QList<Share>> shares(int length, double scale, double at, int device)
{
    QList<QList<Share>> result(device);
    for (int d = 0; d < device; ++d) {
        const double from = std::max(0.0, (d - at) / scale);
        const double to = std::min(double(length), (d + 1 - at) / scale);
        for (int s = int(std::floor(from)); s < to && s < length; ++s) {
            const double weight = std::min(to, s + 1.0) - std::max(from, double(s));
            if (weight > 1e-12)
                result[d].append({s, weight});
        }
    }
    return result;
}

} // namespace

bool isFractionalScale(qreal devicePixelRatio)
{
    return std::abs(devicePixelRatio - std::round(devicePixelRatio)) > 1e-6;
}

QImage resampleByArea(const QImage& picture, qreal scale, QPointF at, PartlyCovered partlyCovered)
{
    if (picture.isNull() || scale <= 0)
        return {};
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The last device pixel that the picture reaches, less rounding noise.
    const int width = int(std::ceil(at.x() + source.width() * scale - 1e-9));
    const int height = int(std::ceil(at.y() + source.height() * scale - 1e-9));
    const QList<QList<Share>> columns = shares(source.width(), scale, at.x(), width);
    const QList<QList<Share>> rows = shares(source.height(), scale, at.y(), height);

    // Along the rows first, into sums of premultiplied channels per source row.
    QList<std::array<double, 4>> across(qsizetype(width) * source.height());
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            std::array<double, 4> sum{};
            for (const Share& share : columns[x]) {
                const QRgb pixel = line[share.source];
                sum[0] += qRed(pixel) * share.weight;
                sum[1] += qGreen(pixel) * share.weight;
                sum[2] += qBlue(pixel) * share.weight;
                sum[3] += qAlpha(pixel) * share.weight;
            }
            across[qsizetype(y) * width + x] = sum;
        }
    }

    const bool blend = partlyCovered == PartlyCovered::Blend;
    const double pixelArea = 1.0 / (scale * scale);
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        double rowWeight = 0;
        for (const Share& share : rows[y])
            rowWeight += share.weight;
        for (int x = 0; x < width; ++x) {
            std::array<double, 4> sum{};
            for (const Share& share : rows[y]) {
                const std::array<double, 4>& part = across[qsizetype(share.source) * width + x];
                for (int c = 0; c < 4; ++c)
                    sum[c] += part[c] * share.weight;
            }
            double columnWeight = 0;
            for (const Share& share : columns[x])
                columnWeight += share.weight;
            // Blend divides by the whole pixel's footprint, Fill by the covered part.
            const double area = blend ? pixelArea : columnWeight * rowWeight;
            if (area <= 0) {
                line[x] = 0;
                continue;
            }
            // Halves round up, also where the sums carry rounding noise, so
            // that the same share of a colour gives the same value on every side.
            const auto channel = [&](int c) { return std::clamp(int(std::floor(sum[c] / area + 0.5 + 1e-6)), 0, 255); };
            const int alpha = channel(3);
            line[x] = qRgba(std::min(channel(0), alpha), std::min(channel(1), alpha), std::min(channel(2), alpha),
                            alpha);
        }
    }
    // Opaque throughout: in the canvas's own format, so that it can be copied row by row.
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(result.constScanLine(y));
        if (!std::all_of(line, line + width, [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return result;
    }
    return result.convertToFormat(QImage::Format_RGB32);
}

} // namespace Pictures
