// A menu bar that wraps its menu titles onto further rows.
#include "ui/wrappingmenubar.h"

#include "pictures/resample.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionMenuItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The colour the style gives the pixel row above the bottom of one part of a
// menu bar (a title, or the empty area), drawn at scale 1.
QRgb rowColour(const QWidget* bar, QStyle::ControlElement element, QStyleOptionMenuItem option, int above = 0)
{
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    option.rect.moveTopLeft(QPoint(0, 0));
    QPainter painter(&image);
    bar->style()->drawControl(element, &option, &painter, bar);
    painter.end();
    return image.pixel(image.width() / 2, qMax(0, image.height() - 1 - above));
}

// One row of titles. Styles draw the line under a menu bar title by title,
// each piece a line from the title's left pixel to its right one: at a
// fractional scale every piece stops up to a device pixel short of the next,
// and the line has gaps. The row draws the line again, unbroken, as whole
// device pixels over the very rows the style's pieces take.
class MenuRow : public QMenuBar {
public:
    explicit MenuRow(QWidget* parent) : QMenuBar(parent)
    {
        // A desktop's global menu would take the rows out of the window.
        setNativeMenuBar(false);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QMenuBar::paintEvent(event);
        const qreal ratio = devicePixelRatioF();
        if (!Pictures::isFractionalScale(ratio) || width() <= 0 || height() < 2)
            return;

        QStyleOptionMenuItem area;
        area.palette = palette();
        area.state = QStyle::State_None;
        area.menuItemType = QStyleOptionMenuItem::EmptyArea;
        area.checkType = QStyleOptionMenuItem::NotCheckable;
        area.rect = rect();
        area.menuRect = rect();
        const QRgb line = rowColour(this, QStyle::CE_MenuBarEmptyArea, area);
        if (line == rowColour(this, QStyle::CE_MenuBarEmptyArea, area, 2))
            return; // the style draws no line

        QPainter painter(this);
        const QTransform toDevice = painter.deviceTransform();
        auto deviceX = [&](int x) { return qRound(toDevice.map(QPointF(x, 0)).x()); };
        // Where a width-1 line along the bottom pixel row lands: centred on
        // that row's top edge, one logical pixel thick.
        const qreal centre = toDevice.map(QPointF(0, height() - 1)).y();
        const int top = qRound(centre - ratio / 2);
        const int bottom = qMax(top + 1, qRound(centre + ratio / 2));

        // Not under a title the style draws without the line (an open menu's).
        QList<std::pair<int, int>> spans{{deviceX(0), deviceX(width())}};
        for (QAction* action : actions()) {
            const QRect title = actionGeometry(action);
            if (title.isEmpty())
                continue;
            QStyleOptionMenuItem option;
            initStyleOption(&option, action);
            option.rect = title;
            if (rowColour(this, QStyle::CE_MenuBarItem, option) == line)
                continue;
            const int left = deviceX(title.left());
            const int right = deviceX(title.left() + title.width());
            QList<std::pair<int, int>> rest;
            for (const auto& [from, to] : spans) {
                if (from < left)
                    rest.append({from, qMin(to, left)});
                if (to > right)
                    rest.append({qMax(from, right), to});
            }
            spans = rest;
        }

        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        const QPointF zero = painter.deviceTransform().map(QPointF(0, 0));
        for (const auto& [from, to] : spans)
            painter.fillRect(QRectF(QPointF(from, top) - zero, QSizeF(to - from, bottom - top)), QColor::fromRgba(line));
    }
};

QMenuBar* newRow(QWidget* parent)
{
    return new MenuRow(parent);
}

} // namespace

WrappingMenuBar::WrappingMenuBar(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

WrappingMenuBar::~WrappingMenuBar() = default;

void WrappingMenuBar::addMenu(QMenu* menu)
{
    if (!probe_)
        probe_ = std::unique_ptr<QMenuBar>(newRow(nullptr));
    menus_.append(menu);
    probeTitles_.append(new QAction(menu->title(), probe_.get()));
    menu->installEventFilter(this);
    arrangement_.clear();
    arrange(width());
}

// The size hint of a single menu bar holding these titles. One hidden bar
// serves every measurement: laying out the menus measures often, and each
// new menu bar loads the style's icons again. It measures stand-ins with the
// menus' titles: the menus' own actions, put on it even for a moment, would
// tie their accessible objects to a bar that nobody sees.
QSize WrappingMenuBar::titlesSizeHint(const QList<QMenu*>& menus) const
{
    for (QMenu* menu : menus)
        probe_->addAction(probeTitles_[menus_.indexOf(menu)]);
    const QSize size = probe_->sizeHint();
    for (QAction* action : probe_->actions())
        probe_->removeAction(action);
    return size;
}

// The width a single menu bar needs to show these titles in full.
int WrappingMenuBar::titlesWidth(const QList<QMenu*>& menus) const
{
    return titlesSizeHint(menus).width();
}

int WrappingMenuBar::rowHeight() const
{
    return titlesSizeHint(menus_.mid(0, 1)).height();
}

// Fills each row with as many titles as fit, in order; a title too wide
// for any row still gets a row of its own.
QList<QList<QMenu*>> WrappingMenuBar::split(int width) const
{
    QList<QList<QMenu*>> rows;
    QList<QMenu*> row;
    for (QMenu* menu : menus_) {
        QList<QMenu*> longer = row;
        longer.append(menu);
        if (!row.isEmpty() && titlesWidth(longer) > width) {
            rows.append(row);
            row = {menu};
        } else {
            row = longer;
        }
    }
    if (!row.isEmpty())
        rows.append(row);
    return rows;
}

int WrappingMenuBar::heightForWidth(int width) const
{
    return int(qMax<qsizetype>(1, split(width).size())) * rowHeight();
}

QSize WrappingMenuBar::sizeHint() const
{
    return {titlesWidth(menus_), heightForWidth(width())};
}

void WrappingMenuBar::arrange(int width)
{
    const QList<QList<QMenu*>> arrangement = split(width);
    if (arrangement == arrangement_ && !rows_.isEmpty())
        return;
    arrangement_ = arrangement;

    QList<QMenuBar*> rowsBefore;
    for (QMenu* menu : menus_)
        rowsBefore.append(rowOf(menu));

    while (rows_.size() < qMax<qsizetype>(1, arrangement.size())) {
        rows_.append(newRow(this));
        layout_->addWidget(rows_.last());
    }
    while (rows_.size() > qMax<qsizetype>(1, arrangement.size()))
        delete rows_.takeLast();

    for (qsizetype i = 0; i < rows_.size(); ++i) {
        QMenuBar* row = rows_[i];
        for (QAction* action : row->actions())
            row->removeAction(action);
        if (i < arrangement.size()) {
            for (QMenu* menu : arrangement[i])
                row->addAction(menu->menuAction());
        }
    }
    for (qsizetype i = 0; i < menus_.size(); ++i) {
        if (rowOf(menus_[i]) != rowsBefore[i])
            forgetAccessibleTitle(menus_[i]);
    }
    setFixedHeight(int(rows_.size()) * rowHeight());
}

// The toolkit keeps one accessible object per menu title, made for the
// menu bar that first showed it: it would go on reporting that bar's place
// for the title (nothing, once the title has moved to another row). Dropped,
// it is made afresh for the title's new row when next asked for.
void WrappingMenuBar::forgetAccessibleTitle(QMenu* menu)
{
#if QT_CONFIG(accessibility)
    if (QAccessibleInterface* title = QAccessible::queryAccessibleInterface(menu->menuAction()))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(title));
#else
    Q_UNUSED(menu);
#endif
}

void WrappingMenuBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        arrange(event->size().width());
}

void WrappingMenuBar::openFirstMenu()
{
    if (menus_.isEmpty())
        return;
    if (QMenuBar* row = rowOf(menus_.first()))
        openFromKeyboard(row, menus_.first());
}

// As the keyboard opens a menu within a row: its first item highlighted,
// where a screen reader starts reading.
void WrappingMenuBar::openFromKeyboard(QMenuBar* row, QMenu* menu)
{
    row->setActiveAction(menu->menuAction());
    const QList<QAction*> items = menu->actions();
    const auto first = std::find_if(items.begin(), items.end(), [](const QAction* item) {
        return !item->isSeparator() && item->isEnabled() && item->isVisible();
    });
    if (first != items.end())
        menu->setActiveAction(*first);
}

QMenuBar* WrappingMenuBar::rowOf(QMenu* menu) const
{
    for (QMenuBar* row : rows_) {
        if (row->actions().contains(menu->menuAction()))
            return row;
    }
    return nullptr;
}

// Left and right in an open menu go on to the neighbouring menu also when
// it sits on another row; within a row the menu bar does it itself.
bool WrappingMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || event->type() != QEvent::KeyPress || menus_.size() < 2)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const QAction* active = menu->activeAction();
    const bool opensSubmenu = key == Qt::Key_Right && active && active->menu();
    if ((key != Qt::Key_Left && key != Qt::Key_Right) || opensSubmenu)
        return QWidget::eventFilter(watched, event);

    const qsizetype count = menus_.size();
    const qsizetype step = key == Qt::Key_Right ? 1 : count - 1;
    QMenu* next = menus_[(menus_.indexOf(menu) + step) % count];
    QMenuBar* from = rowOf(menu);
    QMenuBar* to = rowOf(next);
    if (!from || !to || from == to)
        return QWidget::eventFilter(watched, event);

    menu->hide();
    from->setActiveAction(nullptr);
    openFromKeyboard(to, next);
    return true;
}
