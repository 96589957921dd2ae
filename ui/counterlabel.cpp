// The mine counter and the clock label.
#include "ui/counterlabel.h"

#include "dialogs/readonlytext.h"
#include "pictures/palette.h"
#include "ui/fieldlayout.h"

#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>

namespace {

// Named by what it counts with its number, so that the meaning is read
// wherever the number is: in a review of the screen, in a summary of the
// window, from the strip.
// The same words are its text, for a screen reader that reads a label by
// its text.
class CounterAccessible : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit CounterAccessible(CounterLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return wholeText();
        return QAccessibleWidget::text(t);
    }
    using ReadOnlyText::text;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString wholeText() const override { return static_cast<const CounterLabel*>(widget())->spokenText(); }
};

QAccessibleInterface* counterFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(CounterLabel::staticMetaObject.className()) && object->isWidgetType())
        return new CounterAccessible(static_cast<CounterLabel*>(object));
    return nullptr;
}

// The counters show only digits and a minus sign: a Latin serif face draws
// them without loading a CJK face, which costs megabytes of memory.
QFont counterFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("隶书"), QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(19);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

CounterLabel::CounterLabel(const QString& objectName, const QString& description, QWidget* parent)
    : SunkenLabel(Palette::counterBackground, parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(counterFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(objectName);
    setAccessibleDescription(description);
    setFixedSize(FieldLayout::counterSize);
    setContentsMargins(1, 1, 1, 1);
    setAlignment(Qt::AlignCenter);
    setFont(counterFont());
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Palette::counterText);
    setPalette(colours);
}

QString CounterLabel::spokenText() const
{
    QStringList words{accessibleDescription(), text().isEmpty() ? QStringLiteral("0") : text(), unit_};
    words.removeAll(QString());
    return words.join(u' ');
}

void CounterLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = text();
    const QRect inner = contentsRect();
    const QFontMetricsF metrics(font());
    const qreal advance = metrics.horizontalAdvance(shown);
    const QRectF ink = metrics.boundingRect(shown);
    // How far the ink reaches left and right of the text's centre, and the
    // room there is: half the box inside its edge, less a pixel of black
    // so that no ink touches the edge. Up to three characters, the box's
    // own width, the text is drawn as it always was.
    const qreal reach = std::max(advance / 2 - ink.left(), ink.right() - advance / 2);
    const qreal room = inner.width() / 2.0 - 1.5;
    if (shown.size() <= 3 || reach <= room) {
        SunkenLabel::paintEvent(event);
        return;
    }

    // Squeezed across only: the digits keep their height and their line.
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.translate(inner.left() + inner.width() / 2.0, 0);
    painter.scale(room / reach, 1);
    painter.drawText(QRectF(-advance / 2, inner.top(), advance, inner.height()), Qt::AlignCenter, shown);
    painter.resetTransform();
    drawSunkenEdge(painter, rect(), 1);
}
