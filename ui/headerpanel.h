// The sunken strip that holds the mine counter, the face and the clock. To a
// screen reader it is the window's status bar, which it reads on request.
#pragma once

#include "ui/sunkenedge.h"

class HeaderPanel : public SunkenLabel {
    Q_OBJECT

public:
    explicit HeaderPanel(QWidget* parent = nullptr);

    // Puts a control of the strip at its place, given in the coordinates of
    // the strip's parent.
    void place(QWidget* control, const QRect& inParent);
};
