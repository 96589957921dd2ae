// Qt's own texts in the program's windows (the buttons of message boxes,
// the context menus of edit boxes) in Simplified Chinese, like the
// program's own, whatever the user's locale.
#pragma once

namespace QtTranslations {

// Loads and installs Qt's Simplified Chinese catalogue; false when it is
// not there (Debian ships it in qt6-translations-l10n), and Qt's English
// stays. Call once, after the application exists.
bool install();

} // namespace QtTranslations
