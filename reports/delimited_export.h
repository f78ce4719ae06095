#pragma once

// The delimited text export: resources, tasks or the bookings of a range as
// lines of fields with a title line. The lines go to the file as they are
// made, through a buffer, into a new file that takes the final name only
// when whole, so the final name never holds half a file.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plan_context.h"
#include "plat/new_file.h"
#include "reports/booking_list_report.h"
#include "reports/report_output.h"
#include "support/calendar_values.h"
#include "support/setting_values.h"

class CExportFile : public CReportOutput {
public:
    // Results of WriteFile.
    static constexpr int kWritten = 0;
    static constexpr int kNotWritten = 1;

    // Reads the "ReportsExport" settings; an empty value keeps the default.
    explicit CExportFile(const SettingGetter& get);

    // The title line; titles are not encoded and come before the first row.
    void AddTitle(std::string_view text);
    void AddTitle(unsigned stringId);

    // Starts a row; a field with no row yet starts one.
    void NewRow();
    void AddField(std::string_view text);
    void AddNumber(int value);
    // The locale's short date, or "yyyyMMdd" when localized dates are off.
    void AddDate(const CDate& date);
    // The locale's time, whatever the date setting.
    void AddTime(const CTimeOfDay& time);

    // Line breaks (LF, CR and CR LF) become the line feed replacement, tabs
    // the tab replacement. Without a delimiter a separator in the text
    // becomes the tab replacement too, so the columns never shift; with one
    // the text is enclosed in it and a delimiter inside is doubled, as
    // readers of quoted fields expect.
    std::string EncodeField(std::string_view text) const;

    // The file's bytes, made in memory while no file is being written: the
    // title line ending in CR LF, then the rows separated by CR LF, with no
    // line end after the last row.
    const std::string& Text();
    // Writes the bytes body adds (and any added before) to path as they are
    // made, under the wait cursor. kWritten, or kNotWritten for an empty path
    // or a failed write: then nothing is left under path (an older file there
    // stays whole) and, the wait cursor gone, a message says why unless
    // "ReportsErrorMessage" is off.
    int WriteFile(const std::string& path, const std::function<void()>& body);
    const std::string& LastError() const { return lastError_; }

    // Bytes held before they go to the file.
    std::size_t bufferBytes = std::size_t{1} << 20;

    bool useLocalizedDate = true;
    std::string separator = "\t";
    std::string delimiter;
    std::string newlineReplacement = " ";
    std::string tabReplacement = " ";
    bool showErrors = true;

private:
    void StartBody();
    void AppendEncoded(std::string_view text);
    // Sends the text held to the file once it fills the buffer.
    void Drain();

    std::vector<std::string> titles_;
    std::string text_;   // all of it in memory, else what the buffer holds
    plat::NewFile* file_ = nullptr;
    bool bodyStarted_ = false;
    std::int64_t rows_ = 0;
    int fieldsInRow_ = 0;
    std::string lastError_;
    // Dates and times repeat across many bookings; each is formatted once.
    std::unordered_map<std::int32_t, std::string> dateTexts_;
    std::array<std::string, CTimeOfDay::kMinutesPerDay + 1> timeTexts_;
};

// The resource list (resources true) or the task list: name, group and
// description of every item in the list's order, public filter applied when
// "ViewFilterActive" is on.
class CItemListExport : public CExportFile {
public:
    CItemListExport(const SettingGetter& get, bool resources) : CExportFile(get), resources_(resources) {}
    void WriteBody(const PlanContext& context);
    // WriteFile of the body.
    int Write(const PlanContext& context, const std::string& path);

private:
    bool resources_;
};

// The booking list of its model's range, one row per booking: both items
// with their groups (the grouping item first), start and end, duration,
// text, flag and both colours.
class CBookingListExport : public CExportFile {
public:
    explicit CBookingListExport(const SettingGetter& get);
    // Reads the model's settings from the context, adds the titles and
    // writes the rows of its groups, one group at a time.
    void WriteBody(const PlanContext& context);
    // WriteFile of the body.
    int Write(const PlanContext& context, const std::string& path);

    // The steps of the body, for the model's grouping: the title line, and
    // the rows of one group.
    void AddTitles();
    void WriteGroup(const BookingListGroup& group);

    CBookingListReport model;
};

// What the export dialog starts with: the last choice and the range (the
// stored export range when "ReportsExportDateRangeReset" is on, else the
// view's visible range).
struct ExportChoice;
void ReadExportStart(const SettingGetter& get, ExportChoice& choice);

// Writes the chosen export to choice.fileName and stores the file and the
// choice. Bookings are listed over the dialog's range, grouped as the
// active view groups, without changing the booking list's own settings.
// Returns WriteFile's result; 0 for an unknown choice.
int ExportChosen(const PlanContext& context, const SettingSetter& set, const ExportChoice& choice);
