#pragma once

// Which keys the program's menus take from the window: every key while a
// menu, context menu or list of a combo box is open; while the menu bar is
// worked with the keys and no menu is open, the keys it moves along, opens
// and leaves with. The window system may still hand such keys to the focus
// widget of the window behind first.

#include <Qt>

class QWidget;

namespace ui {

enum class MenuKeyboard {
    None,   // the window has the keyboard
    Bar,    // the menu bar is worked with the keys, no menu open
    Open,   // a menu, context menu or list of a combo box is open
};

MenuKeyboard CurrentMenuKeyboard();

// Whether a key typed in that state stays with the menus. Any other key is
// the window's, as if no menu had been touched: from the bar, it lets go of
// the keyboard first (LeaveMenuBar).
bool MenuKeepsKey(MenuKeyboard state, int qtKey, Qt::KeyboardModifiers modifiers);

// Ends the bar's keyboard state as a second Escape does: the keyboard goes
// back to the widget that had it.
void LeaveMenuBar();

// Whether keys typed now go to this top-level window itself: it is the
// active window and no menu has the keyboard.
bool HasKeyboard(const QWidget* window);

}  // namespace ui
