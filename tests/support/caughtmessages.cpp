// Message boxes caught instead of shown.
#include "tests/support/caughtmessages.h"

#include "dialogs/messagebox.h"

CaughtMessages::CaughtMessages()
{
    // Each message box is appended to all instead of being shown, as long as this object lives.
    setMessageHook([this](const QString& text, MessageStyle style, const QString& title) {
        // The style is written between the brackets as its integer value.
        all << QStringLiteral("%1 [%2] %3").arg(title).arg(int(style)).arg(text);
    });
}

CaughtMessages::~CaughtMessages()
{
    // Clearing the hook drops the lambda that captured this.
    setMessageHook({});
}
