/*
 * Entry points the host program calls for the booking list, export, schedule and calendar reports.
 * Each menu callback returns 0 without a bound host API, calls prepareReport and adjusts some
 * settings; for preview or print it hands the host a "DoReport" request carrying three further
 * callbacks. The host then calls those to print onto its document, to run the report's settings
 * dialog, or to write HTML. Print callbacks return 1 for a null argument, and dialog or file
 * choices that are refused return kCancelled. Calendar and schedule runs end with a message when
 * their period was cut or was too wide.
 */
#include "reports/report_callbacks.h"

#include <QPainter>

#include "plat/locale_info.h"
#include "plugin_base.h"
#include "reports/booking_list_html.h"
#include "reports/booking_list_print.h"
#include "reports/delimited_export.h"
#include "reports/calendar_report_html.h"
#include "reports/calendar_report_pages.h"
#include "reports/calendar_report_print.h"
#include "reports/report_settings.h"
#include "reports/schedule_report_html.h"
#include "reports/schedule_report_print.h"
#include "reports/settings_dialogs.h"
#include "reports/wait_cursor.h"
#include "plat/checked_format.h"
#include "string_ids.h"
#include "ui/painter.h"
#include "ui/prompts.h"

namespace {

// Returned when the user refuses a dialog or a file choice, apart from 0 for success and 1 for a
// null argument.
constexpr std::int32_t kCancelled = 3;

// Tells the user that the period was longer than a calendar report shows.
void TellPeriodCut(CCalendarReport& report) {
    CDate first, last;
    // The message names kCalendarMaxWeeks and the last date WidenPeriod yields; it is skipped when
    // WidenPeriod returns 0 or the report left periodCut unset.
    if (report.WidenPeriod(first, last) == 0 || !report.periodCut) return;
    ui::MessageBoxById(nullptr, ids::REPORT_CALENDAR_PERIOD_CUT, ui::MB_OK | ui::MB_ICONINFORMATION,
                       {std::to_string(kCalendarMaxWeeks), last.Format(0, nullptr)});
}

// Tells the user why a schedule report output nothing.
int TellPeriodTooWide(const CScheduleReport& report, int result) {
    // Only kPeriodTooWide raises a message, which names how many columns the whole period would
    // take; the result passes through unchanged so callers can return it directly.
    if (result == CScheduleReport::kPeriodTooWide)
        ui::MessageBoxById(nullptr, ids::REPORT_SCHEDULE_PERIOD_TOO_WIDE, ui::MB_OK | ui::MB_ICONSTOP,
                           {std::to_string(report.CountAllColumns())});
    return result;
}

}  // namespace

std::int32_t BookingListReportCallback(std::int32_t mode) {
    if (!g_hostApi.IsBound()) return 0;
    g_hostApi.prepareReport();
    const SettingGetter get = PluginSettingGetter();
    // Unless the user chose to keep the grouping, it follows the active view: by resources unless
    // ViewActive is 1 (a missing setting reads -1, so by resources).
    if (!GetBoolSetting(get, "ReportsBookingListSaveGrouping", false))
        SetBoolSetting(PluginSettingSetter(), "ReportsBookingListGroupByResources",
                       GetIntSetting(get, "ViewActive", -1) != 1);
    // Other modes stop here, after the grouping setting has been written.
    if (mode != PLUGIN_REPORT_MODE_PREVIEW && mode != PLUGIN_REPORT_MODE_PRINT) return 0;
    // The flags are REPORT_REQUEST_PREVIEW for a preview and 0 for print; the host calls back the
    // print, settings and HTML callbacks named here.
    ReportRequest request{mode == PLUGIN_REPORT_MODE_PREVIEW ? REPORT_REQUEST_PREVIEW : 0,
                          &BookingListPrintCallback, &BookingListSettingsCallback, &BookingListHtmlCallback};
    g_hostApi.command("DoReport", &request);
    return 0;
}

std::int32_t BookingListPrintCallback(CReportDocument* document, QelDC* printer, QelDC* attributes) {
    if (document == nullptr || printer == nullptr || attributes == nullptr) return 1;
    // The model is built from the current plan just before printing, so the print reflects the
    // plan at that moment.
    CBookingListPrint report(PluginSettingGetter());
    report.BuildModel(PluginPlanContext());
    return report.Print(*document, &printer->painter(), attributes->painter().device());
}

std::int32_t BookingListSettingsCallback(QelWnd parent) {
    return RunBookingListSettingsDialog(parent, PluginSettingGetter(), PluginSettingSetter()) ? 0 : kCancelled;
}

// The report reads its settings now, but the model is built only once a file has been chosen; a
// refused choice returns kCancelled.
std::int32_t BookingListHtmlCallback() {
    const SettingGetter get = PluginSettingGetter();
    CBookingListHtml report(get);
    const std::optional<std::string> path =
        ChooseHtmlFile(nullptr, CBookingListReport::ReportTitle(get), get, PluginSettingSetter());
    if (!path) return kCancelled;
    PaintPendingWindows();
    const WaitCursor wait;
    report.BuildModel(PluginPlanContext());
    return report.Render(*path);
}

// Both arguments are ignored; the dialog starts from the stored export choice, and ExportChosen's
// result is returned when it is accepted.
std::int32_t ExportCallback(std::intptr_t, std::intptr_t) {
    if (!g_hostApi.IsBound()) return 0;
    g_hostApi.prepareReport();
    const SettingGetter get = PluginSettingGetter();
    ExportChoice choice;
    ReadExportStart(get, choice);
    if (!RunExportDialog(nullptr, choice, get, PluginSettingSetter())) return kCancelled;
    return ExportChosen(PluginPlanContext(), PluginSettingSetter(), choice);
}

// The resource and task entries share one flow; which rows the report shows comes from the
// ViewActive setting it reads.
std::int32_t ResourceScheduleReportCallback(std::int32_t mode) { return ScheduleReportCallback(mode); }

std::int32_t TaskScheduleReportCallback(std::int32_t mode) { return ScheduleReportCallback(mode); }

std::int32_t ScheduleReportCallback(std::int32_t mode) {
    if (!g_hostApi.IsBound()) return 0;
    g_hostApi.prepareReport();
    if (mode != PLUGIN_REPORT_MODE_PREVIEW && mode != PLUGIN_REPORT_MODE_PRINT) return 0;
    ReportRequest request{mode == PLUGIN_REPORT_MODE_PREVIEW ? REPORT_REQUEST_PREVIEW : 0, &DoScheduleReportPrint,
                          &DoScheduleReportSettings, &DoScheduleReportHtml};
    g_hostApi.command("DoReport", &request);
    return 0;
}

std::int32_t CalendarReportCallback(std::int32_t mode) {
    if (!g_hostApi.IsBound()) return 0;
    g_hostApi.prepareReport();
    // The HTML bookings per day are reset to -1 on every calendar run; a print stores the number
    // it fitted there, so an export from the preview uses that count.
    SetIntSetting(PluginSettingSetter(), "ReportsCalendarHtmlBookingsPerDay", -1);
    if (mode != PLUGIN_REPORT_MODE_PREVIEW && mode != PLUGIN_REPORT_MODE_PRINT) return 0;
    ReportRequest request{mode == PLUGIN_REPORT_MODE_PREVIEW ? REPORT_REQUEST_PREVIEW : 0, &CalendarPrintCallback,
                          &CalendarSettingsCallback, &CalendarHtmlCallback};
    g_hostApi.command("DoReport", &request);
    return 0;
}

// The wait cursor lasts through the model's build in the constructor and the print.
std::int32_t DoScheduleReportPrint(CReportDocument* document, QelDC* printer, QelDC* attributes) {
    if (document == nullptr || printer == nullptr || attributes == nullptr) return 1;
    const WaitCursor wait;
    CSchedulePrintRenderer report(PluginPlanContext());
    return TellPeriodTooWide(report, report.Print(*document, &printer->painter(), attributes->painter().device()));
}

// The parent window is ignored; the dialog is given the current locale's metric flag.
std::int32_t DoScheduleReportSettings(QelWnd) {
    return RunScheduleReportSettingsDialog(nullptr, PluginSettingGetter(), PluginSettingSetter(),
                                           plat::CurrentLocale().metric)
               ? 0
               : kCancelled;
}

std::int32_t DoScheduleReportHtml() {
    const SettingGetter get = PluginSettingGetter();
    const std::optional<std::string> path =
        ChooseHtmlFile(nullptr, CScheduleReport::GetTitle(get), get, PluginSettingSetter());
    if (!path) return kCancelled;
    PaintPendingWindows();
    const WaitCursor wait;
    CScheduleHtmlRenderer report(PluginPlanContext());
    return TellPeriodTooWide(report, report.Render(*path));
}

std::int32_t CalendarPrintCallback(CReportDocument* document, QelDC* printer, QelDC* attributes) {
    if (document == nullptr || printer == nullptr || attributes == nullptr) return 1;
    const WaitCursor wait;
    CCalendarPrint report(PluginPlanContext(), PluginSettingSetter());
    const int result = report.Print(*document, &printer->painter(), attributes->painter().device());
    // The message comes after Print so it follows the output; the print's own result is returned
    // either way.
    TellPeriodCut(report);
    return result;
}

std::int32_t CalendarSettingsCallback(QelWnd parent) {
    return RunCalendarSettingsDialog(parent, PluginSettingGetter(), PluginSettingSetter()) ? 0 : kCancelled;
}

std::int32_t CalendarHtmlCallback() {
    const SettingGetter get = PluginSettingGetter();
    const std::optional<std::string> path =
        ChooseHtmlFile(nullptr, CCalendarReport::GetTitle(get), get, PluginSettingSetter());
    if (!path) return kCancelled;
    PaintPendingWindows();
    const WaitCursor wait;
    CCalendarHtml report(PluginPlanContext());
    const int result = report.Render(*path);
    TellPeriodCut(report);
    return result;
}
