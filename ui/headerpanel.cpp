// The sunken strip behind the mine counter, the face and the clock.
#include "ui/headerpanel.h"

#include "pictures/palette.h"

HeaderPanel::HeaderPanel(QWidget* parent) : SunkenLabel(Palette::panel, parent)
{
    setObjectName(QStringLiteral("headerPanel"));
}
