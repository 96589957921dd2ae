// Field sizes and the fixed levels.
#pragma once

#include "rules/cellcode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

struct FieldSize {
    std::int16_t columns = 0;
    std::int16_t rows = 0;
    std::int16_t mines = 0;

    friend bool operator==(const FieldSize&, const FieldSize&) = default;
};

// Limits of a playable field. Placement keeps the first cell's column and
// row free, so at most (columns - 1) x (rows - 1) mines fit.
namespace FieldLimits {
constexpr int MinColumns = 8;
constexpr int MaxColumns = 30;
constexpr int MinRows = 8;
constexpr int MaxRows = 16;
constexpr int mineCapacity(int columns, int rows)
{
    return columns > 1 && rows > 1 ? (columns - 1) * (rows - 1) : 0;
}

// What is wrong with a field, in the order the custom field dialog reports it.
enum class Fault { None, SideTooSmall, SideTooLarge, NoMines, TooManyMines };
struct Check {
    Fault fault = Fault::None;
    bool inRows = false; // a side fault: the rows are at fault (else the columns)
};

// The one check of a field's limits, for typed-in numbers and stored ones
// alike. A side above its limit by no more than the game's tolerance of
// 1e-7 still counts as the limit; a fraction is cut off afterwards, and a
// count that is not a number fails.
constexpr Check check(double columns, double rows, double mines)
{
    constexpr double tolerance = 1e-7;
    const bool rowsTooSmall = !(rows >= MinRows);
    if (rowsTooSmall || !(columns >= MinColumns))
        return {Fault::SideTooSmall, rowsTooSmall};
    const bool rowsTooLarge = rows - MaxRows > tolerance;
    if (rowsTooLarge || columns - MaxColumns > tolerance)
        return {Fault::SideTooLarge, rowsTooLarge};
    if (!(mines >= 1))
        return {Fault::NoMines};
    if (!(mines < mineCapacity(int(columns), int(rows)) + 1))
        return {Fault::TooManyMines};
    return {};
}

// True for a field the game can lay out and play.
constexpr bool isPlayable(int columns, int rows, int mines)
{
    return check(columns, rows, mines).fault == Fault::None;
}
} // namespace FieldLimits

struct FixedLevel {
    Level level;
    FieldSize size;
    std::string_view recordName; // value name of its best time in the settings store
};

inline constexpr std::array<FixedLevel, 3> fixedLevels{{
    {Levels::Beginner, {8, 8, 10}, "初级"},
    {Levels::Intermediate, {16, 16, 40}, "中级"},
    {Levels::Expert, {30, 16, 99}, "高级"},
}};

// The fixed level's place in fixedLevels, or nothing for the custom level and unknown values.
constexpr std::optional<std::size_t> fixedLevelIndex(Level level)
{
    for (std::size_t i = 0; i < fixedLevels.size(); ++i) {
        if (fixedLevels[i].level == level)
            return i;
    }
    return std::nullopt;
}

// The fixed level's row, or nothing for the custom level and unknown values.
constexpr std::optional<FixedLevel> fixedLevel(Level level)
{
    if (const std::optional<std::size_t> i = fixedLevelIndex(level))
        return fixedLevels[*i];
    return std::nullopt;
}
