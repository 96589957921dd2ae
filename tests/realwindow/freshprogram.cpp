// The program as on a first run.
#include "tests/realwindow/freshprogram.h"

// Members are built in declaration order, so config_ exists before window_ reads its path, and
// window_ and mirror_ both exist before player_ is built from them.
FreshProgram::FreshProgram(const QString& program)
    : window_(program, config_.path()), mirror_(Levels::Intermediate), player_(window_, mirror_)
{
}

bool FreshProgram::start()
{
    // Fails when the temporary settings folder could not be created.
    if (!config_.isValid()) {
        error_ = QStringLiteral("no settings folder for the program");
        return false;
    }
    // The field is looked for only after the program has started.
    if (!window_.start() || !window_.locateField(16, 16)) {
        error_ = window_.error();
        return false;
    }
    return true;
}

bool FreshProgram::quitWithEscape()
{
    int exitCode = -1;
    if (!window_.quitWithEscape(&exitCode)) {
        error_ = window_.error();
        return false;
    }
    // GameWindow reports -1 when the program crashed, so a crash fails here as well.
    if (exitCode != 0) {
        error_ = QStringLiteral("the program ended with exit code %1").arg(exitCode);
        return false;
    }
    return true;
}
