// The real message box and the hook that can stand in for it.
#include "dialogs/messagebox.h"

#include "dialogs/dialogplacement.h"
#include "dialogs/readonlytext.h"

#include <QAccessibleWidget>
#include <QMessageBox>

namespace {

// A box whose text is its message and the informative text below it.
class MessageBoxAccessible : public QAccessibleWidget, public ReadOnlyText {
public:
    // The box is exposed to assistive tools with the alert message role.
    explicit MessageBoxAccessible(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    // The text interface is the ReadOnlyText side, backed by wholeText; every other interface
    // comes from the widget.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    using QAccessibleWidget::text;

    QString wholeText() const override
    {
        const auto* box = static_cast<const QMessageBox*>(widget());
        // Null and empty texts are both removed, so a box without informative text gives just its
        // message, with no trailing newline.
        QStringList texts{box->text(), box->informativeText()};
        texts.removeAll(QString());
        return texts.join(u'\n');
    }
};

QAccessibleInterface* messageBoxFactory(const QString& className, QObject* object)
{
    // Null for every other class, so the toolkit makes its own interface for those.
    if (className == QLatin1String("QMessageBox") && object->isWidgetType())
        return new MessageBoxAccessible(static_cast<QMessageBox*>(object));
    return nullptr;
}

MessageHook& currentHook()
{
    // Made on first use and shared by every call, so a hook set once stays until replaced.
    static MessageHook hook;
    return hook;
}

} // namespace

void setMessageHook(MessageHook hook)
{
    currentHook() = std::move(hook);
}

void showMessage(const QString& text, MessageStyle style, const QString& title)
{
    if (currentHook()) {
        currentHook()(text, style, title);
        return;
    }
    showMessageBox(text, style, title);
}

void showMessageBox(const QString& text, MessageStyle style, const QString& title)
{
    // Installed before the box is built, as the factory must be in place by then.
    installReadableMessageBoxes();
    QMessageBox box(style == MessageStyle::Information ? QMessageBox::Information : QMessageBox::NoIcon,
                    title, text, QMessageBox::Ok);
    // The message is shown as plain text, never read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // False: the box is kept on screen as it opens and once framed, not on every resize.
    WindowPlacement::keepOnScreenWhenShown(box, false);
    box.exec();
}

void installReadableMessageBoxes()
{
    // The initialiser runs once, so the factory is installed a single time however often this is
    // called.
    static const bool installed = [] {
        QAccessible::installFactory(messageBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
