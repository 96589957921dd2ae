// The game's main window for the in-process benchmarks.
#include "bench/benchwindow.h"

#include "ui/boardcanvas.h"
#include "ui/fieldlayout.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

BenchWindow::BenchWindow()
{
    // Sees the field's paints, and any dialog the game opens (the hall of
    // fame after a good time), which is turned down as soon as it shows so
    // that a scripted player never waits.
    qApp->installEventFilter(this);
    clock_.start();
}

BenchWindow::~BenchWindow()
{
    qApp->removeEventFilter(this);
}

bool BenchWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == canvas() && event->type() == QEvent::Paint) {
        ++paints_;
        lastPaintNs_ = clock_.nsecsElapsed();
    }
    if (event->type() == QEvent::Show) {
        if (auto* dialog = qobject_cast<QDialog*>(watched)) {
            ++dialogs_;
            QTimer::singleShot(0, dialog, &QDialog::reject);
        }
    }
    return false;
}

bool BenchWindow::showAndWaitForPaint()
{
    const int before = paints_;
    window().show();
    return waitForPaint(before);
}

bool BenchWindow::waitForPaint(int before)
{
    QElapsedTimer timer;
    timer.start();
    while (paints_ == before) {
        if (timer.elapsed() > 1000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

void BenchWindow::drain(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
}

void BenchWindow::press(Qt::MouseButton button, int column, int row)
{
    sendMouse(QEvent::MouseButtonPress, button, FieldLayout::cellOrigin(column, row) + QPoint(7, 7));
}

void BenchWindow::release(Qt::MouseButton button, int column, int row)
{
    sendMouse(QEvent::MouseButtonRelease, button, FieldLayout::cellOrigin(column, row) + QPoint(7, 7));
}
