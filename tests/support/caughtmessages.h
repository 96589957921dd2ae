// The program's message boxes caught instead of shown, for the dialogs'
// tests: each as "title [style] text".
#pragma once

#include <QStringList>

class CaughtMessages {
public:
    CaughtMessages();
    // The real boxes come back.
    ~CaughtMessages();
    CaughtMessages(const CaughtMessages&) = delete;
    CaughtMessages& operator=(const CaughtMessages&) = delete;

    QStringList all;
};
