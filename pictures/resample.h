// Pictures for screens whose scale factor is not a whole number: each device
// pixel the average of the picture over the part of it that the pixel covers.
#pragma once

#include <QImage>
#include <QPointF>

namespace Pictures {

// What a device pixel that the picture covers only in part shows.
enum class PartlyCovered {
    Blend,  // the covered share as its opacity: drawn over what lies beneath
    Fill,   // the average of the covered part alone, as opaque as the picture
};

// picture drawn at scale device pixels per picture pixel, its top-left corner
// at device position at (at >= 0). The result starts at device pixel (0, 0)
// and reaches the last device pixel the picture touches. With a whole-number
// scale and a whole-number at, every picture pixel is an exact block.
// Premultiplied ARGB where the picture has alpha or partlyCovered is Blend
// and a pixel is covered in part; RGB32 otherwise.
/* scale > 0 */
QImage resampleByArea(const QImage& picture, qreal scale, QPointF at = {},
                      PartlyCovered partlyCovered = PartlyCovered::Fill);

// Whether pictures drawn at this device pixel ratio need resampling: false
// for whole numbers, where Qt's own scaling gives exact blocks.
bool isFractionalScale(qreal devicePixelRatio);

} // namespace Pictures
