// A plugin that writes each callback it receives, one line each, to the file
// named by QEL_TRACE_LOG. Keys listed in QEL_TRACE_CONSUME (virtual-key
// numbers separated by commas) are consumed. With QEL_TRACE_REGISTER set it
// registers a command (its update result is the number in QEL_TRACE_UPDATE),
// the global report and the report of view 0, and puts the command on the
// first menu and on the toolbar.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "plugin_api.h"

namespace {

// Each line opens the file in append mode and closes it again, so every line is written out before
// the callback returns. Without QEL_TRACE_LOG nothing is written.
void Trace(const std::string& line) {
    const char* path = std::getenv("QEL_TRACE_LOG");
    if (path == nullptr) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

template <class Fn>
Fn Host(const char* name) {
    // RTLD_DEFAULT searches the symbols already loaded into the process, so the host's exported
    // functions are found. A name that is missing gives null.
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

std::string Setting(const char* key) {
    // The text is returned only when the host has the getter and the getter returns non-null;
    // otherwise the result is empty.
    char buffer[64] = {};
    auto get = Host<QELAGetSettingFn>("QELA_GetSetting");
    return get != nullptr && get(key, buffer, sizeof buffer) != nullptr ? buffer : "";
}

std::string Name(QelWnd window) { return window != nullptr ? window->objectName().toStdString() : "null"; }

// 0 means no command has been registered. The menu and toolbar hooks add an item only when it is
// nonzero.
std::int32_t g_command = 0;

void RunCommand(QelWnd frame) { Trace("Command " + Name(frame)); }
std::uint8_t UpdateCommand(QelWnd) {
    const char* state = std::getenv("QEL_TRACE_UPDATE");
    // atoi gives 0 for text that is not a number, and the cast keeps only the low byte, so "257"
    // gives 1.
    return static_cast<std::uint8_t>(state != nullptr ? std::atoi(state) : 0);
}
std::int32_t RunGlobalReport(std::int32_t mode) {
    Trace("Report global " + std::to_string(mode));
    return 0;
}
std::int32_t RunViewReport(std::int32_t mode) {
    Trace("Report view " + std::to_string(mode));
    return 0;
}

QAction* CommandItem(QObject* parent) {
    // The parent owns the action through Qt ownership. The action's data carries the registered
    // identifier.
    auto* item = new QAction("Trace", parent);
    item->setData(g_command);
    return item;
}

bool Consumes(int key) {
    const char* list = std::getenv("QEL_TRACE_CONSUME");
    if (list == nullptr) return false;
    // Commas around both the list and the key make whole entries match. With list "13,27", key 3
    // looks for ",3," in ",13,27," and fails, while key 13 matches. Entries must not contain
    // spaces.
    const std::string needle = "," + std::to_string(key) + ",";
    return ("," + std::string(list) + ",").find(needle) != std::string::npos;
}

}  // namespace

QEL_API std::int32_t QELPlugin_OnPluginInfo(const char*, const char*, const char*, QelModule, PluginInfo* info) {
    std::strncpy(info->name, "Trace", sizeof info->name - 1);
    Trace("PluginInfo");
    return 1;
}
QEL_API std::int32_t QELPlugin_OnStart(CPlanData* data) {
    Trace(std::string("Start ") + (data != nullptr ? "data" : "null"));
    return 1;
}
QEL_API std::int32_t QELPlugin_OnInitialized() {
    Trace("Initialized");
    return 1;
}
QEL_API std::int32_t QELPlugin_OnRegister() {
    Trace("Register");
    // The library stays loaded after a program of the process ends: what
    // that program's registration numbered is not this one's.
    g_command = 0;
    if (std::getenv("QEL_TRACE_REGISTER") == nullptr) return 1;
    PluginCommand command{};
    command.onCommand = &RunCommand;
    command.onUpdate = &UpdateCommand;
    // The returned identifier is kept so that the menu and toolbar hooks know a command exists.
    g_command = Host<QELARegisterCommandFn>("QELA_RegisterCommand")(&command);
    auto registerReport = Host<QELARegisterFn>("QELA_Register");
    // Both zero fields leave the view report under key 0, so the manager finds it only while
    // "ViewActive" is 0.
    PluginReport global{0, PLUGIN_REPORT_GLOBAL, 0, &RunGlobalReport};
    PluginReport view{0, PLUGIN_REPORT_VIEW, 0, &RunViewReport};
    registerReport(QELA_REGISTER_REPORT, &global);
    registerReport(QELA_REGISTER_REPORT, &view);
    return 1;
}
QEL_API std::int32_t QELPlugin_OnExit() {
    // The pointer starts non-null, so only a host getter that writes null makes the line read
    // "gone". Without the getter it reads "kept".
    CFilter* filter = reinterpret_cast<CFilter*>(1);
    if (auto get = Host<QELAGetPublicFilterFn>("QELA_GetPublicFilter")) get(&filter);
    Trace(std::string("Exit filter ") + (filter != nullptr ? "kept" : "gone"));
    return 1;
}
QEL_API std::int32_t QELPlugin_OnKeyDispatch(std::int32_t key, std::int32_t modifiers) {
    Trace("KeyDispatch " + std::to_string(key) + " " + std::to_string(modifiers));
    // Returning 1 consumes the key, and the manager then stops asking later plugins.
    return Consumes(key) ? 1 : 0;
}
QEL_API std::int32_t QELPlugin_OnDataChanged(std::uint32_t mask) {
    Trace("DataChanged " + std::to_string(mask) + " filter " + Setting("ViewFilterActive"));
    return 1;
}
QEL_API std::int32_t QELPlugin_OnFileOpened(std::int32_t kind) {
    Trace("FileOpened " + std::to_string(kind));
    return 1;
}
QEL_API std::int32_t QELPlugin_OnViewChanged() {
    Trace("ViewChanged " + Setting("ViewActive"));
    return 1;
}
QEL_API std::int32_t QELPlugin_OnFilterChanged(std::int32_t active) {
    Trace("FilterChanged " + std::to_string(active) + " " + Setting("ViewFilterActive"));
    return 1;
}
QEL_API std::int32_t QELPlugin_OnSettingsChanged() {
    Trace("SettingsChanged");
    return 1;
}
QEL_API std::int32_t QELPlugin_OnLoadSettings(const char* ini) {
    Trace(std::string("LoadSettings ") + ini);
    return 1;
}
QEL_API std::int32_t QELPlugin_OnSaveSettings(const char* ini, std::int32_t flag) {
    Trace(std::string("SaveSettings ") + ini + " " + std::to_string(flag));
    return 1;
}
QEL_API std::int32_t QELPlugin_OnWindowInit(QelWnd frame, QelWnd view) {
    // True only when the view's top-level window is the frame itself.
    const bool inFrame = view != nullptr && view->window() == frame;
    Trace("WindowInit " + Name(frame) + " " + Name(view) + (inFrame ? " in frame" : ""));
    return 1;
}
QEL_API std::int32_t QELPlugin_OnMenuInit(QelWnd, QelMenu menu) {
    Trace(std::string("MenuInit ") + (menu != nullptr ? "menu" : "null"));
    // qobject_cast gives null unless the menu is a QMenuBar, so another kind of menu gets no item.
    auto* bar = qobject_cast<QMenuBar*>(menu);
    if (g_command != 0 && bar != nullptr && !bar->actions().isEmpty()) {
        QMenu* first = bar->actions().front()->menu();
        first->addAction(CommandItem(first));
    }
    return 1;
}
QEL_API std::int32_t QELPlugin_OnToolbarInit(CMainToolBar* toolbar) {
    Trace(std::string("ToolbarInit ") + (toolbar != nullptr ? "toolbar" : "null"));
    // The item is added only after a command was registered.
    auto* bar = reinterpret_cast<QToolBar*>(toolbar);
    if (g_command != 0 && bar != nullptr) bar->addAction(CommandItem(bar));
    return 1;
}
