// Message boxes caught instead of shown.
#include "caughtmessages.h"

#include "messagebox.h"

CaughtMessages::CaughtMessages()
{
    setMessageHook([this](const QString& text, MessageStyle style, const QString& title) {
        all << QStringLiteral("%1 [%2] %3").arg(title).arg(int(style)).arg(text);
    });
}

CaughtMessages::~CaughtMessages()
{
    setMessageHook({});
}
