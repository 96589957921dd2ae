// The best time of each fixed level with its holder, as the settings store
// keeps it: "57秒;张三" under "初级", "中级" or "高级".
#pragma once

#include "rules/cellcode.h"

#include <QString>

#include <array>
#include <optional>

struct BestTime {
    // The time as the hall of fame shows it: the seconds and "秒". A record
    // edited by hand keeps whatever stood before its first ";", so that it
    // shows and is written back as it was stored.
    QString time;
    // The holder's name as typed: blanks and further ";" kept.
    QString holder;

    // "999秒;佚名": the record of a level that nobody holds yet.
    static BestTime nobody();
    // A time just won, from the clock's text; the holder's name on one line.
    static BestTime won(const QString& clockText, const QString& holder);

    // The stored text taken apart at its first ";"; a text without one is
    // all time and no holder.
    static BestTime fromStoredText(const QString& text);
    QString toStoredText() const;

    // The whole seconds the time begins with, as a won game compares them
    // with its clock: 999 for "999秒", 0 where no number leads.
    double seconds() const;

    friend bool operator==(const BestTime&, const BestTime&) = default;
};

// The name on one line: each run of control characters (line breaks, tabs and
// the like, and the line and paragraph separators) becomes one blank.
// Everything else, blanks and ";" included, stays as it is.
QString oneLineName(const QString& name);

// The three fixed levels' records, beginner first.
using BestTimes = std::array<BestTime, 3>;

namespace BestTimeStore {

// The fixed level's stored record; nothing where none (or an empty text) is
// stored, and for any other level.
std::optional<BestTime> read(Level level);

// What the hall of fame opens with: every stored record, and nobody's for a
// level that has none, stored in one save (and shown even where that fails).
BestTimes readCreatingMissing();

// One save each; false when nothing was stored.
bool store(Level level, const BestTime& record);
bool storeAll(const BestTimes& records);

} // namespace BestTimeStore
