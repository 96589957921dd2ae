// A player at the real window, mirrored in the rules.
#include "tests/realwindow/player.h"

#include "rules/fieldsize.h"
#include "tests/realwindow/polling.h"
#include "tests/support/fieldpictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdlib>
#include <utility>

namespace {

// Pointer button numbers as X counts them: 1 is the left button and 3 the right, which is how
// XdoTool's click, press and release take them.
constexpr int leftButton = 1;
constexpr int rightButton = 3;

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// Names a cell for failure messages: cellName(3, 7) gives "(3, 7)".
QString cellName(int column, int row)
{
    return QStringLiteral("(%1, %2)").arg(column).arg(row);
}

} // namespace

bool Player::fail(const QString& why)
{
    error_ = why;
    return false;
}

// Passes on the window's own error text, so the caller of the player sees why the window call
// failed.
bool Player::windowFailed()
{
    return fail(window_.error());
}

bool Player::open(int column, int row)
{
    // A click hides the keyboard's cursor, so fieldShown must stop expecting it drawn.
    cursorShown_ = false;
    // Counts taken before the click; settle compares against them to learn whether this click
    // raised a message box or a record entry.
    const int messages = mirror_.messageCount();
    const int records = mirror_.recordEntries();
    if (!XdoTool::click(window_.cellPoint(column, row), leftButton))
        return fail(QStringLiteral("could not click ") + cellName(column, row));
    // The mirror plays the click only while its board is enabled; otherwise it is left as it is,
    // and fieldShown then expects the screen to be unchanged too.
    if (mirror_.isBoardEnabled())
        mirror_.game().openCell(column, row);
    return settle(messages, records);
}

bool Player::mark(int column, int row)
{
    cursorShown_ = false;
    const int messages = mirror_.messageCount();
    const int records = mirror_.recordEntries();
    if (!XdoTool::click(window_.cellPoint(column, row), rightButton))
        return fail(QStringLiteral("could not right-click ") + cellName(column, row));
    if (mirror_.isBoardEnabled())
        mirror_.game().cycleFlag(column, row);
    return settle(messages, records);
}

bool Player::chord(int column, int row)
{
    // Short-circuits: if the press fails, no release is sent and error() holds the press's reason.
    return holdChord(column, row) && releaseChord();
}

bool Player::openEverySafeCell()
{
    // Each pass opens one cell, then asks the mirror again, since one opening can uncover a whole
    // region or end the game; the loop stops once the outcome is anything but Playing.
    while (mirror_.outcome() == MirrorGame::Outcome::Playing) {
        const QList<QPoint> safe = mirror_.cellsWhere([](CellCode code) { return code == Cell::Covered; });
        // Still playing with no such cell left means the mirror and the game disagree, and failing
        // here stops the loop from running forever.
        if (safe.isEmpty())
            return fail(QStringLiteral("the game goes on without a covered safe cell"));
        if (!open(safe.first().x(), safe.first().y()))
            return false;
    }
    return true;
}

bool Player::holdLeft(int column, int row)
{
    // Nothing opens on a press, so the mirror is untouched; only heldCell_ tells fieldShown to
    // expect the pressed look on that cell.
    cursorShown_ = false;
    if (!XdoTool::press(window_.cellPoint(column, row), {leftButton}))
        return fail(QStringLiteral("could not press on ") + cellName(column, row));
    heldCell_ = QPoint(column, row);
    return fieldShown();
}

bool Player::releaseLeftBesideField()
{
    const QPoint beside = window_.besideField();
    // Moved first and awaited: the pressed look leaves the cell with the pointer.
    if (!XdoTool::moveTo(beside))
        return fail(QStringLiteral("could not move the pointer off the field"));
    // Reset after the move and before the check, since the field should no longer show the cell
    // pressed once the pointer is beside it.
    heldCell_.reset();
    if (!fieldShown())
        return false;
    // Let go where no cell is, so the mirror stays as it was and the field is checked once more
    // against it.
    if (!XdoTool::release(beside, {leftButton}))
        return fail(QStringLiteral("could not release the left button"));
    return fieldShown();
}

// The left press starts the clock, so the right press that follows finds it
// running and presses the block.
bool Player::holdChord(int column, int row)
{
    cursorShown_ = false;
    // The point is kept because cellPoint wanders over the cell's square, so asking again could
    // give another pixel, and the release must come where the press was.
    const QPoint at = window_.cellPoint(column, row);
    if (!XdoTool::press(at, {leftButton, rightButton}))
        return fail(QStringLiteral("could not press both buttons on ") + cellName(column, row));
    // Stored relative to the field's origin, and added back to it in releaseChord.
    heldChord_ = at - window_.fieldOrigin();
    heldChordCell_ = QPoint(column, row);
    // The mirror gets the press now, so fieldShown checks the pressed block before any release.
    if (mirror_.isBoardEnabled())
        mirror_.game().chordBlock(column, row, BlockMode::Press);
    return fieldShown();
}

// Each release is a chord release; the second finds the block no longer
// pressed, unless the first ended the game and the field took no more.
bool Player::releaseChord()
{
    const int messages = mirror_.messageCount();
    const int records = mirror_.recordEntries();
    if (!XdoTool::release(window_.fieldOrigin() + heldChord_, {leftButton, rightButton}))
        return fail(QStringLiteral("could not release both buttons"));
    // Two chord releases, one for each button; if the first ends the game and the board turns
    // disabled, the loop stops after one.
    for (int release = 0; release < 2 && mirror_.isBoardEnabled(); ++release)
        mirror_.game().chordBlock(heldChordCell_.x(), heldChordCell_.y(), BlockMode::Release);
    return settle(messages, records);
}

std::optional<QPoint> Player::shownCursor() const
{
    // cursor_ keeps its last place even while hidden, so walkCursorTo starts from there when the
    // keys are used again.
    return cursorShown_ ? std::optional<QPoint>(cursor_) : std::nullopt;
}

bool Player::pointTo(int column, int row)
{
    if (!XdoTool::moveTo(window_.cellPoint(column, row)))
        return fail(QStringLiteral("could not move the pointer to ") + cellName(column, row));
    // Cleared only after the move went through, since the pointer resting on the field hides the
    // keyboard's cursor.
    cursorShown_ = false;
    return fieldShown();
}

// Home or End first when that is the shorter way along the row.
bool Player::walkCursorTo(int column, int row)
{
    QStringList keys;
    int from = cursor_.x();
    const int columns = window_.columns();
    const int direct = std::abs(column - from);
    // Home or End counts as one key: with 30 columns, going from column 28 to 2 takes 26 Lefts
    // directly, 1 + 1 = 2 keys via Home and 1 + 28 = 29 via End, so Home wins; a tie between Home
    // and End goes to Home, and a tie with the direct way keeps the direct way.
    const int viaHome = 1 + (column - 1);
    const int viaEnd = 1 + (columns - column);
    if (viaHome < direct && viaHome <= viaEnd) {
        keys << QStringLiteral("Home");
        from = 1;
    } else if (viaEnd < direct) {
        keys << QStringLiteral("End");
        from = columns;
    }
    for (; from < column; ++from)
        keys << QStringLiteral("Right");
    for (; from > column; --from)
        keys << QStringLiteral("Left");
    // Rows have no shortcut: one Down or Up per row.
    for (int y = cursor_.y(); y < row; ++y)
        keys << QStringLiteral("Down");
    for (int y = cursor_.y(); y > row; --y)
        keys << QStringLiteral("Up");
    // The first arrow shows the cursor: there and back when it is in place.
    if (keys.isEmpty() && !cursorShown_) {
        keys << QStringLiteral("Right") << QStringLiteral("Left");
        // At the last column the pair becomes Left then Right, so the first step goes inward and
        // then comes back.
        if (column == columns)
            std::swap(keys[0], keys[1]);
    }
    // Already shown and in place: no key is needed and nothing is checked.
    if (keys.isEmpty())
        return true;
    if (!XdoTool::keys(window_.mainWindow(), keys))
        return fail(QStringLiteral("could not press %1").arg(keys.join(u' ')));
    // Recorded only once the keys went through; a failed press leaves the old place.
    cursor_ = QPoint(column, row);
    cursorShown_ = true;
    return fieldShown();
}

// The cursor walked to the cell and the key pressed; the mirror does the
// same while its field takes clicks.
bool Player::withKeys(int column, int row, const QString& key, const std::function<void(Game&)>& onMirror)
{
    if (!walkCursorTo(column, row))
        return false;
    // Counts taken after the walk, which changes nothing in the mirror, and before the key that
    // acts.
    const int messages = mirror_.messageCount();
    const int records = mirror_.recordEntries();
    if (!XdoTool::keys(window_.mainWindow(), {key}))
        return fail(QStringLiteral("could not press ") + key);
    if (mirror_.isBoardEnabled())
        onMirror(mirror_.game());
    return settle(messages, records);
}

bool Player::openWithKeys(int column, int row)
{
    return withKeys(column, row, QStringLiteral("space"), [&](Game& game) { game.openCell(column, row); });
}

bool Player::markWithKeys(int column, int row)
{
    return withKeys(column, row, QStringLiteral("f"), [&](Game& game) { game.cycleFlag(column, row); });
}

// Both buttons on the cell: the block pressed, then two releases,
// the second only while the field still takes clicks.
bool Player::chordWithKeys(int column, int row)
{
    return withKeys(column, row, QStringLiteral("d"), [&](Game& game) {
        game.chordBlock(column, row, BlockMode::Press);
        // Asks mirror_ rather than game, since isBoardEnabled belongs to MirrorGame; a first
        // release that ends the game stops the second.
        for (int release = 0; release < 2 && mirror_.isBoardEnabled(); ++release)
            game.chordBlock(column, row, BlockMode::Release);
    });
}

bool Player::openEverySafeCellWithKeys()
{
    while (mirror_.outcome() == MirrorGame::Outcome::Playing) {
        const QList<QPoint> safe = mirror_.cellsWhere([](CellCode code) { return code == Cell::Covered; });
        if (safe.isEmpty())
            return fail(QStringLiteral("the game goes on without a covered safe cell"));
        if (!openWithKeys(safe.first().x(), safe.first().y()))
            return false;
    }
    return true;
}

bool Player::settle(int messagesBefore, int recordEntriesBefore)
{
    // A changed message count means the action raised a box titled as the mirror's last message;
    // it is found by that title, closed with Enter, and awaited until it is gone.
    if (mirror_.messageCount() != messagesBefore) {
        const QString title = fromStd(mirror_.lastMessageTitle());
        const GameWindow::WindowId box = window_.waitForWindow(title);
        if (box == 0)
            return windowFailed();
        if (!XdoTool::keys(box, {QStringLiteral("Return")}))
            return fail(QStringLiteral("could not press Enter in the box ") + title);
        if (!window_.waitUntilGone(box))
            return windowFailed();
    }
    // A new record leaves the hall of fame over the field, so the field check is left to the
    // caller once it is closed.
    if (mirror_.recordEntries() != recordEntriesBefore) {
        pendingHallOfFame_ = true;
        return true;
    }
    return fieldShown();
}

bool Player::newGameWithFace()
{
    if (!XdoTool::click(window_.facePoint(), leftButton))
        return fail(QStringLiteral("could not click the face"));
    // Unlike a cell click, the mirror starts the new game without asking isBoardEnabled.
    mirror_.game().startNewGame();
    return fieldShown();
}

bool Player::chooseLevel(Level level)
{
    const auto fixed = fixedLevel(level);
    // Only the fixed levels have a size here; any other level fails before a menu is opened.
    if (!fixed)
        return fail(QStringLiteral("no fixed level %1").arg(level));
    // The letters b, i and e pick the item in the menu; any fixed level other than Beginner or
    // Intermediate gets e.
    const QString item = level == Levels::Beginner ? QStringLiteral("b")
        : level == Levels::Intermediate            ? QStringLiteral("i")
                                                   : QStringLiteral("e");
    if (!window_.chooseFromMenu(QStringLiteral("m"), {item}))
        return windowFailed();
    mirror_.game().selectLevel(level);
    // The window takes a new size with the level, so the field is located anew before it is
    // checked.
    if (!window_.locateField(fixed->size.columns, fixed->size.rows))
        return windowFailed();
    return fieldShown();
}

bool Player::toggleMarks()
{
    if (!window_.chooseFromMenu(QStringLiteral("m"), {QStringLiteral("m")}))
        return windowFailed();
    // The mirror's marks setting flips to match, and true is returned with no field check.
    mirror_.setMarksEnabled(!mirror_.isMarksEnabled());
    return true;
}

// The item has no letter of its own: it is the last of the menu.
bool Player::toggleJudgeFlags()
{
    if (!window_.chooseFromMenu(QStringLiteral("m"), {QStringLiteral("Up"), QStringLiteral("Return")}))
        return windowFailed();
    mirror_.setJudgeFlagsEnabled(!mirror_.isJudgeFlagsEnabled());
    return true;
}

bool Player::fieldShown()
{
    QString why;
    QImage field;
    // Polled until the grab and the mirror agree; the last grab stays in field so it can be saved
    // on failure.
    const bool shown = Polling::waitFor([&] {
        field = window_.grabField();
        return FieldPictures::fieldShows(field, mirror_, heldCell_, &why, shownCursor());
    });
    if (shown)
        return true;
    // Kept for whoever looks into the failure.
    static int failures = 0;
    const QString saved = QDir::current().absoluteFilePath(
        QStringLiteral("realwindow-field-%1-%2.png").arg(QCoreApplication::applicationPid()).arg(++failures));
    field.save(saved);
    return fail(QStringLiteral("the field does not show the game (%1): %2").arg(saved, why));
}
