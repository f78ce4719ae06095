/*
 * Drives one import from the file to the plan. Run reads through ReadFile, asks before writing,
 * and then hands over to the import kind's Commit. ReadFile reads the table, asks the kind for its
 * target fields and builds one record per line through the mapped columns. It then gathers the
 * line errors of CheckLines and the kind's ValidateRows errors in one list, and any error empties
 * the importer. ColumnsOfFields turns the column map into a lookup from field to column, which
 * building and checking share. Each error names its file line and target field, and its message
 * text comes from the resources.
 */
#include "import/importer.h"

#include <algorithm>

#include "plat/resource_strings.h"
#include "string_ids.h"
#include "ui/prompts.h"
#include "ui/win_types.h"

CImporter::CImporter(CPlanData* planRoot, SettingGetter settingGetter)
    : root(planRoot), settings(std::move(settingGetter)) {}

CImporter::~CImporter() = default;

// The column map goes too, so after a failed read the caller must set the columns again before the
// next read; lastErrors_ and lastErrorTotal_ are left as they are.
void CImporter::Reset() {
    columnMap.clear();
    lines.Clear();
    fields.clear();
    StartRecords(0);
}

int CImporter::Run(bool interactive) {
    if (!root) return kImportFailed;
    const int read = ReadFile(fileName, interactive, false);
    if (read != 0) return read;
    // A file with no data lines asks nothing and writes nothing, yet the result is still
    // kImportDone.
    if (RecordCount() == 0) {
        if (interactive)
            ui::MessageBoxById(nullptr, ids::IMPORT_NO_RECORDS, ui::MB_ICONINFORMATION, {fileName});
        return kImportDone;
    }
    if (interactive && ui::MessageBoxById(nullptr, ids::IMPORT_CONFIRM,
                                          ui::MB_ICONQUESTION | ui::MB_YESNO) != ui::IDYES)
        return kImportDeclined;
    // Commit gets no interactive flag; it writes every record or none.
    const int result = Commit();
    if (interactive) {
        if (result != 0)
            ui::MessageBoxById(nullptr, ids::IMPORT_COMMIT_FAILED, ui::MB_ICONSTOP);
        else
            ui::MessageBoxById(nullptr, ids::IMPORT_DONE, ui::MB_ICONINFORMATION,
                               {static_cast<long long>(RecordCount())});
    }
    return result == 0 ? kImportDone : kImportFailed;
}

int CImporter::ReadFile(const std::string& path, bool interactive, bool) {
    // These are cleared first so that a successful read leaves no errors from an earlier one.
    lastErrors_.clear();
    lastErrorTotal_ = 0;
    if (!ReadLines(path, lines)) {
        if (interactive)
            ui::MessageBoxById(nullptr, ids::IMPORT_CANNOT_READ, ui::MB_ICONSTOP, {path});
        return kImportFailed;
    }
    fields.clear();
    // fields must be filled before BuildRecords and the error builders, which index it by target
    // field.
    GetFieldList(fields);
    if (BuildRecords() < 0) {
        if (interactive) ui::MessageBoxById(nullptr, ids::IMPORT_BUILD_FAILED, ui::MB_ICONSTOP);
        // Records built before the refused field go with the lines they point into.
        Reset();
        return kImportInvalid;
    }
    ImportErrorList errors, warnings;
    CheckLines(errors);
    ValidateRows(errors, warnings);
    if (!errors.Empty()) {
        lastErrorTotal_ = errors.Total();
        // Total counts every error, while TakeListed gives only those kept for display, so the two
        // can differ.
        lastErrors_ = errors.TakeListed();
        if (interactive && errorView_) errorView_(lastErrors_, lastErrorTotal_);
        Reset();
        return kImportInvalid;
    }
    return 0;
}

bool CImporter::ReadLines(const std::string& path, ImportTable& table) {
    return ReadImportTable(path, separator, firstLineNames, table);
}

std::vector<int> CImporter::ColumnsOfFields() const {
    // Example: with three fields and the map {0:2, 2:0} this gives {2, -1, 0}; map entries for
    // fields outside the field list are dropped, and a field mapped to -1 stays -1.
    std::vector<int> columnOf(fields.size(), -1);
    for (const auto& [field, column] : columnMap)
        if (field >= 0 && static_cast<std::size_t>(field) < columnOf.size()) columnOf[field] = column;
    return columnOf;
}

int CImporter::BuildRecords() {
    // Drops the records of any earlier read and reserves one per line.
    StartRecords(lines.LineCount());
    const std::vector<int> columnOf = ColumnsOfFields();
    std::vector<std::string_view> line;
    for (std::size_t i = 0; i < lines.LineCount(); ++i) {
        // line is reused on every pass; its views point into the table's text, so the records set
        // from them hold only as long as lines keeps that text.
        lines.GetLine(i, line);
        CImportRecord& record = CreateRecord();
        for (std::size_t k = 0; k < columnOf.size(); ++k) {
            const int column = columnOf[k];
            // A line shorter than a field's column leaves that field unset, and the validation
            // reports it as missing.
            if (column < 0 || static_cast<std::size_t>(column) >= line.size()) continue;
            // The first refused field stops the whole build; ReadFile then resets.
            if (!SetField(record, static_cast<int>(k), line[column])) return -1;
        }
    }
    return static_cast<int>(RecordCount());
}

void CImporter::CheckLines(ImportErrorList& errors) const {
    const std::vector<int> columnOf = ColumnsOfFields();
    // When a names line was dropped, the count is taken from it, so every line is measured against
    // the width of the file's first line.
    const std::size_t fieldCount = lines.FirstLineFieldCount();
    std::vector<std::string_view> line;
    // A names line cut inside a value shifts every column after it; its
    // other piece may begin a line of its own.
    if (firstLineNames) {
        lines.GetFirstLine(line);
        CheckQuotedValues(0, line, columnOf, errors);
    }
    for (std::size_t i = 0; i < lines.LineCount(); ++i) {
        lines.GetLine(i, line);
        // Empty fields beyond the count are trailing separators, no value.
        for (std::size_t j = fieldCount; j < line.size(); ++j) {
            if (line[j].empty()) continue;
            errors.Add(Error(i, -1, line[j], ids::IMPORT_MORE_FIELDS));
            break;
        }
        // Record i is file line i + 1 when a names line was dropped, which keeps the names line
        // itself at 0.
        CheckQuotedValues(FileLine(i), line, columnOf, errors);
        for (std::size_t k = 0; k < columnOf.size(); ++k) {
            const int column = columnOf[k];
            if (column < 0 || static_cast<std::size_t>(column) >= line.size()) continue;
            // NUL bytes are checked per mapped field, so one line can give several of these
            // errors.
            if (line[column].find('\0') != std::string_view::npos)
                errors.Add(Error(i, static_cast<int>(k), line[column], ids::IMPORT_NUL_IN_FIELD));
        }
    }
}

void CImporter::CheckQuotedValues(int fileLine, const std::vector<std::string_view>& line,
                                  const std::vector<int>& columnOf, ImportErrorList& errors) const {
    // Only the first cut piece of a line is reported.
    const auto piece = std::find_if(line.begin(), line.end(), IsCutQuotedValue);
    if (piece == line.end()) return;
    const int column = static_cast<int>(piece - line.begin());
    // The lowest target field assigned to that column names the error; an unassigned column gives
    // an error with no field name.
    const auto field = std::find(columnOf.begin(), columnOf.end(), column);
    errors.Add(ErrorOnLine(fileLine, field == columnOf.end() ? -1 : static_cast<int>(field - columnOf.begin()),
                           *piece, ids::IMPORT_QUOTED_VALUE));
}

std::string CImporter::TransactionName() const {
    // Without a settings getter the step stays unnamed.
    const bool named = settings && GetBoolSetting(settings, "ImportUndo", false);
    return named ? plat::LoadResString(ids::UNDO_IMPORT) : std::string();
}

ImportError CImporter::Error(std::size_t recordIndex, int field, std::string_view value,
                             unsigned messageId) const {
    return ErrorOnLine(FileLine(recordIndex), field, value, messageId);
}

ImportError CImporter::ErrorOnLine(int fileLine, int field, std::string_view value, unsigned messageId) const {
    ImportError error;
    error.line = fileLine;
    // A field of -1 or out of range leaves the name empty, which marks an error of the whole line.
    if (field >= 0 && static_cast<std::size_t>(field) < fields.size()) error.field = fields[field].name;
    error.value = std::string(value);
    error.message = plat::LoadResString(messageId);
    return error;
}
