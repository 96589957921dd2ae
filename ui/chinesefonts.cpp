// The Simplified Chinese faces, chosen in one place.
#include "ui/chinesefonts.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QStringList>

#include <hb.h>

namespace ChineseFonts {

void apply()
{
    QFont font = QApplication::font();
    const QStringList desktopFamilies = font.families();

    // The generic names Qt and the desktop use, which fontconfig resolves
    // per locale, and the names the field and the counters ask for first.
    const QStringList sansNames{QStringLiteral("Sans Serif"), QStringLiteral("sans-serif"), QStringLiteral("Sans"),
                                QStringLiteral("system-ui")};
    const QStringList serifNames{QStringLiteral("Serif"), QStringLiteral("serif"), QStringLiteral("宋体"),
                                 QStringLiteral("隶书")};
    for (const QString& name : sansNames + desktopFamilies)
        QFont::insertSubstitution(name, sans);
    for (const QString& name : serifNames)
        QFont::insertSubstitution(name, serif);

    // The generic sans name resolves to the Latin face outside a Chinese
    // locale, so the application font names the face itself. Setting it
    // also drops the desktop's fonts for single classes (menus, message boxes).
    font.setFamilies({sans});
    font.setStyleName(QString());
    QApplication::setFont(font);

    // From Qt 6.11 on, Qt shapes text in the language of the default locale
    // (Qt 6.4 to 6.10 ask HarfBuzz, answered below), and the CJK faces choose
    // their glyph forms by it: under ja_JP the Japanese ones.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China));
}

} // namespace ChineseFonts

// HarfBuzz shapes every text whose language Qt leaves open (Qt 6.4 leaves
// all of them open) in the language of the C library's locale, and the CJK
// faces choose their glyph forms by it: under ja_JP the Simplified Chinese
// face draws Japanese forms, under C the ellipsis sits on the baseline. The
// program's texts are Simplified Chinese whatever the locale, so it answers
// HarfBuzz's question itself. The symbol is exported from the program
// (ui/CMakeLists.txt) and so takes the place of the library's own.
extern "C" hb_language_t hb_language_get_default()
{
    static const hb_language_t chinese = hb_language_from_string("zh-cn", -1);
    return chinese;
}
