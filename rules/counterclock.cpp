// Counter and clock arithmetic and their texts.
#include "rules/counterclock.h"

#include "rules/numbertext.h"

void setMineCounter(CounterClock& counters, int n) { counters.minesLeft = n; }

// Nothing clamps the counter: more flags than mines drive it below 0, and its text then carries a
// minus sign.
void addToMineCounter(CounterClock& counters, int delta) { counters.minesLeft += delta; }

void resetClock(CounterClock& counters)
{
    counters.clockSeconds = 0;
    counters.clockRunning = false;
}

void tickClock(CounterClock& counters) { ++counters.clockSeconds; }

std::string mineCounterText(const CounterClock& counters) { return numberToText(counters.minesLeft); }

std::string clockText(const CounterClock& counters)
{
    // Zero maps to an empty string so a fresh clock shows blank rather than 0.
    return counters.clockSeconds == 0 ? std::string() : numberToText(counters.clockSeconds);
}
