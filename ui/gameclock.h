// The one-second timer that advances the clock label while a game runs.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class GameClock : public QObject {
    Q_OBJECT

public:
    explicit GameClock(QObject* parent = nullptr);

    bool isRunning() const { return timer_.isActive(); }
    // Starting a running clock leaves its rhythm alone.
    void setRunning(bool running);
    // The time between ticks: a second, or less for a test that cannot wait.
    void setTickInterval(std::chrono::milliseconds interval) { timer_.setInterval(interval); }

signals:
    // Once a tick interval (a second) while running.
    void ticked();

private:
    QTimer timer_;
};
