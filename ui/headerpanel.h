// The sunken strip behind the mine counter, the face and the clock.
#pragma once

#include "ui/sunkenedge.h"

class HeaderPanel : public SunkenLabel {
    Q_OBJECT

public:
    explicit HeaderPanel(QWidget* parent = nullptr);
};
