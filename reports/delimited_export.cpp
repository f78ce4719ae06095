/*
 * Writes plan data as delimited text files: a title line, then one row per record. Fields are
 * separated, optionally wrapped in a delimiter, and have their line breaks and tabs replaced as
 * the export settings say. CExportFile keeps the text in a buffer; Drain writes it out in chunks
 * while WriteFile's body runs, and WriteFile then writes the rest and commits the file.
 * CItemListExport lists resources or tasks, and CBookingListExport streams the booking list
 * model's groups, one row per booking. ReadExportStart fills the export choice from the settings,
 * and ExportChosen saves that choice and runs the chosen export.
 */
#include "reports/delimited_export.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "date_setting.h"
#include "plat/resource_strings.h"
#include "reports/report_item_lists.h"
#include "reports/report_strings.h"
#include "reports/settings_dialogs.h"
#include "reports/wait_cursor.h"
#include "schedule_rows.h"
#include "string_ids.h"
#include "support/time_bar_labels.h"
#include "ui/prompts.h"

namespace {

// Ends the title line and goes before each row except the first, so the file has no line end after
// its last row.
constexpr std::string_view kLineEnd = "\r\n";

// An empty value falls back to the default, so these settings cannot be set to empty text.
std::string TextSetting(const SettingGetter& get, std::string_view key, std::string_view defaultValue) {
    std::string value = get(key);
    return value.empty() ? std::string(defaultValue) : value;
}

// Red, green and blue of 0x00BBGGRR as "%i %i %i", into buffer.
std::string_view ColorText(std::uint32_t colour, std::array<char, 12>& buffer) {
    // Example: 0x00332211 gives "17 34 51"; the longest text, "255 255 255", needs 11 of the 12
    // chars. The returned view points into buffer, so it must be used before the buffer is reused.
    char* end = buffer.data();
    char* const last = buffer.data() + buffer.size();
    for (int shift = 0; shift <= 16; shift += 8) {
        if (shift > 0 && end < last) *end++ = ' ';
        end = std::to_chars(end, last, (colour >> shift) & 0xFF).ptr;
    }
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

const char* GroupName(const CNamedRecord* group) { return group != nullptr ? group->name : ""; }

// The settings the export reads, with some of them replaced.
SettingGetter Overlaid(SettingGetter base, std::map<std::string, std::string, std::less<>> values) {
    // Keys found in values win, and any other key is asked of base; the transparent comparator
    // lets a string_view key be looked up without building a string.
    return [base = std::move(base), values = std::move(values)](std::string_view key) {
        const auto it = values.find(key);
        return it != values.end() ? it->second : base(key);
    };
}

// Used for non-localized export dates and for the dates placed in the overlaid settings.
std::string CompactDate(const CDate& date) { return date.Format(0, "yyyyMMdd"); }

}  // namespace

// The delimiter is read as it stands, so an empty setting means fields are not wrapped.
CExportFile::CExportFile(const SettingGetter& get)
    : useLocalizedDate(GetBoolSetting(get, "ReportsExportUseLocalizedDate", true)),
      separator(TextSetting(get, "ReportsExportSeparator", "\t")),
      delimiter(get("ReportsExportDelimiter")),
      newlineReplacement(TextSetting(get, "ReportsExportNewlineReplacement", " ")),
      tabReplacement(TextSetting(get, "ReportsExportTabReplacement", " ")),
      showErrors(GetBoolSetting(get, "ReportsErrorMessage", true)) {}

void CExportFile::AddTitle(std::string_view text) { titles_.emplace_back(text); }

void CExportFile::AddTitle(unsigned stringId) { titles_.push_back(plat::LoadResString(stringId)); }

void CExportFile::StartBody() {
    // Runs only once; the titles are joined by the separator without encoding, and no title line
    // is written when no title was added.
    if (bodyStarted_) return;
    bodyStarted_ = true;
    if (titles_.empty()) return;
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        if (i > 0) text_ += separator;
        text_ += titles_[i];
    }
    text_ += kLineEnd;
}

void CExportFile::NewRow() {
    // The title line must come before the first row, and Drain may write out the buffer before
    // this row's line end is added.
    StartBody();
    Drain();
    if (rows_ > 0) text_ += kLineEnd;
    ++rows_;
    fieldsInRow_ = 0;
}

void CExportFile::AddField(std::string_view text) {
    // A field added before any row begins starts the first row itself.
    if (rows_ == 0) NewRow();
    if (fieldsInRow_ > 0) text_ += separator;
    ++fieldsInRow_;
    AppendEncoded(text);
}

void CExportFile::AddNumber(int value) {
    // 12 chars hold any 32-bit int; the longest, "-2147483648", takes 11.
    std::array<char, 12> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    AddField(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

void CExportFile::AddDate(const CDate& date) {
    // Each date is formatted once per export and kept by Julian day, either localized or in the
    // compact form.
    auto [it, added] = dateTexts_.try_emplace(date.GetJulianDay());
    if (added)
        it->second = useLocalizedDate ? FormatTimeBarLabel(CDateTime(date), 4, false) : CompactDate(date);
    AddField(it->second);
}

void CExportFile::AddTime(const CTimeOfDay& time) {
    // An empty time writes an empty field.
    if (time.IsEmpty()) {
        AddField("");
        return;
    }
    // 0:00 to 24:00.
    const std::size_t minutes = static_cast<std::size_t>(time.GetMinutes());
    // Labels are cached by minute, and an empty string marks a minute not yet formatted.
    std::string& text = timeTexts_[minutes];
    if (text.empty()) text = FormatTimeBarLabel(CDateTime(CDate(), time), 33, false);
    AddField(text);
}

std::string CExportFile::EncodeField(std::string_view text) const {
    std::string out;
    // Wraps the text in the delimiter and counts a CR LF pair as one line break. Without a
    // delimiter, each occurrence of the separator is replaced by the tab replacement; with one,
    // the delimiter is doubled. Example: with delimiter " the text say "hi" becomes "say ""hi""".
    out.reserve(text.size() + 2 * delimiter.size());
    out += delimiter;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += newlineReplacement;
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        } else if (c == '\t') {
            // Checked before the separator, so a tab used as separator is handled here.
            out += tabReplacement;
            ++i;
        } else if (delimiter.empty() && !separator.empty() && text.substr(i).starts_with(separator)) {
            out += tabReplacement;
            i += separator.size();
        } else if (!delimiter.empty() && text.substr(i).starts_with(delimiter)) {
            out += delimiter;
            out += delimiter;
            i += delimiter.size();
        } else {
            out += c;
            ++i;
        }
    }
    out += delimiter;
    return out;
}

void CExportFile::AppendEncoded(std::string_view text) {
    // Most texts hold nothing to replace; they go in as they are.
    const char separatorStart = separator.empty() ? '\t' : separator[0];
    const bool plain = delimiter.empty() && std::none_of(text.begin(), text.end(), [&](char c) {
        return c == '\r' || c == '\n' || c == '\t' || c == separatorStart;
    });
    if (plain)
        text_ += text;
    else
        text_ += EncodeField(text);
}

const std::string& CExportFile::Text() {
    // The title line is added even when no row was written.
    StartBody();
    return text_;
}

void CExportFile::Drain() {
    // Writes only while WriteFile's body runs, and only once the buffer holds bufferBytes or more.
    if (file_ == nullptr || text_.size() < bufferBytes) return;
    // A failure is kept by the file and reported when it is committed.
    file_->Write(text_, nullptr);
    text_.clear();
}

int CExportFile::WriteFile(const std::string& path, const std::function<void()>& body) {
    // An empty path fails at once, and no message is shown.
    if (path.empty()) {
        lastError_ = "No file name was given.";
        return kNotWritten;
    }
    bool written = false;
    PaintPendingWindows();
    {
        const WaitCursor wait;
        plat::NewFile file;
        if (file.Create(path, &lastError_)) {
            // Reserved a little above bufferBytes, so a row added after the threshold is reached
            // usually fits without the buffer growing.
            text_.reserve(bufferBytes + bufferBytes / 8);
            // file_ points to the local file only while body runs, so Drain never writes after the
            // file is gone.
            file_ = &file;
            body();
            // Titles are written even when body added no row.
            StartBody();
            file_ = nullptr;
            // The export counts as written only when both the final write and the commit succeed.
            written = file.Write(text_, &lastError_) && file.Commit(&lastError_);
        }
        // The buffer is freed whether or not the file could be created.
        text_.clear();
        text_.shrink_to_fit();
    }
    if (written) return kWritten;
    // The message names the path and the error text set by Create, Write or Commit.
    if (showErrors)
        ui::MessageBoxById(nullptr, ids::REPORT_FILE_NOT_WRITTEN, ui::MB_OK | ui::MB_ICONSTOP, {path, lastError_});
    return kNotWritten;
}

void CItemListExport::WriteBody(const PlanContext& context) {
    const unsigned firstTitle = resources_ ? kStrExportResourceName : kStrExportTaskName;
    // Three consecutive string ids give the titles of the three columns written below.
    for (unsigned id = firstTitle; id < firstTitle + 3; ++id) AddTitle(id);
    std::vector<ReportItemRow> rows;
    if (resources_)
        BuildResourceItemList(context.plan, rows);
    else
        BuildTaskItemList(context.plan, rows);
    CFilter* filter = GetBoolSetting(context.settings, "ViewFilterActive", false) ? context.publicFilter : nullptr;
    for (const ReportItemRow& row : rows) {
        // Rows without an item, and items the filter excludes, are skipped.
        if (row.item == nullptr) continue;
        auto* resource = resources_ ? static_cast<CResource*>(row.item) : nullptr;
        auto* task = resources_ ? nullptr : static_cast<CTask*>(row.item);
        if (IsExcludedByFilter(ScheduleRowItem{nullptr, resource, nullptr, task}, filter)) continue;
        NewRow();
        AddField(row.item->name);
        AddField(GroupName(row.group));
        // Exactly one of resource and task is set, matching the kind of list built above.
        AddField(resource != nullptr ? resource->description : task->description);
    }
}

int CItemListExport::Write(const PlanContext& context, const std::string& path) {
    return WriteFile(path, [&] { WriteBody(context); });
}

// The export measures whole bookings unless its own setting asks for durations clipped to the
// range.
CBookingListExport::CBookingListExport(const SettingGetter& get)
    : CExportFile(get), model(GetBoolSetting(get, "ReportsBookingListExportRestrictDateRangeForDuration", false)) {}

void CBookingListExport::WriteBody(const PlanContext& context) {
    // Settings load first, because the titles depend on the grouping.
    model.LoadSettings(context.settings);
    AddTitles();
    // Each group is written and then dropped, so no list of groups is built.
    model.ListGroups(context, [this](const BookingListGroup& group) { WriteGroup(group); });
}

void CBookingListExport::AddTitles() {
    const bool byResources = model.groupByResources;
    AddTitle(byResources ? kStrColumnResource : kStrColumnTask);
    AddTitle(byResources ? "Group Resource" : "Group Task");
    AddTitle(byResources ? kStrColumnTask : kStrColumnResource);
    AddTitle(byResources ? "Group Task" : "Group Resource");
    for (unsigned id : {kStrExportStartDate, kStrExportStartTime, kStrExportEndDate, kStrExportEndTime,
                        kStrExportDuration, kStrColumnNotes, kStrExportFlag})
        AddTitle(id);
    AddTitle("Color Text");
    AddTitle("Color Background");
}

void CBookingListExport::WriteGroup(const BookingListGroup& group) {
    const bool byResources = model.groupByResources;
    std::array<char, 12> colour;
    // Bookings lie all over memory; asking for a few ahead hides the wait.
    constexpr std::size_t kAhead = 8;
    // One row per booking, so an item without bookings writes no row.
    for (std::size_t i = 0; i < group.bookings.size(); ++i) {
        if (i + kAhead < group.bookings.size()) __builtin_prefetch(group.bookings[i + kAhead].booking);
        const BookingListEntry& entry = group.bookings[i];
        const CBooking& booking = *entry.booking;
        const CNamedRecord* resource = booking.resource;
        const CNamedRecord* resourceGroup = booking.resource != nullptr ? booking.resource->group : nullptr;
        const CNamedRecord* task = booking.task;
        const CNamedRecord* taskGroup = booking.task != nullptr ? booking.task->group : nullptr;
        // The grouping item's columns come first, matching the order of AddTitles.
        const CNamedRecord* first = byResources ? resource : task;
        const CNamedRecord* second = byResources ? task : resource;
        NewRow();
        AddField(first != nullptr ? first->name : "");
        AddField(GroupName(byResources ? resourceGroup : taskGroup));
        AddField(second != nullptr ? second->name : "");
        AddField(GroupName(byResources ? taskGroup : resourceGroup));
        AddDate(CDate::FromJulianDay(booking.startDay));
        AddTime(CTimeOfDay(booking.startMinutes));
        // An end at 24:00 is written as 0:00 of the next day: a 12-hour
        // clock would print 24:00 as the midnight that starts the day.
        const bool endOfDay = booking.endMinutes >= CTimeOfDay::kMinutesPerDay;
        AddDate(CDate::FromJulianDay(endOfDay ? booking.endDay + 1 : booking.endDay));
        AddTime(CTimeOfDay(endOfDay ? 0 : booking.endMinutes));
        // The model already formatted the duration, clipped or not according to the constructor's
        // setting.
        AddField(entry.duration);
        AddField(booking.text);
        AddNumber(booking.flag);
        // colour is reused for both fields; AddField copies each text before the next call
        // overwrites it.
        AddField(ColorText(booking.color1, colour));
        AddField(ColorText(booking.color2, colour));
    }
}

int CBookingListExport::Write(const PlanContext& context, const std::string& path) {
    return WriteFile(path, [&] { WriteBody(context); });
}

void ReadExportStart(const SettingGetter& get, ExportChoice& choice) {
    const CDate today = CDate::Today();
    CDate first = GetDateSetting(get, "ViewVisibleDateFirst", today);
    CDate last = GetDateSetting(get, "ViewVisibleDateLast", today);
    // A visible end at 0:00 names the day before, so days 5 to 8 with time 0 export days 5 to 7; a
    // range whose first and last day are the same keeps its day.
    if (GetIntSetting(get, "ViewVisibleTimeLast", 0) == 0 && first < last) last = AddDays(last, -1);
    // When reset is on, the stored export range replaces the visible one, each end defaulting to
    // the visible value.
    if (GetBoolSetting(get, "ReportsExportDateRangeReset", false)) {
        first = GetDateSetting(get, "ReportsExportDateRangeStart", first);
        last = GetDateSetting(get, "ReportsExportDateRangeEnd", last);
    }
    choice.rangeStart = first;
    choice.rangeEnd = last;
    choice.what = GetIntSetting(get, "ReportsExportSelectionLast", 0);
}

// The file name and the choice are saved before writing, so they are kept even when the export
// fails.
int ExportChosen(const PlanContext& context, const SettingSetter& set, const ExportChoice& choice) {
    set("ReportsExportFilename", choice.fileName);
    SetIntSetting(set, "ReportsExportSelectionLast", choice.what);
    // 0 and 1 write item lists, with true passed for 0; 2 writes the booking list; any other value
    // returns 0 without writing.
    if (choice.what == 0 || choice.what == 1) {
        CItemListExport list(context.settings, choice.what == 0);
        return list.Write(context, choice.fileName);
    }
    if (choice.what != 2) return 0;
    // The dialog's range and the active view's grouping hold for this run
    // only; the booking list keeps its own settings.
    PlanContext run = context;
    // A ViewActive other than 1, including a missing value read as -1, groups by resources.
    run.settings = Overlaid(context.settings,
                            {{"ReportsBookingListDateRangeFixed", "1"},
                             {"ReportsBookingListDateRangeFixedStart", CompactDate(choice.rangeStart)},
                             {"ReportsBookingListDateRangeFixedEnd", CompactDate(choice.rangeEnd)},
                             {"ReportsBookingListGroupByResources",
                              GetIntSetting(context.settings, "ViewActive", -1) != 1 ? "1" : "0"}});
    // Built from the overlaid settings, so the clipping setting still comes from the context's
    // settings.
    CBookingListExport bookings(run.settings);
    return bookings.Write(run, choice.fileName);
}
