// The one-second timer of the clock label.
#include "ui/gameclock.h"

// The timer is created here and started only by setRunning, so a new clock stays silent until a
// game starts it.
GameClock::GameClock(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("gameClock"));
    timer_.setInterval(1000);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &GameClock::ticked);
}

void GameClock::setRunning(bool running)
{
    // Stopping always takes effect; starting only when idle, so an active timer keeps its current
    // tick.
    if (!running)
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start();
}
