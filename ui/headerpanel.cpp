// The sunken strip behind the mine counter, the face and the clock.
#include "ui/headerpanel.h"

#include "pictures/palette.h"

#include <QAccessibleWidget>

namespace {

// No name of its own: a screen reader reads the status bar as its children.
QAccessibleInterface* panelFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(HeaderPanel::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    return nullptr;
}

} // namespace

HeaderPanel::HeaderPanel(QWidget* parent) : SunkenLabel(Palette::panel, parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(panelFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("headerPanel"));
}

void HeaderPanel::place(QWidget* control, const QRect& inParent)
{
    control->setGeometry(inParent.translated(-pos()));
}
