// The callbacks of the views plugin: they make the schedule and calendar
// windows inside the host's main view, show the one "ViewActive" names, and
// pass keys, data, settings and filter changes to the visible one.

#include <dlfcn.h>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cstring>

#include "calendar_view_wnd.h"
#include "data_status.h"
#include "host_messages.h"
#include "plat/resource_strings.h"
#include "plugin_api.h"
#include "plugin_base.h"
#include "schedule_chart_wnd.h"
#include "schedule_view_wnd.h"
#include "string_ids.h"
#include "support/ini_transfer.h"
#include "support/version_reader.h"
#include "support/working_time.h"
#include "ui/menu_keyboard.h"
#include "ui/message.h"
#include "ui/scroll_bar.h"

namespace {

// QPointer clears itself when its widget is destroyed, so these pointers read as null after the
// host deletes a window. They are never owned or deleted here.
QPointer<QWidget> g_hostMainWnd;
QPointer<CScheduleViewWnd> g_scheduleView;
QPointer<CCalendarViewWnd> g_calendarView;
// Both flags stay set until their first use, and OnExit sets them again so a later session starts
// fresh.
bool g_firstViewChange = true;
bool g_firstFileOpen = true;

bool IsShown(const QWidget* window) { return window != nullptr && !window->isHidden(); }

// The schedule wins if both views are visible. The result is null when neither is shown, and
// callers pass it to SendMessage unchecked.
QWidget* ActiveView() {
    if (IsShown(g_scheduleView)) return g_scheduleView;
    if (IsShown(g_calendarView)) return g_calendarView;
    return nullptr;
}

// Copies at most size - 1 bytes and always writes the terminator, so size must be at least 1. For
// example, size 8 with "ABCDEFGHIJ" stores "ABCDEFG" and a NUL.
void CopyField(char* field, std::size_t size, const std::string& text) {
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

// dladdr on the address of a function in this library finds the file it was loaded from.
// RTLD_NOLOAD only returns a handle to that already-loaded file, raising its reference count,
// which is why the caller must dlclose a non-null result.
void* OwnModule() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&CopyField), &info) == 0) return nullptr;
    return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

// The host receives the address of the local pointer, not the pointer itself. Nothing is
// registered while the host API is unbound.
void RegisterView(QWidget* window) {
    if (g_hostApi.IsBound()) g_hostApi.registerItem(QELA_REGISTER_VIEW, &window);
}

// Today starts at time 0 unless non-working time is hidden and plan properties exist. In that case
// it starts at the working day's start.
void GoToToday() {
    const SettingGetter get = PluginSettingGetter();
    int start = 0;
    if (GetBoolSetting(get, "ViewScheduleNonWorkingTimeHide", false) && g_pluginPlanData != nullptr &&
        g_pluginPlanData->properties != nullptr)
        start = WorkingTimeOf(*g_pluginPlanData->properties).dayStart;
    CDateTime today(CDate::Today(), CTimeOfDay(start));
    // Both views are told, hidden or not, so switching later shows the same date.
    for (QWidget* view : {static_cast<QWidget*>(g_scheduleView), static_cast<QWidget*>(g_calendarView)})
        ui::SendMessage(view, WM_PLUGIN_GOTO_DATE, 1, reinterpret_cast<ui::LPARAM>(&today));
}

// Load and save share this list, so a key added here is both read and written.
const char* const kCalendarLayoutKeys[] = {"ViewCalendarDayWidth", "ViewCalendarDayHeight"};

}  // namespace

QEL_API std::int32_t QELPlugin_OnPluginInfo(const char*, const char*, const char*, QelModule resources,
                                            PluginInfo* info) {
    // The DPI comes from the primary screen, or 96 without one. A null info or a failed base init
    // reports 0 and leaves info untouched.
    if (info == nullptr || !InitPluginBase(QGuiApplication::primaryScreen() != nullptr
                                               ? static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInchY())
                                               : 96))
        return 0;
    void* self = OwnModule();
    SetResourceInstance(resources);
    CopyField(info->name, sizeof info->name, GetVersionInfoString("ProductName", self));
    CopyField(info->company, sizeof info->company, GetVersionInfoString("CompanyName", self));
    CopyField(info->version, sizeof info->version, GetVersionInfoString("ProductVersion", self));
    CopyField(info->description, sizeof info->description, plat::LoadResString(ids::VIEWS_DESCRIPTION));
    CopyField(info->language, sizeof info->language, GetVersionInfoString("", nullptr));
    if (self != nullptr) dlclose(self);
    return 1;
}

QEL_API std::int32_t QELPlugin_OnStart(CPlanData* data) {
    // The first plan given is kept; later starts keep it until OnExit clears it.
    if (g_pluginPlanData == nullptr) g_pluginPlanData = data;
    if (g_hostApi.IsBound()) g_hostApi.getPublicFilter(&g_pluginPublicFilter);
    return 1;
}

QEL_API std::int32_t QELPlugin_OnInitialized() { return 1; }

QEL_API std::int32_t QELPlugin_OnWindowInit(QelWnd frame, QelWnd view) {
    // The frame is kept even when no view parent is given and nothing else happens.
    g_hostMainWnd = frame;
    if (view == nullptr) return 1;
    // Each window is made once; a repeated call finds the pointers set and creates nothing.
    if (!g_scheduleView) {
        g_scheduleView = new CScheduleViewWnd(view);
        RegisterView(g_scheduleView);
    }
    if (!g_calendarView) {
        g_calendarView = new CCalendarViewWnd(view);
        RegisterView(g_calendarView);
    }
    return 1;
}

QEL_API std::int32_t QELPlugin_OnKeyDispatch(std::int32_t key, std::int32_t modifiers) {
    // Keys are ignored unless the main window has the keyboard. The schedule, if shown, takes them
    // before the calendar.
    if (!ui::HasKeyboard(g_hostMainWnd)) return 0;
    if (IsShown(g_scheduleView)) return g_scheduleView->OnKeyDown(key, modifiers);
    if (IsShown(g_calendarView)) return g_calendarView->OnKeyDown(key, modifiers);
    return 0;
}

QEL_API std::int32_t QELPlugin_OnFileOpened(std::int32_t kind) {
    // Only kind 0 acts here; any other kind still reports success.
    if (kind != 0) return 1;
    if (GetBoolSetting(PluginSettingGetter(), "ViewOpenFileToday", true)) {
        GoToToday();
    } else if (g_firstFileOpen) {
        if (g_scheduleView) ui::SendMessage(g_scheduleView->Chart(), WM_HSCROLL_CODE, ui::SB_LEFT, 0);
        g_firstFileOpen = false;
    }
    return 1;
}

QEL_API std::int32_t QELPlugin_OnDataChanged(std::uint32_t mask) {
    // Only the shown view hears of changes; another document concerns the
    // hidden schedule too, which would show the old one's rows when shown.
    if ((mask & kChangeDocumentReplaced) != 0 && g_scheduleView && g_scheduleView->isHidden())
        g_scheduleView->ForgetDocument();
    ui::SendMessage(ActiveView(), WM_VIEW_DATA_CHANGED, 0, static_cast<ui::LPARAM>(mask));
    return 1;
}

QEL_API std::int32_t QELPlugin_OnSettingsChanged() {
    ui::SendMessage(ActiveView(), WM_VIEW_SETTINGS_CHANGED, 0, 0);
    return 1;
}

QEL_API std::int32_t QELPlugin_OnFilterChanged(std::int32_t) {
    ui::SendMessage(ActiveView(), WM_VIEW_FILTER_CHANGED, 0, 0);
    return 1;
}

QEL_API std::int32_t QELPlugin_OnViewChanged() {
    int current = -1;
    // The codes are 0 for the schedule in resource mode, 1 for the schedule in its other mode, 2
    // for the calendar, and -1 for none shown.
    if (IsShown(g_scheduleView)) current = g_scheduleView->IsResourceMode() ? 0 : 1;
    else if (IsShown(g_calendarView)) current = 2;
    const int wanted = GetIntSetting(PluginSettingGetter(), "ViewActive", 0);
    // For example, a wanted 1 while the resource schedule is shown (0) hides the schedule, clears
    // resource mode and shows it again. Any wanted value except 0 and 1 picks the calendar.
    if (wanted == current) return 1;
    if (QWidget* shown = ActiveView()) shown->hide();
    QWidget* taken = g_calendarView;
    if (wanted == 0 || wanted == 1) {
        if (g_scheduleView) g_scheduleView->SetResourceMode(wanted == 0);
        taken = g_scheduleView;
    }
    if (taken != nullptr) {
        // Sized first: a hidden main window delivers no resize events, and
        // the activation lays the view out for its size.
        if (QWidget* parent = taken->parentWidget()) taken->setGeometry(parent->rect());
        ui::SendMessage(taken, WM_VIEW_ACTIVATED, 0, 0);
        taken->show();
    }
    // Today is applied only on the first change after start or exit.
    if (g_firstViewChange && GetBoolSetting(PluginSettingGetter(), "ViewOpenFileToday", true)) GoToToday();
    g_firstViewChange = false;
    return 1;
}

QEL_API std::int32_t QELPlugin_OnLoadSettings(const char* iniPath) {
    // A null path becomes an empty string.
    const std::string path = iniPath != nullptr ? iniPath : "";
    CScheduleViewWnd::LoadLayout(path);
    // Each calendar key is read from the "Views" section into the plugin store.
    for (const char* key : kCalendarLayoutKeys) IniToStore(PluginSettingGetter(), PluginSettingSetter(), "Views", key, path);
    return 1;
}

QEL_API std::int32_t QELPlugin_OnSaveSettings(const char* iniPath, std::int32_t) {
    const std::string path = iniPath != nullptr ? iniPath : "";
    CScheduleViewWnd::SaveLayout(path);
    // Calendar keys go from the store into the "Views" section of the same file.
    for (const char* key : kCalendarLayoutKeys) StoreToIni(PluginSettingGetter(), "Views", key, path);
    return 1;
}

// The host frees the plan after this: a later start in the same process
// (the library stays loaded) must not find the old root kept.
QEL_API std::int32_t QELPlugin_OnExit() {
    g_pluginPlanData = nullptr;
    g_pluginPublicFilter = nullptr;
    // Resetting the flags makes the next session's first view change and file open act as a first
    // time again.
    g_firstViewChange = true;
    g_firstFileOpen = true;
    return 1;
}

QEL_API std::int32_t QELPlugin_OnMenuInit(QelWnd, QelMenu) { return 1; }
QEL_API std::int32_t QELPlugin_OnToolbarInit(CMainToolBar*) { return 1; }
