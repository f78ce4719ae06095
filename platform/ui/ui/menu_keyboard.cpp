#include "ui/menu_keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

namespace ui {

MenuKeyboard CurrentMenuKeyboard() {
    // A popup never becomes the active window; it takes the keyboard all the same.
    if (QApplication::activePopupWidget() != nullptr) return MenuKeyboard::Open;
    if (qobject_cast<const QMenuBar*>(QApplication::focusWidget()) != nullptr) return MenuKeyboard::Bar;
    return MenuKeyboard::None;
}

bool MenuKeepsKey(MenuKeyboard state, int qtKey, Qt::KeyboardModifiers modifiers) {
    if (state != MenuKeyboard::Bar) return state == MenuKeyboard::Open;
    switch (qtKey) {
    // Pressed alone they begin a combination, or (Alt) leave the bar.
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta: return true;
    default: break;
    }
    if ((modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) return false;
    switch (qtKey) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return true;
    default: break;
    }
    // A letter of any layout picks a menu by its underlined letter.
    return qtKey > 0 && qtKey <= 0x10FFFF && QChar::isLetter(char32_t(qtKey));
}

void LeaveMenuBar() {
    auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
    if (bar == nullptr) return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &escape);
    // The bar keeps the focus when no widget had it before.
    if (bar->hasFocus()) bar->clearFocus();
}

bool HasKeyboard(const QWidget* window) {
    return window != nullptr && window->isActiveWindow() && CurrentMenuKeyboard() == MenuKeyboard::None;
}

}  // namespace ui
