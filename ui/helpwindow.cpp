// The program's own help window.
#include "ui/helpwindow.h"

#include <QKeySequence>
#include <QShortcut>
#include <QUrl>

HelpWindow::HelpWindow(const QString& path, QWidget* owner) : QTextBrowser(owner)
{
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Tolvy扫雷帮助"));
    setAccessibleName(QStringLiteral("帮助"));
    setSource(QUrl::fromLocalFile(path));
    resize(640, 720);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::showInFront()
{
    show();
    raise();
    activateWindow();
}
