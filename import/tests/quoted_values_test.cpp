// Values a spreadsheet put in quotes because they hold the separator or a
// line break: the import reads no quotes, so such a value arrives cut. The
// line is listed and nothing is written; quotes that cut nothing are read as
// they stand.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "import/booking_importer.h"
#include "import/name_group_importer.h"
#include "import_run.h"
#include "import_texts.h"
#include "plan_fixture.h"
#include "string_ids.h"
#include "testing/fake_locales.h"
#include "utf16_file.h"

namespace {

using importtest::RunOn;
using importtest::Text;
using importtest::Utf16File;

// Chooses which importer a case runs and how its written records are read back.
enum class Kind { Bookings, Resources };

// One listed error in comparable form. The message is the string id it matches, or 0 when none of
// the ids checked below matches.
struct Listed {
    int line;
    std::string field, value;
    unsigned message;
    bool operator==(const Listed&) const = default;
};

// Lets gtest print Listed values in failure messages.
void PrintTo(const Listed& e, std::ostream* os) {
    *os << "{" << e.line << ", " << e.field << ", " << e.value << ", " << e.message << "}";
}

constexpr unsigned kQuoted = ids::IMPORT_QUOTED_VALUE;
// Eight column names in field order. kMorning fills the first six fields and ends with a
// separator, so each booking line adds its Text and then its Flag.
const std::string kBookingNames = "Resource;Task;Start date;Start time;End date;End time;Text;Flag\n";
const std::string kMorning = "Anna;Wartung;20240305;08:00;20240305;12:00;";

class QuotedValueTest : public PlanTest {
protected:
    // Anna and Wartung exist before every case, so booking lines that name them pass the lookup.
    // "Bert" is deliberately unknown.
    QuotedValueTest() {
        AddResource("Anna");
        AddTask("Wartung");
    }
    importtest::ProgramTexts texts;
    testing::TempDirectory dir;
    testing::ScopedLocale locale{testing::GermanGermany()};
};

TEST_F(QuotedValueTest, CutValueStopsTheImportQuotesThatCutNothingAreRead) {
    struct Case {
        const char* what;
        Kind kind;
        char separator;
        bool names;
        std::string file;
        std::vector<Listed> errors;        // none: imported
        std::vector<std::string> written;  // booking texts, or "name/group"
    };
    // The listed value is the first piece of the cut value, up to the separator or line end, quote
    // included. When a quoted value spills into one extra field, as in "last on a line", the
    // extra-fields error with the spilled piece comes first. Balanced quotes are kept as data in
    // names and groups.
    const Case cases[] = {
        {"a text holding the separator", Kind::Bookings, ';', true,
         kBookingNames + kMorning + "Plain;\n" + kMorning + "\"Teil A; Teil B\";\n",
         {{2, "Text", "\"Teil A", kQuoted}}, {}},
        {"the same in UTF-16", Kind::Bookings, ';', true,
         Utf16File(kBookingNames + kMorning + "Plain;\r\n" + kMorning + "\"Teil A; Teil B\";\r\n"),
         {{2, "Text", "\"Teil A", kQuoted}}, {}},
        {"a name holding the separator ','", Kind::Resources, ',', true, "Name,Group\r\n\"D\xC3\xAD" "az, Cleo\",\r\n",
         {{1, "Name", "\"D\xC3\xAD" "az", kQuoted}}, {}},
        {"a group holding a line break: its second line is no resource", Kind::Resources, ';', false,
         "Neu Eins;\"Gruppe\nZwei\"\n", {{0, "Group", "\"Gruppe", kQuoted}}, {}},
        {"a group holding CR LF", Kind::Resources, ';', true, "Name;Group\r\nNeu Zwei;\"Gruppe\r\nDrei\"\r\n",
         {{1, "Group", "\"Gruppe", kQuoted}}, {}},
        {"a quote never closed", Kind::Bookings, ';', true,
         kBookingNames + kMorning + "\"offen;no\n" + kMorning + "Plain;\n", {{1, "Text", "\"offen", kQuoted}}, {}},
        {"a quote never closed on the last line", Kind::Bookings, ';', true,
         kBookingNames + kMorning + "Plain;\n" + kMorning + "\"offen bis", {{2, "Text", "\"offen bis", kQuoted}},
         {}},
        {"doubled quotes and the separator", Kind::Bookings, ';', true,
         kBookingNames + kMorning + "\"Er sagte \"\"ja\"\"; dann \"\"nein\"\"\"\n",
         {{1, "Text", "\"Er sagte \"\"ja\"\"", kQuoted}}, {}},
        // One field more than the names line: that error comes first.
        {"first on a line", Kind::Resources, ';', true, "Name;Group\n\"Anna; Berta\";Crew\n",
         {{1, "", "Crew", ids::IMPORT_MORE_FIELDS}, {1, "Name", "\"Anna", kQuoted}}, {}},
        {"last on a line", Kind::Bookings, ';', true, kBookingNames + kMorning + "Plain;\"n; o\"\n",
         {{1, "", " o\"", ids::IMPORT_MORE_FIELDS}, {1, "Flag", "\"n", kQuoted}}, {}},
        {"every cell quoted, one holding the separator", Kind::Resources, ';', true,
         "\"Name\";\"Group\"\n\"Anna\";\"Crew\"\n\"Berta\";\"Crew; Nord\"\n",
         {{2, "", " Nord\"", ids::IMPORT_MORE_FIELDS}, {2, "Group", "\"Crew", kQuoted}}, {}},
        {"a name in the names line", Kind::Resources, ';', true, "Name;\"Gruppe; Team\"\nAnna;Crew\n",
         {{0, "Group", "\"Gruppe", kQuoted}}, {}},
        // The piece needs no field to cut the line in two.
        {"in a column no field takes", Kind::Resources, ';', false, "Anna;Crew;\"Notiz\nweiter\"\n",
         {{0, "", "\"Notiz", kQuoted}}, {}},
        {"listed before a line's field checks", Kind::Bookings, ';', true,
         kBookingNames + "Bert;Wartung;20240305;08:00;20240305;12:00;\"Teil A; Teil B\";\n",
         {{1, "Text", "\"Teil A", kQuoted}, {1, "Resource", "Bert", ids::IMPORT_RESOURCE_UNKNOWN}}, {}},
        {"balanced quotes", Kind::Resources, ';', false,
         "\"Anna\";Crew\n\"Big\" Crane;\nRohr 12\";\"\"\nSo \"nah\";\"Team \"\"A\"\"\"\n", {},
         {"\"Anna\"/Crew", "\"Big\" Crane/", "Rohr 12\"/\"\"", "So \"nah\"/\"Team \"\"A\"\"\""}},
        {"a balanced text", Kind::Bookings, ';', true, kBookingNames + kMorning + "\"Halle 3\";\"\"\n", {},
         {"\"Halle 3\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counts are taken before each case because the fixture's root keeps what earlier
        // cases wrote. written collects only what this case added.
        const int resources = root.resources->GetCount();
        const int groups = root.resourceGroups->GetCount();
        const int bookings = root.bookings->GetCount();
        std::vector<std::string> written;
        importtest::RunResult run;
        if (c.kind == Kind::Bookings) {
            CBookingImporter importer(&root, {});
            run = RunOn(importer, dir, c.file, CBookingImportRecord::kFieldCount, c.names, c.separator);
            for (int i = bookings; i < root.bookings->GetCount(); ++i)
                written.emplace_back(root.bookings->GetAt(i)->text);
        } else {
            CResourceImporter importer(&root, {});
            run = RunOn(importer, dir, c.file, 2, c.names, c.separator);
            for (int i = resources; i < root.resources->GetCount(); ++i) {
                const CResource* r = root.resources->GetAt(static_cast<uint32_t>(i));
                written.push_back(std::string(r->name) + "/" + (r->group ? r->group->name : ""));
            }
        }
        EXPECT_EQ(run.result, c.errors.empty() ? kImportDone : kImportInvalid);
        std::vector<Listed> listed;
        for (const ImportError& e : run.errors) {
            // Any other message stays 0, so an unexpected error makes the comparison fail.
            unsigned message = 0;
            for (unsigned id : {kQuoted, ids::IMPORT_MORE_FIELDS, ids::IMPORT_RESOURCE_UNKNOWN})
                if (e.message == Text(id)) message = id;
            listed.push_back({e.line, e.field, e.value, message});
        }
        EXPECT_EQ(listed, c.errors);
        EXPECT_EQ(written, c.written);
        // A failed case must leave resources, groups and bookings all unchanged, so no part of the
        // file was written.
        if (!c.errors.empty()) {
            EXPECT_EQ(root.resources->GetCount(), resources);
            EXPECT_EQ(root.resourceGroups->GetCount(), groups);
            EXPECT_EQ(root.bookings->GetCount(), bookings);
        }
    }
}

}  // namespace
