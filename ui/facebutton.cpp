// The face above the field.
#include "ui/facebutton.h"

#include "ui/devicepixels.h"
#include "ui/fieldlayout.h"

#include <QPainter>

FaceButton::FaceButton(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("faceButton"));
    setAccessibleName(QStringLiteral("新游戏"));
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(FieldLayout::faceButtonSize);
}

void FaceButton::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void FaceButton::setPressedPicture(const QImage& picture)
{
    pressedPicture_ = picture;
    update();
}

QSize FaceButton::sizeHint() const
{
    return FieldLayout::faceButtonSize;
}

void FaceButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage& picture = isDown() ? pressedPicture_ : picture_;
    const qreal ratio = devicePixelRatioF();
    // A fractional scale would make some picture pixels one device pixel
    // wide and others two: the face would look lopsided.
    if (Pictures::isFractionalScale(ratio)) {
        DevicePixels::draw(painter, QPoint(0, 0), DevicePixels::resampled(picture, ratio));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);   // sharp on scaled screens
    painter.drawImage(0, 0, picture);
}
