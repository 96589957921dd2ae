// The real message box and the hook that can stand in for it.
#include "dialogs/messagebox.h"

#include <QAccessibleWidget>
#include <QMessageBox>

namespace {

// A box whose text is its message and the informative text below it; read
// only, with no caret or selection.
class MessageBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit MessageBoxAccessible(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return wholeText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(wholeText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    using QAccessibleWidget::text;

private:
    QString wholeText() const
    {
        const auto* box = static_cast<const QMessageBox*>(widget());
        QStringList texts{box->text(), box->informativeText()};
        texts.removeAll(QString());
        return texts.join(u'\n');
    }
};

QAccessibleInterface* messageBoxFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QMessageBox") && object->isWidgetType())
        return new MessageBoxAccessible(static_cast<QMessageBox*>(object));
    return nullptr;
}

MessageHook& currentHook()
{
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
    installReadableMessageBoxes();
    QMessageBox box(style == MessageStyle::Information ? QMessageBox::Information : QMessageBox::NoIcon,
                    title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void installReadableMessageBoxes()
{
    static const bool installed = [] {
        QAccessible::installFactory(messageBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
