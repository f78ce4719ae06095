/*
 * Wraps each library control in a class that holds it through a guarded pointer and reaches it by
 * the library's messages. Create makes a fresh control of the wrapper's kind; the typed methods
 * pack their arguments into wParam, lParam or a record passed by address, and read the answer from
 * the message result. The tree combo wrapper also works on the inner tree directly to clear,
 * select and read item data.
 */
#include "spctrl/sp_controls.h"

#include <QTreeWidget>
#include <vector>

#include "ui/message.h"

// The guarded pointer turns null once the control is gone, so a control already destroyed with its
// dialog is not deleted a second time.
CSPCtrl::~CSPCtrl() { delete wnd_.data(); }

QWidget* CSPCtrl::Create(QWidget* parent, int id) {
    // A second Create destroys the control made or attached before it.
    delete wnd_.data();
    wnd_ = spcc_createcontrol(kind_, parent, id);
    return wnd_;
}

ui::LRESULT CSPCtrl::SendMessage(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) const {
    return ui::SendMessage(wnd_, message, wParam, lParam);
}

void CSPCheckGroupCtrl::AddItem(const std::string& text) const {
    SendMessage(WM_SP_CHECKGROUP_ADDITEM, 0, reinterpret_cast<ui::LPARAM>(text.c_str()));
}

bool CSPCheckGroupCtrl::GetCheck(int index) const {
    return SendMessage(WM_SP_CHECKGROUP_GETCHECK, ui::WPARAM(index), 0) != 0;
}

void CSPCheckGroupCtrl::SetCheck(int index, bool check) const {
    SendMessage(WM_SP_CHECKGROUP_SETCHECK, ui::WPARAM(index), check ? 1 : 0);
}

namespace {

bool SendFormat(const CSPCtrl& ctrl, unsigned message, const std::string& format, int part,
                int reserved, int length) {
    const SPFormatRecord record{format.c_str(), reserved, length};
    // The part goes in wParam and the record by address; a result of -1 is the control's refusal,
    // and any other result counts as success.
    return ctrl.SendMessage(message, ui::WPARAM(part), reinterpret_cast<ui::LPARAM>(&record)) != -1;
}

}  // namespace

bool CSPDatePeriodCtrl::SetFormat(const std::string& format, int part, int reserved, int length) const {
    return SendFormat(*this, WM_SP_DATEPERIOD_SETFORMAT, format, part, reserved, length);
}

bool CSPTimePeriodCtrl::SetFormat(const std::string& format, int part, int reserved, int length) const {
    return SendFormat(*this, WM_SP_TIMEPERIOD_SETFORMAT, format, part, reserved, length);
}

void CSPLongEditCtrl::SetLimits(int lower, int upper) const {
    // Lower goes first: when a spin box's new minimum passes its maximum, the maximum is raised
    // with it, and the upper sent next then sets the real top.
    SendMessage(WM_SP_LONGEDIT_SETLOWER, 0, lower);
    SendMessage(WM_SP_LONGEDIT_SETUPPER, 0, upper);
}

void CSPDoubleEditCtrl::SetLowerAndSteps(double lower, double step, double pageStep) const {
    // Each value is sent as the address of the local copy; the edit reads it during the call,
    // clamps a lower limit to its fixed range and keeps the page step for Page Up and Page Down.
    SendMessage(WM_SP_DOUBLEEDIT_SETLOWER, 0, reinterpret_cast<ui::LPARAM>(&lower));
    SendMessage(WM_SP_DOUBLEEDIT_SETSTEP, 0, reinterpret_cast<ui::LPARAM>(&step));
    SendMessage(WM_SP_DOUBLEEDIT_SETPAGESTEP, 0, reinterpret_cast<ui::LPARAM>(&pageStep));
}

void CSPDoubleEditCtrl::SetUpper(double upper) const {
    SendMessage(WM_SP_DOUBLEEDIT_SETUPPER, 0, reinterpret_cast<ui::LPARAM>(&upper));
}

QComboBox* CSPFontComboBoxCtrl::GetCombo() const {
    return reinterpret_cast<QComboBox*>(SendMessage(WM_SP_FONTCOMBO_GETCOMBO));
}

QTreeWidget* CSPTreeComboBoxCtrl::GetTree() const {
    return reinterpret_cast<QTreeWidget*>(SendMessage(WM_SP_TREECOMBO_GETTREE));
}

CSPTreeComboBoxCtrl::Item CSPTreeComboBoxCtrl::InsertItem(Item parent, const std::string& text,
                                                          std::intptr_t data) const {
    const SPTreeInsertRecord record{parent, text.c_str(), data};
    return reinterpret_cast<Item>(
        SendMessage(WM_SP_TREECOMBO_INSERTITEM, 0, reinterpret_cast<ui::LPARAM>(&record)));
}

void CSPTreeComboBoxCtrl::DeleteAllItems() const {
    // Clears the inner tree directly, not by a message; with no tree nothing happens.
    if (QTreeWidget* tree = GetTree()) tree->clear();
}

void CSPTreeComboBoxCtrl::Update() const { SendMessage(WM_SP_TREECOMBO_UPDATE, 1, 0); }

void CSPTreeComboBoxCtrl::SelectItem(Item item) const {
    if (QTreeWidget* tree = GetTree()) tree->setCurrentItem(static_cast<QTreeWidgetItem*>(item));
}

CSPTreeComboBoxCtrl::Item CSPTreeComboBoxCtrl::GetSelectedItem() const {
    QTreeWidget* tree = GetTree();
    return tree ? tree->currentItem() : nullptr;
}

std::intptr_t CSPTreeComboBoxCtrl::GetItemData(Item item) {
    return item ? static_cast<QTreeWidgetItem*>(item)->data(0, Qt::UserRole).value<qintptr>() : 0;
}

bool CSPAssignGridCtrl::AddItem(const std::string& text, bool required) const {
    // The record carries required as 1 or 0, with its last three fields fixed at -1, 0 and 0; only
    // a result of exactly 1 counts as added.
    const SPAssignItemRecord record{text.c_str(), required ? 1 : 0, -1, 0, 0};
    return SendMessage(WM_SP_ASSIGNGRID_ADDITEM, 0, reinterpret_cast<ui::LPARAM>(&record)) == 1;
}

std::string CSPAssignGridCtrl::GetItemText(int item) const {
    const ui::LRESULT length = SendMessage(WM_SP_ASSIGNGRID_GETITEMTEXTLEN, ui::WPARAM(item), 0);
    if (length < 0) return "";
    // One zeroed byte more than the reported length, so the text fits with its terminator; a
    // length of 5 gives 6 bytes, and the string takes the first 5.
    std::vector<char> buffer(std::size_t(length) + 1, '\0');
    SendMessage(WM_SP_ASSIGNGRID_GETITEMTEXT, ui::WPARAM(item), reinterpret_cast<ui::LPARAM>(buffer.data()));
    return std::string(buffer.data(), std::size_t(length));
}
