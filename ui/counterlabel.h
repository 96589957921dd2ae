// The red-on-black number boxes above the field: the mine counter and the
// clock. They show the texts the game writes; the numbers are the game's.
#pragma once

#include "ui/sunkenedge.h"

class CounterLabel : public SunkenLabel {
    Q_OBJECT

public:
    // description says what the number is, for assistive technology.
    CounterLabel(const QString& objectName, const QString& description, QWidget* parent = nullptr);

    // The unit a screen reader says after the number ("秒"); none at first.
    void setUnit(const QString& unit) { unit_ = unit; }
    // What a screen reader reads: the description, the number (0 while the
    // box is blank) and the unit, as in "用时 14 秒". Nothing drawn changes.
    QString spokenText() const;

protected:
    // Texts that fit the box are drawn as any label's; longer ones ("-100",
    // "1448", "99999") are drawn narrower, so that they show whole.
    void paintEvent(QPaintEvent* event) override;

private:
    QString unit_;
};
