// Start-up and shut-down against the settings store.
#include "ui/startupsteps.h"

#include "rules/fieldsize.h"
#include "settings/settingsstore.h"

namespace {

// The game's fields are 16 bits wide; the store keeps 32.
std::int16_t low16(qint32 value)
{
    // Keeps the low 16 bits and reads them as signed, so a stored 0x0001FFFF and 65535 both become
    // -1.
    return std::int16_t(quint16(quint32(value) & 0xffffu));
}

bool isOn(const QString& name)
{
    // Any stored text other than optionOn counts as off.
    return SettingsStore::readText(name) == optionOn;
}

} // namespace

void restoreSettings(Game& game)
{
    // A stored level of zero is taken as a first run; returning here skips setOptions, so the
    // game's default options stay.
    if (SettingsStore::readNumber(SettingName::level) == 0) {
        game.selectLevel(Levels::Intermediate);
        return;
    }

    const Level level = low16(SettingsStore::readNumber(SettingName::level));
    if (level == Levels::Custom) {
        const std::int16_t columns = low16(SettingsStore::readNumber(SettingName::columns));
        const std::int16_t rows = low16(SettingsStore::readNumber(SettingName::rows));
        const std::int16_t mines = low16(SettingsStore::readNumber(SettingName::mines));
        if (FieldLimits::isPlayable(columns, rows, mines)) {
            // Only a size that passes FieldLimits::isPlayable reaches selectCustomField.
            game.selectCustomField({columns, rows, mines});
        } else {
            // A hand-edited or damaged size the game cannot lay out or fill.
            game.selectLevel(Levels::Intermediate);
        }
    } else if (level == Levels::Beginner || level == Levels::Intermediate) {
        game.selectLevel(level);
    } else {
        // Every other level number, including a truncated out-of-range one, falls back to expert.
        game.selectLevel(Levels::Expert);
    }

    game.setOptions(GameOptions{isOn(SettingName::judgeFlags), isOn(SettingName::marks)});
}

void saveSettings(const GameSession& session)
{
    const GameOptions& options = session.options;
    SettingsChange change;
    // Only a custom level puts the size into the change; for other levels the size entries are
    // left out.
    if (session.level == Levels::Custom) {
        change.setNumber(SettingName::columns, session.columns)
            .setNumber(SettingName::rows, session.rows)
            .setNumber(SettingName::mines, session.mines);
    }
    change.setNumber(SettingName::level, session.level)
        .setText(SettingName::judgeFlags, options.judgeFlags ? optionOn : optionOff)
        .setText(SettingName::marks, options.marks ? optionOn : optionOff);
    // One store call writes the whole change at once.
    SettingsStore::store(change);
}
