/*
 * Swallows close requests aimed at windows that bypass the window manager, and lets every other
 * event pass on.
 */
#include "ui/strayclosefilter.h"

#include <QEvent>
#include <QWindow>

bool StrayCloseFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close || !watched->isWindowType())
        return false;
    if (!(static_cast<QWindow*>(watched)->flags() & Qt::X11BypassWindowManagerHint))
        return false;
    event->ignore();
    return true;
}
