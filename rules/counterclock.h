// The mine counter and the clock: two numbers of the running game and the
// one way each is written as the text the window shows.
#pragma once

#include <string>

struct CounterClock {
    int minesLeft = 0;      // mines less flags; below 0 when there are more flags than mines
    int clockSeconds = 0;   // 0 until the first tick or left press: the clock shows nothing
    bool clockRunning = false;
};

void setMineCounter(CounterClock& counters, int n);
void addToMineCounter(CounterClock& counters, int delta);

// Blank and stopped, as before a game's first press.
void resetClock(CounterClock& counters);
// The clock's periodic event: one more second.
void tickClock(CounterClock& counters);

// "10", "-2", "1000": a number as the counter writes it.
std::string mineCounterText(const CounterClock& counters);
// The seconds, or "" before the first second.
std::string clockText(const CounterClock& counters);
