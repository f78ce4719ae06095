#pragma once

#include <QGuiApplication>

// Paints what waits to be painted, user input left queued, so that a dialog
// closed just before a long job does not stay drawn over the window while
// the job holds the event loop. Nothing where there is no screen.
inline void PaintPendingWindows() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The wait cursor while a report fills its pages or writes its files; none
// where there is no screen (a program without a GUI application).
class WaitCursor {
public:
    WaitCursor() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            active_ = false;
    }
    ~WaitCursor() {
        if (active_) QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool active_ = true;
};
