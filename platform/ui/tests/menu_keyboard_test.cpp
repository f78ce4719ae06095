#include <gtest/gtest.h>

#include <QKeySequence>

#include "ui/menu_keyboard.h"

namespace {

using ui::MenuKeyboard;

// While the bar is worked with the keys it keeps those it moves along, opens
// and leaves with; a combination, a function key or any other key is the
// window's. An open menu keeps every key, and without one the window has them.
TEST(MenuKeyboard, WhichKeysTheMenusKeep) {
    constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
    struct Case {
        MenuKeyboard state;
        int key;
        Qt::KeyboardModifiers held;
        bool kept;
    };
    const Case cases[] = {
        // The bar's own keys, with Shift too.
        {MenuKeyboard::Bar, Qt::Key_Left, none, true},
        {MenuKeyboard::Bar, Qt::Key_Right, none, true},
        {MenuKeyboard::Bar, Qt::Key_Up, none, true},
        {MenuKeyboard::Bar, Qt::Key_Down, Qt::KeypadModifier, true},
        {MenuKeyboard::Bar, Qt::Key_Return, none, true},
        {MenuKeyboard::Bar, Qt::Key_Enter, Qt::KeypadModifier, true},
        {MenuKeyboard::Bar, Qt::Key_Space, none, true},
        {MenuKeyboard::Bar, Qt::Key_Escape, none, true},
        {MenuKeyboard::Bar, Qt::Key_Tab, none, true},
        {MenuKeyboard::Bar, Qt::Key_Backtab, Qt::ShiftModifier, true},
        {MenuKeyboard::Bar, Qt::Key_F, none, true},
        {MenuKeyboard::Bar, Qt::Key_E, Qt::ShiftModifier, true},
        {MenuKeyboard::Bar, Qt::Key_Adiaeresis, none, true},
        {MenuKeyboard::Bar, 0x0424, none, true},   // a Cyrillic letter
        // A modifier pressed alone begins a combination.
        {MenuKeyboard::Bar, Qt::Key_Control, Qt::ControlModifier, true},
        {MenuKeyboard::Bar, Qt::Key_Shift, Qt::ShiftModifier, true},
        {MenuKeyboard::Bar, Qt::Key_Alt, Qt::AltModifier, true},
        {MenuKeyboard::Bar, Qt::Key_Meta, Qt::MetaModifier, true},
        // Everything else is the window's.
        {MenuKeyboard::Bar, Qt::Key_S, Qt::ControlModifier, false},
        {MenuKeyboard::Bar, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, false},
        {MenuKeyboard::Bar, Qt::Key_Z, Qt::ControlModifier, false},
        {MenuKeyboard::Bar, Qt::Key_F, Qt::AltModifier, false},
        {MenuKeyboard::Bar, Qt::Key_Right, Qt::ControlModifier, false},
        {MenuKeyboard::Bar, Qt::Key_Down, Qt::AltModifier, false},
        {MenuKeyboard::Bar, Qt::Key_Return, Qt::ControlModifier, false},
        {MenuKeyboard::Bar, Qt::Key_F1, none, false},
        {MenuKeyboard::Bar, Qt::Key_F10, Qt::ShiftModifier, false},
        {MenuKeyboard::Bar, Qt::Key_Delete, none, false},
        {MenuKeyboard::Bar, Qt::Key_Home, none, false},
        {MenuKeyboard::Bar, Qt::Key_PageDown, none, false},
        {MenuKeyboard::Bar, Qt::Key_Backspace, none, false},
        {MenuKeyboard::Bar, Qt::Key_1, none, false},
        {MenuKeyboard::Bar, Qt::Key_Comma, none, false},
        {MenuKeyboard::Bar, Qt::Key_unknown, none, false},
        // An open menu keeps every key.
        {MenuKeyboard::Open, Qt::Key_S, Qt::ControlModifier, true},
        {MenuKeyboard::Open, Qt::Key_F1, none, true},
        {MenuKeyboard::Open, Qt::Key_Delete, none, true},
        {MenuKeyboard::Open, Qt::Key_Right, none, true},
        // Without a menu the window has them all.
        {MenuKeyboard::None, Qt::Key_Right, none, false},
        {MenuKeyboard::None, Qt::Key_F, none, false},
        {MenuKeyboard::None, Qt::Key_Escape, none, false},
        {MenuKeyboard::None, Qt::Key_Alt, Qt::AltModifier, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::MenuKeepsKey(c.state, c.key, c.held), c.kept)
            << "state " << int(c.state) << ", " << QKeySequence(QKeyCombination(c.held, Qt::Key(c.key))).toString().toStdString();
    }
}

}  // namespace
