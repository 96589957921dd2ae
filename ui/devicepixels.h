// Pictures on screens of fractional scale: drawn from device-resolution
// copies, resampled by area, each starting on a whole device pixel.
#pragma once

#include "pictures/resample.h"

#include <QImage>
#include <QPoint>

class QPainter;

namespace DevicePixels {

// The device pixel ratio the painter draws at.
qreal ratio(const QPainter& painter);

// Draws a picture made of device pixels with its top-left pixel on the
// device pixel nearest to at (in the painter's coordinates).
void draw(QPainter& painter, QPoint at, const QImage& devicePicture);

// picture resampled for the ratio, its top-left on a device pixel; kept for
// as long as the picture and its later requests last.
QImage resampled(const QImage& picture, qreal ratio,
                 Pictures::PartlyCovered partlyCovered = Pictures::PartlyCovered::Blend);

} // namespace DevicePixels
