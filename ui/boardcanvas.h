// The field on the screen: a retained image of the cells that drawing
// operations change and paintEvent only copies, the mouse on it, the
// keyboard's cell cursor drawn over it, and what each cell shows for the
// accessibility tree.
#pragma once

#include "rules/cellcode.h"
#include "ui/tilesheet.h"

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QPainter;

#include <cstdint>

class BoardCanvas : public QWidget {
    Q_OBJECT

public:
    explicit BoardCanvas(const TileSheet& tiles, QWidget* parent = nullptr);

    // Sets the outer size; the retained image covers the area inside the edge.
    void resizeCanvas(const QSize& outerSize);
    // The cells that the field has, before the field is drawn for them; the
    // cursor moves to the nearest of them. columns, rows >= 1
    void setFieldSize(int columns, int rows);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    /* 1 <= column <= columns, 1 <= row <= rows */
    CellPicture picture(int column, int row) const { return pictures_[index(column, row)]; }
    // Where the cell's picture lies, in the canvas's coordinates.
    static QRect cellRect(int column, int row);

    // The keyboard's cell cursor: where it is (column, row from 1), and
    // whether it is drawn. It is drawn over the retained image, never into it.
    QPoint cursorCell() const { return cursor_; }
    bool isCursorShown() const { return cursorShown_; }
    /* inside the field */
    void moveCursor(QPoint cell);
    void hideCursor();
    // Whether the field's keys come here: the accessible focus is then on
    // the cursor's cell.
    bool holdsKeys() const;
    // Tells a screen reader about the cursor's cell anew with a report of
    // what just happened, spoken before or after the cell's name (either
    // may be empty: the cell's new name is news enough). While the field does not hold the keys the report
    // waits for their return; a move of the cursor drops it.
    void reportAtCursor(const QString& before, const QString& after = {});
    // A new game of mines on this field, reported as above.
    void reportNewGame(int mines);
    // Cells showing an uncovered picture: empty or a number.
    int uncoveredCount() const;
    // The picture behind the cells, at the top-left at natural size; the
    // retained image is rebuilt at the current size.
    void setBackgroundPicture(const QImage& picture);
    void setExplodedMinePicture(const QImage& picture);

    /* cells lie inside the image; 0 <= tile < Tile::Count */
    void drawTile(int column, int row, TileIndex tile);
    void drawQuestionMark(int column, int row);
    void drawExplodedMine(int column, int row);
    // Back to the background picture: every cell looks covered.
    void clear();

    // Holds back repaints until resumeRedraw; one level, not counted.
    void suspendRedraw();
    void resumeRedraw();

    const QImage& image() const { return image_; }

signals:
    // Positions are pixels of the image: inside the edge, negative left of and above it.
    void leftPressed(int x, int y);
    void rightPressed(int x, int y);
    void mouseMoved(int x, int y);
    void leftReleased(int x, int y);
    void rightReleased(int x, int y);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int index(int column, int row) const { return (row - 1) * columns_ + (column - 1); }
    void noteShown(int column, int row, CellPicture picture);
    void updateCursorCell();
    void announceCursorCell(bool moved = false);
    void announceLater();
    void reclaimKeys();
    QWidget* idleMenuBar() const;
    void copyPicture(const QImage& source, const QRect& sourceRect, const QPoint& at);
    void paintQuestionMark(QPainter& painter) const;
    void makeDeviceImage(qreal ratio);
    void drawDeviceCell(int column, int row, CellPicture picture);
    QRect deviceCellRect(int column, int row) const;
    void changed(const QRect& imageRect);
    QPoint imagePosition(const QMouseEvent* event) const;
    using ButtonSignal = void (BoardCanvas::*)(int x, int y);
    void emitForButton(QMouseEvent* event, ButtonSignal left, ButtonSignal right);

    const TileSheet& tiles_;
    QImage background_;
    QImage explodedMine_;
    QImage image_;
    QRect pending_;
    // On a screen of fractional scale: the whole canvas in device pixels,
    // kept alongside image_ while that scale lasts (deviceRatio_ 0: none).
    qreal deviceRatio_ = 0;
    QImage deviceImage_;
    QImage deviceBackground_;
    QList<QImage> deviceTiles_;   // the tile sheet's tiles, then the exploded mine
    bool suspended_ = false;

    int columns_ = 0;
    int rows_ = 0;
    QList<CellPicture> pictures_;
    QPoint cursor_{1, 1};
    bool cursorShown_ = false;
    bool reportPending_ = false;
    QString pendingBefore_;
    QString pendingAfter_;
    bool announcePosted_ = false;
    QElapsedTimer reportTold_;
};
