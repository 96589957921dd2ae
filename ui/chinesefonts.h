// The faces every Chinese text of the program is drawn in: the Simplified
// Chinese ones, whatever the user's locale.
#pragma once

#include <QString>

namespace ChineseFonts {

inline const QString sans = QStringLiteral("Noto Sans CJK SC");
inline const QString serif = QStringLiteral("Noto Serif CJK SC");

// Makes the sans face the application font (at the size the desktop gives)
// and puts the Simplified Chinese faces first among the substitutes of the
// families the program and Qt ask for. Without it fontconfig falls back to
// the locale's face for Han characters: outside a Chinese locale that is the
// Japanese one, whose forms differ. Also makes Simplified Chinese the default
// locale, the language Qt shapes text in. Call once, after the QApplication exists.
void apply();

} // namespace ChineseFonts
