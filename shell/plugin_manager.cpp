/*
 * Loads plugin libraries, each real file once, and passes host events to every loaded plugin's
 * callbacks in load order. Most events go to all plugins. Key dispatch and pre-command stop at the
 * first plugin that answers, and begin-report asks all plugins and combines their answers.
 * Commands and reports that plugins register are stored here. Commands are numbered by their
 * position from PLUGIN_COMMAND_FIRST_ID, and UnloadAll drops them with the libraries.
 * FindPluginCandidates builds the path list that LoadAll takes, and PluginManager gives the single
 * shared instance.
 */
#include "plugin_manager.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>

#include "plat/resource_strings.h"
#include "settings_store.h"
#include "string_ids.h"
#include "support/paths.h"
#include "support/setting_values.h"

namespace {

// The file behind a path, so that one library found under two names is loaded once.
std::string RealPath(const std::string& path) {
    // realpath fails for a path that does not exist, and the path is then compared as written, so
    // two spellings of a missing file count as two files.
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// Calls the callback stored in the member `entry` of each plugin, in load order, and skips plugins
// that left it null. Return values are dropped, so no plugin can stop the others from being told.
template <class Fn, class... Args>
void NotifyAll(const std::vector<CPlugin>& plugins, Fn PluginCallbacks::*entry, Args... args) {
    for (std::size_t i = 0; i < plugins.size(); ++i) {
        if (const Fn callback = plugins[i].callbacks.*entry) callback(args...);
    }
}

}  // namespace

void CPluginManager::LoadAll(const std::vector<std::string>& candidates,
                             const PluginHostIdentity& host) {
    std::set<std::string> loadedFiles;
    // Files already loaded by an earlier call go in first, so calling LoadAll again does not load
    // a library a second time.
    for (const CPlugin& plugin : plugins_) loadedFiles.insert(RealPath(plugin.path));
    for (const std::string& path : candidates) {
        if (loadedFiles.count(RealPath(path)) != 0) continue;
        CPlugin plugin(path);
        if (plugin.Load(host)) {
            // Only a library that loaded is recorded, so if the same file appears again later in
            // the list it is tried again.
            loadedFiles.insert(RealPath(path));
            plugins_.push_back(plugin);
        } else {
            plugin.Unload();
        }
    }
}

void CPluginManager::UnloadAll() {
    for (CPlugin& plugin : plugins_) plugin.Unload();
    plugins_.clear();
    // Their callbacks lay in the freed libraries; a later load numbers its
    // commands from the first identifier again.
    commands_.clear();
    // Emptying the global report clears its callback, so RunGlobalReport returns false until a
    // plugin registers one again.
    globalReport_ = {};
    viewReports_.clear();
    exportCallback_ = nullptr;
}

void CPluginManager::OnStart(CPlanData* data) { NotifyAll(plugins_, &PluginCallbacks::onStart, data); }
void CPluginManager::OnInitialized() { NotifyAll(plugins_, &PluginCallbacks::onInitialized); }
void CPluginManager::OnRegister() { NotifyAll(plugins_, &PluginCallbacks::onRegister); }
void CPluginManager::OnExit() { NotifyAll(plugins_, &PluginCallbacks::onExit); }
void CPluginManager::OnDataChanged(std::uint32_t mask) {
    NotifyAll(plugins_, &PluginCallbacks::onDataChanged, mask);
}
void CPluginManager::OnFileOpened(std::int32_t kind) {
    NotifyAll(plugins_, &PluginCallbacks::onFileOpened, kind);
}
void CPluginManager::OnViewChanged() { NotifyAll(plugins_, &PluginCallbacks::onViewChanged); }
void CPluginManager::OnSettingsChanged() { NotifyAll(plugins_, &PluginCallbacks::onSettingsChanged); }
void CPluginManager::OnLoadSettings(const char* iniPath) {
    NotifyAll(plugins_, &PluginCallbacks::onLoadSettings, iniPath);
}
void CPluginManager::OnSaveSettings(const char* iniPath, std::int32_t flag) {
    NotifyAll(plugins_, &PluginCallbacks::onSaveSettings, iniPath, flag);
}
void CPluginManager::OnEndReport() { NotifyAll(plugins_, &PluginCallbacks::onEndReport); }
void CPluginManager::OnWindowInit(QelWnd frame, QelWnd activeView) {
    NotifyAll(plugins_, &PluginCallbacks::onWindowInit, frame, activeView);
}
void CPluginManager::OnMenuInit(QelWnd frame, QelMenu menu) {
    NotifyAll(plugins_, &PluginCallbacks::onMenuInit, frame, menu);
}
void CPluginManager::OnToolbarInit(CMainToolBar* toolbar) {
    NotifyAll(plugins_, &PluginCallbacks::onToolbarInit, toolbar);
}
void CPluginManager::OnBuildContextMenu(PluginAddMenuItemFn addItem) {
    NotifyAll(plugins_, &PluginCallbacks::onBuildContextMenu, addItem);
}
void CPluginManager::OnFilterChanged(std::int32_t active) {
    NotifyAll(plugins_, &PluginCallbacks::onFilterChanged, active);
}

// The first plugin that returns nonzero takes the key, and the plugins after it are not asked.
bool CPluginManager::OnKeyDispatch(std::int32_t virtualKey, std::int32_t modifiers) {
    for (std::size_t i = 0; i < plugins_.size(); ++i) {
        const auto callback = plugins_[i].callbacks.onKeyDispatch;
        if (callback != nullptr && callback(virtualKey, modifiers) != 0) return true;
    }
    return false;
}

// -1 means the plugin let the command pass. The first other value is returned and the plugins
// after it are not called. -1 comes back when none answer.
std::int32_t CPluginManager::OnPreCommand(const char* name, void* arg) {
    for (std::size_t i = 0; i < plugins_.size(); ++i) {
        const auto callback = plugins_[i].callbacks.onPreCommand;
        if (callback == nullptr) continue;
        const std::int32_t result = callback(name, arg);
        if (result != -1) return result;
    }
    return -1;
}

// Every plugin is asked, even after one has refused. Any answer other than 1 makes the result 0.
// With no plugins, or none with the callback, the result is 1.
std::int32_t CPluginManager::OnBeginReport(std::int32_t value) {
    bool agreed = true;
    for (std::size_t i = 0; i < plugins_.size(); ++i) {
        const auto callback = plugins_[i].callbacks.onBeginReport;
        if (callback != nullptr && callback(value) != 1) agreed = false;
    }
    return agreed ? 1 : 0;
}

std::int32_t CPluginManager::RegisterCommand(const PluginCommand* command) {
    if (command == nullptr) return 0;
    // Identifiers follow the order of registration. The third command gets PLUGIN_COMMAND_FIRST_ID
    // + 2. Once the range is used up, 0 is returned and nothing is stored.
    const unsigned id = PLUGIN_COMMAND_FIRST_ID + static_cast<unsigned>(commands_.size());
    if (id > PLUGIN_COMMAND_LAST_ID) return 0;
    PluginCommand copy;
    // The manager keeps its own copy, so the caller may pass a structure on its stack, as the
    // trace plugin does.
    std::memcpy(&copy, command, sizeof copy);
    commands_.push_back(copy);
    return static_cast<std::int32_t>(id);
}

std::int32_t CPluginManager::RegisterReport(const PluginReport* report) {
    if (report == nullptr) return 0;
    if (report->kind == PLUGIN_REPORT_VIEW) {
        // A second view report with the same key replaces the first. Kinds other than view and
        // global are ignored, yet 1 is still returned.
        viewReports_[report->key] = *report;
    } else if (report->kind == PLUGIN_REPORT_GLOBAL) {
        globalReport_ = *report;
    }
    return 1;
}

const PluginReport* CPluginManager::FindReport(std::int32_t viewIndex) const {
    const auto it = viewReports_.find(viewIndex);
    return it != viewReports_.end() ? &it->second : nullptr;
}

const PluginCommand* CPluginManager::FindCommand(unsigned id) const {
    // The range is checked before subtracting, so an id below the first cannot wrap around to a
    // large index.
    if (id < PLUGIN_COMMAND_FIRST_ID || id > PLUGIN_COMMAND_LAST_ID) return nullptr;
    const std::size_t index = id - PLUGIN_COMMAND_FIRST_ID;
    return index < commands_.size() ? &commands_[index] : nullptr;
}

bool CPluginManager::RunCommand(unsigned id, QelWnd frame) const {
    const PluginCommand* command = FindCommand(id);
    if (command == nullptr || command->onCommand == nullptr) return false;
    command->onCommand(frame);
    return true;
}

std::optional<std::uint8_t> CPluginManager::UpdateCommand(unsigned id, QelWnd frame) const {
    const PluginCommand* command = FindCommand(id);
    if (command == nullptr || command->onUpdate == nullptr) return std::nullopt;
    return command->onUpdate(frame);
}

bool CPluginManager::RunGlobalReport() const {
    if (globalReport_.callback == nullptr) return false;
    globalReport_.callback(PLUGIN_REPORT_MODE_PREVIEW);
    return true;
}

namespace {

// With no "ViewActive" setting this gives -1, and a view report is found then only if one was
// registered under key -1.
std::int32_t ActiveView() {
    return GetIntSetting([](std::string_view key) { return SettingsStore().GetSetting(key); },
                         "ViewActive", -1);
}

}  // namespace

bool CPluginManager::RunViewReport(std::int32_t mode) const {
    const PluginReport* report = FindReport(ActiveView());
    if (report == nullptr || report->callback == nullptr) return false;
    report->callback(mode);
    return true;
}

bool CPluginManager::HasViewReport() const {
    const PluginReport* report = FindReport(ActiveView());
    return report != nullptr && report->callback != nullptr;
}

bool CPluginManager::RunExport() const {
    if (exportCallback_ == nullptr) return false;
    exportCallback_(0, 0);
    return true;
}

// Built on first call, one instance for the whole process.
CPluginManager& PluginManager() {
    static CPluginManager manager;
    return manager;
}

std::vector<std::string> FindPluginCandidates(const std::string& programDirectory) {
    std::string directory = programDirectory;
    // Adds a trailing slash so that the file names can be appended directly.
    if (!directory.empty() && directory.back() != '/') directory += '/';
    std::vector<std::string> candidates;
    // The named libraries come first, in this order, ahead of the files found by extension. A name
    // whose resource string is empty is skipped.
    for (unsigned id : {ids::PLUGIN_VIEWS, ids::PLUGIN_REPORTS, ids::PLUGIN_IMPORT}) {
        const std::string name = plat::LoadResString(id);
        if (!name.empty()) candidates.push_back(directory + name);
    }
    const std::string extension = plat::LoadResString(ids::PLUGIN_FILE_EXTENSION);
    // A file listed here that is also one of the named libraries is added twice; LoadAll loads it
    // only once because it compares resolved paths.
    if (!extension.empty()) ListFiles(candidates, directory, extension, true);
    return candidates;
}
