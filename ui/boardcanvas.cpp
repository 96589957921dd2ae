// The field on the screen.
#include "ui/boardcanvas.h"

#include "pictures/palette.h"
#include "pictures/resample.h"
#include "ui/boardaccessible.h"
#include "ui/devicepixels.h"
#include "ui/fieldlayout.h"
#include "ui/sunkenedge.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QMenuBar>
#include <QWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cstring>

namespace {

constexpr int edge = FieldLayout::canvasEdge;
constexpr qint64 reportRepeatMs = 1500;

QFont canvasFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

// The device pixels a widget of this size reaches into.
QSize onDevice(QSize size, qreal ratio)
{
    return {qCeil(size.width() * ratio - 1e-9), qCeil(size.height() * ratio - 1e-9)};
}

#if QT_CONFIG(accessibility)
// The cell's entry in the canvas's accessible table; made on demand.
QAccessibleInterface* accessibleCell(BoardCanvas* canvas, int column, int row)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(canvas);
    if (!table || !table->tableInterface())
        return nullptr;
    return table->tableInterface()->cellAt(row - 1, column - 1);
}
#endif

} // namespace

BoardCanvas::BoardCanvas(const TileSheet& tiles, QWidget* parent)
    : QWidget(parent), tiles_(tiles)
{
    BoardAccessible::install();
    setObjectName(QStringLiteral("boardCanvas"));
    setAccessibleName(QStringLiteral("雷区"));
    // Holding the focus gives the keys to the window and the accessible
    // focus to the cursor's cell; it draws nothing.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFont(canvasFont());
    setContentsMargins(edge, edge, edge, edge);
    // Wherever the focus went in the window, once a menu or dialog is done
    // the keys come back to the field, and a screen reader with them.
    connect(qApp, &QApplication::focusChanged, this, &BoardCanvas::announceLater);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &BoardCanvas::announceLater);
}

void BoardCanvas::resizeCanvas(const QSize& outerSize)
{
    setFixedSize(outerSize);
    if (image_.isNull())
        setBackgroundPicture(background_);
}

void BoardCanvas::setFieldSize(int columns, int rows)
{
    const bool resized = columns != columns_ || rows != rows_;
    columns_ = columns;
    rows_ = rows;
    // A field of the same size keeps its pictures until they are drawn
    // over, so that each change is announced.
    if (resized)
        pictures_.fill(Tile::Covered, qsizetype(columns) * rows);
    const QPoint nearest(qBound(1, cursor_.x(), columns), qBound(1, cursor_.y(), rows));
    if (nearest != cursor_) {
        updateCursorCell();
        cursor_ = nearest;
        updateCursorCell();
    }
#if QT_CONFIG(accessibility)
    if (resized && QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&event);
    }
#else
    Q_UNUSED(resized);
#endif
}

// A finished game disables the field, which loses the focus; the window
// still sends the field's keys here then.
bool BoardCanvas::holdsKeys() const
{
    return hasFocus() || (isActiveWindow() && (!QApplication::focusWidget() || idleMenuBar()));
}

QRect BoardCanvas::cellRect(int column, int row)
{
    return {FieldLayout::cellOrigin(column, row) + QPoint(edge, edge), QSize(FieldLayout::cellSize, FieldLayout::cellSize)};
}

void BoardCanvas::moveCursor(QPoint cell)
{
    reportPending_ = false;
    updateCursorCell();
    cursor_ = cell;
    cursorShown_ = true;
    updateCursorCell();
    announceCursorCell(true);
}

void BoardCanvas::hideCursor()
{
    if (!cursorShown_)
        return;
    updateCursorCell();
    cursorShown_ = false;
}

void BoardCanvas::updateCursorCell()
{
    if (cursorShown_)
        update(cellRect(cursor_.x(), cursor_.y()));
}

// The accessible focus is on the cursor's cell, so that a screen reader
// reads the cell the cursor reaches; a report waiting is told with it. The
// focus coming back to the field soon after a report (a closing menu's
// moves of the focus) may tell it again; later it tells the cell alone.
void BoardCanvas::announceCursorCell(bool moved)
{
#if QT_CONFIG(accessibility)
    if (!QAccessible::isActive() || !holdsKeys() || columns_ == 0 || QApplication::activePopupWidget())
        return;
    auto* board = static_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(this));
    if (!board)
        return;
    QAccessibleInterface* cell = nullptr;
    if (reportPending_) {
        cell = board->renewCell(cursor_.y() - 1, cursor_.x() - 1, pendingBefore_, pendingAfter_);
        reportPending_ = false;
        reportTold_.start();
    } else if (moved || !reportTold_.isValid() || reportTold_.hasExpired(reportRepeatMs)) {
        cell = board->plainCellAt(cursor_.y() - 1, cursor_.x() - 1);
    } else {
        cell = board->cellAt(cursor_.y() - 1, cursor_.x() - 1);
    }
    if (cell) {
        board->noteTold(cell);
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
#endif
}

void BoardCanvas::reportAtCursor(const QString& before, const QString& after)
{
    reportPending_ = true;
    pendingBefore_ = before;
    pendingAfter_ = after;
    announceCursorCell();
    // Made during a menu command or a dialog, it waits for the keys to come back.
    if (reportPending_)
        announceLater();
}

void BoardCanvas::reportNewGame(int mines)
{
    reportAtCursor(QStringLiteral("新游戏，%1行%2列，%3个地雷").arg(rows_).arg(columns_).arg(mines));
}

int BoardCanvas::uncoveredCount() const
{
    return int(std::count_if(pictures_.begin(), pictures_.end(),
                             [](CellPicture picture) { return picture < Tile::Covered; }));
}

// After the toolkit's own news of the focus, which names the field as a
// whole, and once a closing menu has settled where the focus goes.
void BoardCanvas::announceLater()
{
    if (announcePosted_)
        return;
    announcePosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            announcePosted_ = false;
            reclaimKeys();
            announceCursorCell();
        },
        Qt::QueuedConnection);
}

// A menu bar keeps the focus only while one of its titles is highlighted,
// though a closed menu may leave it there; a field that cannot take the
// focus (a finished game's) leaves it wherever it is. Either way the keys
// come to the field.
QWidget* BoardCanvas::idleMenuBar() const
{
    auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
    return bar && !bar->activeAction() && bar->window() == window() ? bar : nullptr;
}

void BoardCanvas::reclaimKeys()
{
    if (!isActiveWindow() || QApplication::activePopupWidget() || !isEnabled() || !isVisible())
        return;
    if (!QApplication::focusWidget() || idleMenuBar())
        setFocus(Qt::OtherFocusReason);
}

// The focus changes nothing that is drawn: no repaint.
void BoardCanvas::focusInEvent(QFocusEvent*)
{
    announceLater();
}

void BoardCanvas::focusOutEvent(QFocusEvent*) {}

// Draws nothing: the picture was just drawn. Outside the field (the canvas
// before its first layout) nothing is kept.
void BoardCanvas::noteShown(int column, int row, CellPicture picture)
{
    if (column < 1 || column > columns_ || row < 1 || row > rows_)
        return;
    CellPicture& shown = pictures_[index(column, row)];
    if (shown == picture)
        return;
    shown = picture;
#if QT_CONFIG(accessibility)
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface* cell = accessibleCell(this, column, row)) {
        QAccessibleEvent event(cell, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
#endif
}

void BoardCanvas::setBackgroundPicture(const QImage& picture)
{
    background_ = picture.convertToFormat(QImage::Format_RGB32);
    image_ = QImage(contentsRect().size(), QImage::Format_RGB32);
    deviceRatio_ = 0;
    clear();
}

void BoardCanvas::setExplodedMinePicture(const QImage& picture)
{
    explodedMine_ = picture.convertToFormat(QImage::Format_RGB32);
    deviceRatio_ = 0;
}

void BoardCanvas::drawTile(int column, int row, TileIndex tile)
{
    copyPicture(tiles_.image(), TileSheet::tileRect(tile), FieldLayout::cellOrigin(column, row));
    drawDeviceCell(column, row, CellPicture(tile));
    noteShown(column, row, CellPicture(tile));
}

void BoardCanvas::drawQuestionMark(int column, int row)
{
    copyPicture(tiles_.image(), TileSheet::tileRect(Tile::Covered), FieldLayout::cellOrigin(column, row));

    const QPoint cell = FieldLayout::cellOrigin(column, row);
    QPainter painter(&image_);
    painter.translate(cell);
    paintQuestionMark(painter);
    painter.end();
    drawDeviceCell(column, row, CellPictures::QuestionMark);
    changed(QRect(cell, QSize(16, 16)));
    noteShown(column, row, CellPictures::QuestionMark);
}

// Over the covered tile, in the cell's own coordinates.
void BoardCanvas::paintQuestionMark(QPainter& painter) const
{
    const QPoint textTopLeft(3, 2);
    painter.setClipRect(QRect(0, 0, 16, 16));
    painter.setFont(font());
    painter.setPen(Palette::questionMark);
    // The text's top is the top of its character cell, not of the font's
    // tall line box, so the mark sits on the tile's face.
    const int baseline = textTopLeft.y() + qRound(font().pixelSize() * 0.88);
    painter.drawText(QPoint(textTopLeft.x(), baseline), QStringLiteral("？"));
}

void BoardCanvas::drawExplodedMine(int column, int row)
{
    copyPicture(explodedMine_, explodedMine_.rect(), FieldLayout::cellOrigin(column, row));
    drawDeviceCell(column, row, CellPictures::ExplodedMine);
    noteShown(column, row, CellPictures::ExplodedMine);
}

void BoardCanvas::clear()
{
    if (background_.size() == image_.size()) {
        // Shares the background's pixels until the first cell is drawn.
        image_ = background_;
        changed(image_.rect());
    } else {
        image_.fill(Palette::panel);
        copyPicture(background_, background_.rect(), QPoint(0, 0));
        changed(image_.rect());
    }
    if (deviceRatio_ != 0)
        deviceImage_ = deviceBackground_;
    for (int row = 1; row <= rows_; ++row) {
        for (int column = 1; column <= columns_; ++column)
            noteShown(column, row, Tile::Covered);
    }
}

void BoardCanvas::suspendRedraw()
{
    suspended_ = true;
}

void BoardCanvas::resumeRedraw()
{
    if (!suspended_)
        return;
    suspended_ = false;
    if (!pending_.isEmpty())
        update(pending_);
    pending_ = QRect();
}

// A row-by-row copy between images of one format, clipped to the image.
void BoardCanvas::copyPicture(const QImage& source, const QRect& sourceRect, const QPoint& at)
{
    const QRect target = QRect(at, sourceRect.size()).intersected(image_.rect());
    if (target.isEmpty() || source.isNull())
        return;
    const QPoint from = sourceRect.topLeft() + (target.topLeft() - at);
    const size_t bytes = size_t(target.width()) * 4;
    // The row addresses are worked out once: a flood copies thousands of
    // short rows, and asking the image for each would cost more than the copy.
    const qsizetype inStride = source.bytesPerLine();
    const qsizetype outStride = image_.bytesPerLine();
    const uchar* in = source.constBits() + from.y() * inStride + from.x() * 4;
    uchar* out = image_.bits() + target.y() * outStride + target.x() * 4;
    for (int y = 0; y < target.height(); ++y, in += inStride, out += outStride)
        std::memcpy(out, in, bytes);
    changed(target);
}

// What changes while repaints are held shows as one rectangle around it all:
// a flood's hundreds of cells as a region cost more to collect, clip and
// send to the screen than the unchanged pixels inside the rectangle.
void BoardCanvas::changed(const QRect& imageRect)
{
    QRect widgetRect = imageRect.translated(edge, edge);
    // Device pixels of a cell may reach into the logical pixels around it.
    if (deviceRatio_ != 0)
        widgetRect.adjust(-1, -1, 1, 1);
    if (suspended_)
        pending_ |= widgetRect;
    else
        update(widgetRect);
}

void BoardCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    if (Pictures::isFractionalScale(ratio)) {
        if (ratio != deviceRatio_ || deviceImage_.size() != onDevice(size(), ratio))
            makeDeviceImage(ratio);
        // Where the device picture starts half a pixel in, nothing stale shows.
        painter.fillRect(rect(), Palette::panel);
        DevicePixels::draw(painter, QPoint(0, 0), deviceImage_);
    } else {
        if (deviceRatio_ != 0) {
            deviceRatio_ = 0;
            deviceImage_ = deviceBackground_ = QImage();
            deviceTiles_.clear();
        }
        // On a scaled screen each image pixel becomes a block of screen pixels, never a blur.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(contentsRect().topLeft(), image_);
    }
    drawSunkenEdge(painter, rect(), edge);
    if (cursorShown_ && columns_ > 0) {
        // Two rings inside the cell, dark outside light, so that one of them
        // stands out on every picture a cell can show.
        const QRect cell = cellRect(cursor_.x(), cursor_.y());
        painter.setPen(Palette::black);
        painter.drawRect(cell.adjusted(1, 1, -2, -2));
        painter.setPen(Palette::white);
        painter.drawRect(cell.adjusted(2, 2, -3, -3));
    }
}

// At a fractional scale every picture pixel is to cover the same area, so
// each cell's picture is its tile resampled by area once, the same for every
// cell, and put with its top-left on the device pixel nearest to the cell's
// corner. Where 16 picture pixels are not a whole number of device pixels
// (not at 1.25, 1.5 or 1.75), cells are one device pixel wider or narrower
// by their place and the tile's partly covered last pixel is cut or shown
// whole; only those edge pixels differ.
QRect BoardCanvas::deviceCellRect(int column, int row) const
{
    const QPoint corner = FieldLayout::cellOrigin(column, row) + QPoint(edge, edge);
    const auto device = [this](int logical) { return qRound(logical * deviceRatio_); };
    const QPoint topLeft(device(corner.x()), device(corner.y()));
    const QPoint end(device(corner.x() + FieldLayout::cellSize), device(corner.y() + FieldLayout::cellSize));
    return {topLeft, end - QPoint(1, 1)};
}

void BoardCanvas::drawDeviceCell(int column, int row, CellPicture picture)
{
    if (deviceRatio_ == 0)
        return;
    const QImage& tile = picture == CellPictures::ExplodedMine ? deviceTiles_.last()
                         : picture == CellPictures::QuestionMark ? deviceTiles_.at(Tile::Covered)
                                                                 : deviceTiles_.at(picture);
    const QRect target = deviceCellRect(column, row).intersected(deviceImage_.rect());
    if (target.isEmpty())
        return;
    const QRect fromTile = QRect(QPoint(0, 0), target.size()).intersected(tile.rect());
    const size_t bytes = size_t(fromTile.width()) * 4;
    for (int y = 0; y < fromTile.height(); ++y)
        std::memcpy(deviceImage_.scanLine(target.y() + y) + target.x() * 4, tile.constScanLine(y), bytes);
    if (picture == CellPictures::QuestionMark) {
        // The mark is text: Qt draws it at the screen's own resolution.
        QPainter painter(&deviceImage_);
        painter.setClipRect(target);
        painter.translate(deviceCellRect(column, row).topLeft());
        painter.scale(deviceRatio_, deviceRatio_);
        paintQuestionMark(painter);
    }
}

// The covered field and every cell's present picture in device pixels, the
// picture behind the cells resampled as a whole and then cell by cell, so
// that a covered cell looks the same before and after it is drawn singly.
void BoardCanvas::makeDeviceImage(qreal ratio)
{
    deviceRatio_ = ratio;
    deviceTiles_.clear();
    for (TileIndex tile = 0; tile < Tile::Count; ++tile)
        deviceTiles_.append(Pictures::resampleByArea(tiles_.image().copy(TileSheet::tileRect(tile)), ratio));
    deviceTiles_.append(Pictures::resampleByArea(explodedMine_, ratio));

    QImage cleared(image_.size(), QImage::Format_RGB32);
    cleared.fill(Palette::panel);
    {
        QPainter painter(&cleared);
        painter.drawImage(0, 0, background_);
    }
    deviceImage_ = QImage(onDevice(size(), ratio), QImage::Format_RGB32);
    deviceImage_.fill(Palette::panel);
    {
        QPainter painter(&deviceImage_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, Pictures::resampleByArea(cleared, ratio, QPointF(edge, edge) * ratio));
    }
    QImage block;
    QImage blockOnDevice;
    for (int row = 1; FieldLayout::cellOrigin(1, row).y() + FieldLayout::cellSize <= cleared.height(); ++row) {
        for (int column = 1; FieldLayout::cellOrigin(column, 1).x() + FieldLayout::cellSize <= cleared.width(); ++column) {
            const QImage cell = cleared.copy(QRect(FieldLayout::cellOrigin(column, row), QSize(16, 16)));
            if (cell != block) {
                block = cell;
                blockOnDevice = Pictures::resampleByArea(block, ratio);
            }
            const QRect target = deviceCellRect(column, row).intersected(deviceImage_.rect());
            QPainter painter(&deviceImage_);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.setClipRect(target);
            painter.drawImage(target.topLeft(), blockOnDevice);
        }
    }
    deviceBackground_ = deviceImage_;
    for (int row = 1; row <= rows_; ++row) {
        for (int column = 1; column <= columns_; ++column) {
            const CellPicture shown = pictures_[index(column, row)];
            if (shown != Tile::Covered)
                drawDeviceCell(column, row, shown);
        }
    }
}

// Negative positions stay negative, however far left or above the pointer is.
// Qt rounds a widget's event position to whole pixels, which on a scaled
// screen moves the right half of every pixel into its neighbour; the position
// in the window keeps the fraction. The canvas's offset in the window is the
// whole number nearest to the difference of the two.
QPoint BoardCanvas::imagePosition(const QMouseEvent* event) const
{
    const QPointF inWindow = event->scenePosition();
    const QPointF offset = inWindow - event->position();
    const QPointF position = inWindow - QPointF(qFloor(offset.x() + 0.5), qFloor(offset.y() + 0.5));
    return {qFloor(position.x()) - edge, qFloor(position.y()) - edge};
}

// The mouse over the field takes the keyboard's cursor away, also over a
// finished game's field, which hears nothing else of the mouse.
bool BoardCanvas::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: hideCursor(); break;
    default: break;
    }
    return QWidget::event(event);
}

void BoardCanvas::mousePressEvent(QMouseEvent* event)
{
    emitForButton(event, &BoardCanvas::leftPressed, &BoardCanvas::rightPressed);
}

// Quick clicks arrive as double-clicks; they are presses like any other.
void BoardCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void BoardCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = imagePosition(event);
    emit mouseMoved(p.x(), p.y());
}

void BoardCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    emitForButton(event, &BoardCanvas::leftReleased, &BoardCanvas::rightReleased);
}

// The left or the right button's signal, with the event's position in the
// image; other buttons say nothing.
void BoardCanvas::emitForButton(QMouseEvent* event, ButtonSignal left, ButtonSignal right)
{
    const QPoint p = imagePosition(event);
    if (event->button() == Qt::LeftButton)
        emit (this->*left)(p.x(), p.y());
    else if (event->button() == Qt::RightButton)
        emit (this->*right)(p.x(), p.y());
}

// The field looks the same enabled or not; a finished game must not cost a repaint.
void BoardCanvas::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        announceLater();
    if (event->type() != QEvent::EnabledChange) {
        QWidget::changeEvent(event);
        return;
    }
#if QT_CONFIG(accessibility)
    QAccessible::State state;
    state.disabled = true;
    QAccessibleStateChangeEvent accessibleEvent(this, state);
    QAccessible::updateAccessibility(&accessibleEvent);
#endif
}
