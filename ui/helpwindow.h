// The program's own window for its help page, where the desktop has nothing
// that opens HTML: a plain read-only view of the page.
#pragma once

#include <QTextBrowser>

class HelpWindow : public QTextBrowser {
    Q_OBJECT

public:
    // A window of its own, kept by owner; shows the page at path.
    HelpWindow(const QString& path, QWidget* owner);

    // Shows the window, or brings it to the front when it is shown already.
    void showInFront();
};
