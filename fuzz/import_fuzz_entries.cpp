/*
 * Runs the import code on fuzz input and aborts when one of its properties fails. The first byte
 * chooses between importing a file and saving an import description over arbitrary bytes, the
 * second byte tunes that choice, and the remaining bytes become the file. Every input is first
 * written to one temporary file, and all checks then read it by path, so WriteInput has to run
 * before any reader. Failures go through Broken, which prints what broke and aborts, so the input
 * counts as a crash.
 */
#include "import_fuzz_entries.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/booking_importer.h"
#include "import/import_setup.h"
#include "import/import_table.h"
#include "import/name_group_importer.h"
#include "plan_root.h"

namespace {

// Never returns: the message goes to stderr and abort ends the process, so no caller has to
// recover from a broken property.
[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// One file per process, rewritten for every input, in memory where the
// system offers it; it goes at exit.
const std::string& InputPath() {
    // Runs once, on the first call; mkdtemp replaces the XXXXXX in the buffer itself, which is why
    // it gets directory.data() and not a copy.
    static const std::string path = [] {
        const bool memory = ::access("/dev/shm", W_OK) == 0;
        std::string directory = memory ? "/dev/shm/qel-fuzz-import-XXXXXX" : "/tmp/qel-fuzz-import-XXXXXX";
        if (::mkdtemp(directory.data()) == nullptr) Broken("no temporary folder");
        // Static so the atexit handler, which cannot capture, can still reach both paths after
        // this lambda has returned.
        static std::string file = directory + "/input";
        static std::string folder = directory;
        // The file goes before the folder, since rmdir only removes an empty directory.
        std::atexit([] {
            std::remove(file.c_str());
            ::rmdir(folder.c_str());
        });
        return file;
    }();
    return path;
}

// Opening with "wb" truncates, so bytes left by a longer earlier input never follow the new ones;
// a failed open or a short write aborts.
void WriteInput(std::string_view bytes) {
    std::FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) Broken("input not written");
    std::fclose(file);
}

// Each record is created, named and added inside its own transaction, and a refused add aborts, so
// every import starts from a plan holding one named resource, task and resource group.
template <class Collection>
void AddNamed(PlanRoot& root, Collection* collection, const char* name) {
    root.BeginTransaction("Add");
    auto* record = collection->Create();
    record->SetName(name);
    if (collection->Add(record) != kDataOk) Broken("plan not set up");
    root.CommitTransaction();
}

// The dialog offers the fields of the first line as the import reads it,
// and the import counts them as it checks each line's fields against them.
void CheckFirstLine(char separator) {
    std::string first;
    ImportTable table;
    if (!ReadImportFirstLine(InputPath(), first) || !ReadImportTable(InputPath(), separator, false, table))
        Broken("input not read");
    // Splitting the raw first line on the separator and a line feed gives a field list to hold
    // against the table's split of the same line.
    const char separators[] = {separator, '\n'};
    std::vector<std::string_view> fromFirst, fromTable;
    SplitImportLine(first, std::string_view(separators, 2), fromFirst);
    // An empty table can only come from empty decoded text, and then the first line must be empty
    // too; with no line there is nothing more to compare.
    if (table.LineCount() > 0) table.GetLine(0, fromTable);
    else if (!first.empty()) Broken("a first line in an empty file");
    else return;
    if (fromFirst != fromTable) Broken("the first line differs from the table's");
    if (table.FirstLineFieldCount() != fromFirst.size()) Broken("the first line's fields miscounted");
}

// No line of a file that was imported, its names line included, holds the
// piece of a quoted value cut where the import splits.
void CheckNoCutValueWasImported(char separator) {
    ImportTable table;
    // The table is read with skipFirstLine false, so the names line is checked like any other.
    if (!ReadImportTable(InputPath(), separator, false, table)) Broken("input not read");
    std::vector<std::string_view> fields;
    for (std::size_t i = 0; i < table.LineCount(); ++i) {
        table.GetLine(i, fields);
        if (std::any_of(fields.begin(), fields.end(), IsCutQuotedValue)) Broken("a cut quoted value was imported");
    }
}

// form bits 0-1 pick the importer (1 resources, 2 tasks, 0 or 3 bookings), bits 2-3 the separator
// and bit 4 names in the first line. Each set bit k of unassigned leaves field k without a column;
// the others read file column k. Example: unassigned 0x05 leaves fields 0 and 2 out and reads
// field 1 from column 1. Fields from index 8 on are always assigned.
int ImportFile(uint8_t form, uint8_t unassigned, std::string_view bytes) {
    WriteInput(bytes);
    const char separator = SeparatorOfIndex((form >> 2) & 3);
    CheckFirstLine(separator);

    PlanRoot root(nullptr);
    AddNamed(root, root.resources, "Anna");
    AddNamed(root, root.tasks, "Build");
    AddNamed(root, root.resourceGroups, "Crew");
    const int kind = form & 3;
    std::unique_ptr<CImporter> importer;
    if (kind == 1) importer = std::make_unique<CResourceImporter>(&root, SettingGetter());
    else if (kind == 2) importer = std::make_unique<CTaskImporter>(&root, SettingGetter());
    else importer = std::make_unique<CBookingImporter>(&root, SettingGetter());
    std::vector<ImportField> fields;
    importer->GetFieldList(fields);
    importer->SetFileName(InputPath());
    importer->SetSeparator(separator);
    importer->SetFirstLineNames((form & 0x10) != 0);
    for (std::size_t k = 0; k < fields.size(); ++k)
        importer->SetColumn(static_cast<int>(k), (unassigned >> k) & 1 ? -1 : static_cast<int>(k));

    // Counts the collection the chosen importer writes to, taken before and after Run to see what
    // the import added.
    const auto written = [&root, kind] {
        return kind == 1 ? root.resources->GetCount() : kind == 2 ? root.tasks->GetCount() : root.bookings->GetCount();
    };
    const int items = written();
    const int result = importer->Run(false);
    const int after = written();
    const std::vector<ImportError>& errors = importer->LastErrors();
    if (result == kImportDone) {
        // A finished import must add exactly its own record count, report no errors and have read
        // no line that holds a cut quoted value.
        if (after - items != static_cast<int>(importer->RecordCount())) Broken("an import wrote other than its records");
        if (!errors.empty()) Broken("an import with errors was written");
        CheckNoCutValueWasImported(separator);
    } else if (result == kImportInvalid) {
        // A refused file must leave the plan untouched and list min(total, kMaxImportListRows)
        // errors, none before the line of the one above it.
        if (after != items) Broken("an invalid file changed the plan");
        const std::size_t total = importer->LastErrorTotal();
        if (total == 0 || errors.size() != std::min(total, kMaxImportListRows)) Broken("errors not listed");
        for (std::size_t i = 1; i < errors.size(); ++i)
            if (errors[i].line < errors[i - 1].line) Broken("errors out of line order");
    } else {
        // Any result other than done or invalid aborts.
        Broken("an import failed without a reason");
    }
    return result;
}

// Whatever the file held before, a description saved over it loads back.
int SaveOverDescription(uint8_t choice, std::string_view bytes) {
    WriteInput(bytes);
    // Whatever the bytes are, loading them with 2 or with 8 columns may fail, but a load that
    // succeeds must give exactly the count asked for.
    for (int count : {2, 8}) {
        ImportDescription loaded;
        if (LoadImportDescription(InputPath(), count, loaded) == DescriptionLoad::Loaded &&
            loaded.columns.size() != static_cast<std::size_t>(count))
            Broken("a description loaded with another count");
    }
    // choice % 3 gives the separator index, bit 2 the names flag and bit 3 eight columns rather
    // than two; the high nibble sets the first column. Example: choice 0x3C gives index 0, names
    // on, eight columns 1 to 8.
    ImportDescription saved{"Bookings", choice % 3, (choice & 4) != 0, {}};
    const int count = choice & 8 ? 8 : 2;
    for (int k = 0; k < count; ++k) saved.columns.push_back((choice >> 4) + k - 2);
    if (!SaveImportDescription(InputPath(), saved)) Broken("a description was not saved");
    ImportDescription loaded;
    // The description saved over the bytes must load back with the same separator, names flag and
    // columns.
    if (LoadImportDescription(InputPath(), count, loaded) != DescriptionLoad::Loaded ||
        loaded.separatorIndex != saved.separatorIndex || loaded.firstLineNames != saved.firstLineNames ||
        loaded.columns != saved.columns)
        Broken("a saved description did not load back");
    return 0;
}

}  // namespace

int FuzzImportInput(const uint8_t* data, std::size_t size) {
    // Inputs under two bytes carry no choice and are skipped; bit 7 of the first byte sends the
    // rest to the description check, so ImportFile only sees forms below 0x80.
    if (size < 2) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    if (data[0] & 0x80) return SaveOverDescription(data[1], rest);
    return ImportFile(data[0], data[1], rest);
}
