// The sunken strip behind the mine counter, the face and the clock.
#include "ui/headerpanel.h"

#include "pictures/palette.h"
#include "ui/sunkenedge.h"

#include <QPainter>

HeaderPanel::HeaderPanel(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("headerPanel"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Palette::panel);
    setPalette(colours);
}

void HeaderPanel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    drawSunkenEdge(painter, rect(), 1);
}
