// The program: one main window and its message loop.
#include "ui/chinesefonts.h"
#include "ui/firstpaintreport.h"
#include "ui/mainwindow.h"
#include "ui/qttranslations.h"
#include "ui/strayclosefilter.h"

#include <QApplication>
#include <QWidget>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StrayCloseFilter strayCloses;
    app.installEventFilter(&strayCloses);
    ChineseFonts::apply();
    QtTranslations::install();
    // Qt takes every text to and from the system as UTF-8, but Xlib converts the
    // window title for the old WM_NAME property by the C library's locale: under
    // the POSIX locale it labels the UTF-8 bytes as Latin-1. Characters follow
    // UTF-8 then; messages, dates and sorting keep the user's locale.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
    // Lets the desktop match the window to its desktop entry; the title stays as set.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tolvy.Mines"));

    MainWindow window;
    std::unique_ptr<FirstPaintReport> firstPaintReport;
    if (qEnvironmentVariableIsSet("TOLVY_BENCH_EXIT_AFTER_PAINT")) {
        if (auto* canvas = window.findChild<QWidget*>(QStringLiteral("boardCanvas")))
            firstPaintReport = std::make_unique<FirstPaintReport>(canvas);
    }
    window.show();
    app.exec();
    // Qt 6.4's Wayland client can deadlock while it disconnects from the
    // compositor (its event thread waits for a read that the main thread,
    // tearing down, never finishes), leaving a process without a window.
    // Everything the game keeps is written by now: each save of the settings
    // store is synced as it is made.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
