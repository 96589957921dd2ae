// Best times taken from and put into their stored texts.
#include "settings/besttime.h"

#include "rules/fieldsize.h"
#include "rules/game.h"
#include "settings/settingsstore.h"


namespace {

// The settings name a fixed level's record is stored under: its recordName bytes, read as UTF-8.
QString valueName(const FixedLevel& fixed)
{
    return QString::fromUtf8(fixed.recordName.data(), qsizetype(fixed.recordName.size()));
}

bool breaksTheLine(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

QString oneLineName(const QString& name)
{
    QString line;
    line.reserve(name.size());
    // True while the previous character broke the line, so a run such as "\r\n" yields one blank:
    // "张\r\n三" becomes "张 三".
    bool inRun = false;
    for (const QChar c : name) {
        const bool breaking = breaksTheLine(c);
        if (!breaking)
            line += c;
        else if (!inRun)
            line += u' ';
        inRun = breaking;
    }
    return line;
}

BestTime BestTime::nobody()
{
    return {QStringLiteral("999秒"), QStringLiteral("佚名")};
}

BestTime BestTime::won(const QString& clockText, const QString& holder)
{
    return {clockText + u'秒', oneLineName(holder)};
}

BestTime BestTime::fromStoredText(const QString& text)
{
    // Only the first ";" splits the text: "57秒;张;三" gives time "57秒" and holder "张;三", which
    // toStoredText joins back unchanged.
    const qsizetype cut = text.indexOf(u';');
    if (cut < 0)
        return {text, QString()};
    return {text.first(cut), text.sliced(cut + 1)};
}

QString BestTime::toStoredText() const
{
    return time + u';' + holder;
}

double BestTime::seconds() const
{
    // No number can reach past the ";", so the time alone reads as the whole text would.
    return recordSeconds(time.toStdString());
}

namespace BestTimeStore {

std::optional<BestTime> read(Level level)
{
    const std::optional<FixedLevel> fixed = fixedLevel(level);
    if (!fixed)
        return std::nullopt;
    const QString text = SettingsStore::readText(valueName(*fixed));
    // An empty stored text counts as missing, so readCreatingMissing writes nobody's record over
    // it.
    if (text.isEmpty())
        return std::nullopt;
    return BestTime::fromStoredText(text);
}

BestTimes readCreatingMissing()
{
    BestTimes records;
    SettingsChange missing;
    for (std::size_t i = 0; i < fixedLevels.size(); ++i) {
        const std::optional<BestTime> stored = read(fixedLevels[i].level);
        records[i] = stored.value_or(BestTime::nobody());
        if (!stored)
            missing.setText(valueName(fixedLevels[i]), records[i].toStoredText());
    }
    // An empty change writes nothing and returns true; the result is ignored, so the records are
    // returned even when the save fails.
    SettingsStore::store(missing);
    return records;
}

bool store(Level level, const BestTime& record)
{
    const std::optional<FixedLevel> fixed = fixedLevel(level);
    // A level that is not fixed returns false before the store is opened.
    return fixed && SettingsStore::storeText(valueName(*fixed), record.toStoredText());
}

bool storeAll(const BestTimes& records)
{
    SettingsChange change;
    // Every record, in fixedLevels order, joins one change, so all of them land in a single save
    // or none do.
    for (std::size_t i = 0; i < fixedLevels.size(); ++i)
        change.setText(valueName(fixedLevels[i]), records[i].toStoredText());
    return SettingsStore::store(change);
}

} // namespace BestTimeStore
