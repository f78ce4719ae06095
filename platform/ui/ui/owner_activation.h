#pragma once

// After a modal dialog closes, the window it was opened over becomes the
// active window again when no shown window of the program is active. The
// window system leaves it to a window manager, and without one no window is
// active after the dialog: no shortcut of the window (a menu's Alt+letter)
// works then until the window is clicked.

#include <QObject>

namespace ui {

class OwnerActivation : public QObject {
public:
    // Watches the dialogs of the whole application while it lives.
    explicit OwnerActivation(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
