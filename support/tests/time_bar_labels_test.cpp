/*
 * Tests the time bar label formatting against fake locales. They cover every label code, the
 * midnight rule for end labels, the date and time pictures built from field widths, weekday names,
 * samples and per-unit texts. They also test how the units-on-screen and label-code settings are
 * parsed. WithLocale installs a locale and then refreshes the deliverable's locale names from it.
 * Each scope restores both, so the tests that build several locales in turn stay independent.
 */
#include "support/time_bar_labels.h"

#include <gtest/gtest.h>

#include <map>

#include "support/locale_names.h"
#include "support/tests/scoped_locale_names.h"
#include "support/time_bar_units.h"
#include "testing/fake_locales.h"
#include "testing/scoped_clock.h"

namespace {

// Installs a locale and fills the deliverable's locale names from it.
class WithLocale {
public:
    // Members are built in declaration order, so the locale is installed before ScopedLocaleNames
    // reads it.
    explicit WithLocale(const plat::LocaleInfo& info) : locale_(info) {}

private:
    testing::ScopedLocale locale_;
    // Declared after the locale, so it is destroyed first and puts back the old names while the
    // test locale is still installed.
    ScopedLocaleNames names_;
};

// The German locale with date order 2 and a hyphen, which the picture tests expect to put the year
// first, as in "yyyy'-'MM'-'dd".
plat::LocaleInfo YearFirst() {
    plat::LocaleInfo info = testing::GermanGermany();
    info.dateOrder = 2;
    info.dateSeparator = "-";
    return info;
}

// 31 January 2024, a Wednesday, at 11:45. CDate takes the day, then the month, then the year.
const CDateTime kWednesdayMorning(CDate(31, 1, 2024), CTimeOfDay(11, 45));

TEST(TimeBarLabels, EveryCodeOnEnglishUnitedStates) {
    WithLocale locale(testing::EnglishUnitedStates());
    const char* const expected[39] = {
        "",                              // 0
        "Wed 1/31/2024, 11:45 AM",       // 1
        "1/31/2024, 11:45 AM",           // 2
        "Wed 1/31/2024",                 // 3
        "1/31/2024",                     // 4
        "01/31/2024",                    // 5
        "01/31/2024, 11:45 AM",          // 6
        "January 31, 2024",              // 7
        "January 31, 24",                // 8
        "Jan 31, 24",                    // 9
        "January 31",                    // 10
        "Jan 31",                        // 11
        "1/31",                          // 12
        "31",                            // 13
        "Wednesday",                     // 14
        "Wed",                           // 15
        "W",                             // 16
        "Wed January 31, 24",            // 17
        "Wed Jan 31",                    // 18
        "Wed 1/31",                      // 19
        "Wed 31",                        // 20
        "W 31",                          // 21
        "Jan 31",                        // 22
        "January 2024",                  // 23
        "January 24",                    // 24
        "Jan 2024",                      // 25
        "Jan 24",                        // 26
        "January",                       // 27
        "Jan",                           // 28
        "24",                            // 29
        "2024",                          // 30
        "1/31, 11 AM",                   // 31
        "Jan 31, 11 AM",                 // 32
        "11:45 AM",                      // 33
        "11:45 AM",                      // 34
        "11 AM",                         // 35
        "45",                            // 36
        "1/31/2024 ( W 5)",              // 37
        "W 5",                           // 38
    };
    // Codes 0 through 38 are all checked. Code 0 gives an empty label, and codes 11 and 22, and 33
    // and 34, produce the same text here.
    for (int code = 0; code < 39; ++code)
        EXPECT_EQ(FormatTimeBarLabel(kWednesdayMorning, code, false), expected[code])
            << "code " << code;
    // Any code outside 0 to 38, negative or far above, falls back to the text of code 2.
    for (int code : {-1, 39, 1000})
        EXPECT_EQ(FormatTimeBarLabel(kWednesdayMorning, code, false), "1/31/2024, 11:45 AM")
            << "code " << code;
}

TEST(TimeBarLabels, TwentyFourHourLocale) {
    WithLocale locale(testing::GermanGermany());
    // The German patterns drop the trailing separator in short dates, so code 12 gives "31.1".
    // Codes 31, 34 and 35 drop the AM/PM part.
    const std::map<int, std::string> expected = {
        {1, "Mi 31.01.2024, 11:45"}, {7, "31. Januar 2024"}, {12, "31.1"},
        {31, "31.1, 11"},            {34, "11:45"},          {35, "11"},
    };
    for (const auto& [code, text] : expected)
        EXPECT_EQ(FormatTimeBarLabel(kWednesdayMorning, code, false), text) << "code " << code;
}

// An end at midnight names the day it closes, except in the codes built on
// the date as given.
TEST(TimeBarLabels, EndFlagAtMidnightNamesTheDayBefore) {
    WithLocale locale(testing::EnglishUnitedStates());
    const CDateTime firstOfFebruary(CDate(1, 2, 2024), CTimeOfDay(0));
    // With the end flag, midnight on 1 February gives the day it closes, the 31st. Without the
    // flag the label shows the 1st.
    EXPECT_EQ(FormatTimeBarLabel(firstOfFebruary, 13, true), "31");
    EXPECT_EQ(FormatTimeBarLabel(firstOfFebruary, 13, false), "1");
    EXPECT_EQ(FormatTimeBarLabel(firstOfFebruary, 4, true), "1/31/2024");
    EXPECT_EQ(FormatTimeBarLabel(firstOfFebruary, 38, true), "W 5");
    // Code 1 includes the time, so it keeps the date as given and shows 12:00 AM on the 1st.
    EXPECT_EQ(FormatTimeBarLabel(firstOfFebruary, 1, true), "Thu 2/1/2024, 12:00 AM");

    const CDateTime mondayMidnight(CDate(5, 2, 2024), CTimeOfDay(0));
    // Week codes also use the date as given: midnight on Monday 5 February is week 6, while the
    // day it closes, Sunday, falls in week 5.
    EXPECT_EQ(FormatTimeBarLabel(mondayMidnight, 38, true), "W 6");
    EXPECT_EQ(FormatTimeBarLabel(mondayMidnight, 37, true), "2/5/2024 ( W 6)");
    EXPECT_EQ(FormatTimeBarLabel(mondayMidnight, 6, true), "02/05/2024, 12:00 AM");
    // The full weekday name follows the shifted day, so the label shows Sunday and not Monday.
    EXPECT_EQ(FormatTimeBarLabel(mondayMidnight, 14, true), "Sunday");

    const CDateTime noon(CDate(1, 2, 2024), CTimeOfDay(12, 0));
    // Only midnight moves the day; at noon the end flag changes nothing.
    EXPECT_EQ(FormatTimeBarLabel(noon, 13, true), "1");
}

TEST(TimeBarLabels, InitialsOfMultiByteNames) {
    plat::LocaleInfo info = testing::GermanGermany();
    // Replaces the abbreviation at index 2, the one used for this Wednesday, with a name whose
    // first character takes two bytes in UTF-8.
    info.abbrevDayNames[2] = "\u015ar";
    WithLocale locale(info);
    // The initial must be the whole first character, not its first byte.
    EXPECT_EQ(FormatTimeBarLabel(kWednesdayMorning, 16, false), "\u015a");
    EXPECT_EQ(FormatTimeBarLabel(kWednesdayMorning, 21, false), "\u015a 31");
}

TEST(TimeBarLabels, EmptyDatesAndTimes) {
    WithLocale locale(testing::EnglishUnitedStates());
    // Both halves are marked empty: the date through CDate::kEmpty and the time through SetEmpty.
    CDateTime empty(CDate::FromJulianDay(CDate::kEmpty), CTimeOfDay(0));
    empty.time.SetEmpty(true);
    // One date code, a day code, a month code, a time code and a minute code, each of which gives
    // an empty string.
    for (int code : {4, 13, 23, 33, 36}) EXPECT_EQ(FormatTimeBarLabel(empty, code, false), "");
}

// The three widths give each field's length: 0 leaves the field out. For day and month, 1 is the
// short numeric form and 2 the padded one. Month 3 and 4 give the short and full name, and year 1
// and 2 give two or four digits. Numeric parts are joined by the quoted locale separator, while
// named months are joined by spaces or commas.
TEST(DatePictures, EachDateOrder) {
    struct Case {
        int day, month, year;
        const char* monthDayYear;
        const char* dayMonthYear;
        const char* yearMonthDay;
    };
    const Case cases[] = {
        {2, 2, 2, "MM'/'dd'/'yyyy", "dd'.'MM'.'yyyy", "yyyy'-'MM'-'dd"},
        {1, 4, 2, "MMMM d, yyyy", "d'.' MMMM yyyy", "yyyy MMMM d"},
        {1, 3, 0, "MMM d", "d'.' MMM", "MMM d"},
        {0, 4, 2, "MMMM, yyyy", "MMMM yyyy", "yyyy MMMM"},
        {1, 1, 0, "M'/'d", "d'.'M", "M'-'d"},
        {0, 2, 1, "MM'/'yy", "MM'.'yy", "yy'-'MM"},
        {0, 0, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        {
            WithLocale locale(testing::EnglishUnitedStates());
            EXPECT_EQ(BuildDatePicture(c.day, c.month, c.year), c.monthDayYear);
        }
        {
            WithLocale locale(testing::GermanGermany());
            EXPECT_EQ(BuildDatePicture(c.day, c.month, c.year), c.dayMonthYear);
        }
        {
            WithLocale locale(YearFirst());
            EXPECT_EQ(BuildDatePicture(c.day, c.month, c.year), c.yearMonthDay);
        }
    }
}

// An empty separator is left out rather than written as '' (a quote).
TEST(DatePictures, EmptySeparatorsAreLeftOut) {
    plat::LocaleInfo info = testing::EnglishUnitedStates();
    info.dateSeparator = "";
    info.timeSeparator = "";
    WithLocale locale(info);
    // Without a separator the numeric fields run straight together instead of being joined by an
    // empty quote.
    EXPECT_EQ(BuildDatePicture(2, 2, 2), "MMddyyyy");
    EXPECT_EQ(FormatTimeBarLabel(kWednesdayMorning, 5, false), "01312024");
    // The emptied time separator reaches the time in code 2, but the date in code 2 still carries
    // slashes. Only code 5's date shows the emptied date separator.
    EXPECT_EQ(FormatTimeBarLabel(kWednesdayMorning, 2, false), "1/31/2024, 1145 AM");
}

// Width 1 means no padding and 2 means padding, for hours and minutes alike. The 12-hour locale
// adds " tt" only when the hour is present, so a minute-only picture is "mm" in both locales.
TEST(TimePictures, TwelveAndTwentyFourHours) {
    struct Case {
        int hour, minute;
        const char* twelve;
        const char* twentyFour;
    };
    for (const Case& c : {Case{1, 0, "h tt", "H"}, Case{2, 2, "hh:mm tt", "HH:mm"},
                          Case{1, 1, "h:m tt", "H:m"}, Case{0, 2, "mm", "mm"},
                          Case{0, 0, "", ""}}) {
        {
            WithLocale locale(testing::EnglishUnitedStates());
            EXPECT_EQ(BuildTimePicture(c.hour, c.minute), c.twelve);
        }
        {
            WithLocale locale(testing::GermanGermany());
            EXPECT_EQ(BuildTimePicture(c.hour, c.minute), c.twentyFour);
        }
    }
}

TEST(TimeBarLabels, WeekdayNamesSamplesAndUnitTexts) {
    WithLocale locale(testing::EnglishUnitedStates());
    EXPECT_EQ(GetWeekdayName(kWednesdayMorning.date, 1), "W");
    EXPECT_EQ(GetWeekdayName(kWednesdayMorning.date, 2), "Wed");
    EXPECT_EQ(GetWeekdayName(kWednesdayMorning.date, 3), "Wednesday");
    // Lengths 1 to 3 give the initial, the abbreviation and the full name; length 4 gives an empty
    // string.
    EXPECT_EQ(GetWeekdayName(kWednesdayMorning.date, 4), "");

    // The fixed clock makes the samples repeatable. Code 23 gives January of the clock's year
    // rather than its June, and the flag picks minute 45 or 0 for code 36.
    testing::ScopedClock clock(plat::LocalDateTime{2031, 6, 15, 9, 0, 0});
    EXPECT_EQ(FormatSampleLabel(23, true), "January 2031");
    EXPECT_EQ(FormatSampleLabel(36, true), "45");
    EXPECT_EQ(FormatSampleLabel(36, false), "0");

    // Unit 3 drops the minutes (11:00), units 4 and 5 show the date with its weekday, unit 6 the
    // month and unit 7 the year.
    const std::map<int, std::string> byUnit = {
        {0, "Wed 1/31/2024, 11:45 AM"}, {3, "Wed 1/31/2024, 11:00 AM"},
        {4, "Wed 1/31/2024"},           {5, "Wed 1/31/2024"},
        {6, "January 2024"},            {7, "2024"},
        {9, "Wed 1/31/2024, 11:45 AM"},
    };
    for (const auto& [unit, text] : byUnit)
        EXPECT_EQ(FormatDateForUnit(kWednesdayMorning, unit), text) << "unit " << unit;
}

// Builds a getter over a fixed map, in which a missing key reads as an empty string. std::less<>
// lets find take the string_view without building a std::string.
SettingGetter Settings(std::map<std::string, std::string, std::less<>> values) {
    return [values = std::move(values)](std::string_view key) {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    };
}

TEST(TimeBarUnits, MajorUnits) {
    // Units 0 to 2 roll up to 3, 3 to 4, 4 and 5 to 6, and 6 and 7 to 7.
    const int expected[] = {3, 3, 3, 4, 6, 6, 7, 7};
    for (int unit = 0; unit < 8; ++unit) EXPECT_EQ(MajorUnitOf(unit), expected[unit]);
    // Units outside 0 to 7 come back unchanged.
    EXPECT_EQ(MajorUnitOf(-1), -1);
    EXPECT_EQ(MajorUnitOf(8), 8);
}

TEST(TimeBarUnits, UnitsOnScreenAreClampedToOneThrough32767) {
    struct Case {
        const char* setting;
        UnitsOnScreen expected;
    };
    const Case cases[] = {
        {"", {30, 30, 30, 24, 31, 13, 12, 3}},
        {"10 0 -5", {10, 1, 1, 24, 31, 13, 12, 3}},
        {"1 2 3 4 5 6 7 8 9 10", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"40000 99999999999 32767 x", {32767, 32767, 32767, 1, 31, 13, 12, 3}},
        {"  7   8 ", {7, 8, 30, 24, 31, 13, 12, 3}},
    };
    for (const Case& c : cases) {
        UnitsOnScreen units{};
        LoadUnitsOnScreen(Settings({{std::string(kUnitsOnScreenKey), c.setting}}), units);
        EXPECT_EQ(units, c.expected) << '"' << c.setting << '"';
    }
}

TEST(TimeBarUnits, LabelCodeLists) {
    LabelCodes major{}, minor{};
    LoadTimeBarFormats(Settings({{std::string(kTimeBarFormatMajorKey), "1 2 3"},
                                 {std::string(kTimeBarFormatMinorKey),
                                  "9 9 9 9 9 9 9 -4 50 60"}}),
                       major, minor);
    // Only the first three codes come from the setting; positions 3 to 7 keep the major defaults.
    EXPECT_EQ(major, (LabelCodes{1, 2, 3, 33, 3, 0, 23, 30}));
    // The list is cut at eight entries, and -4 is stored as it stands, so codes are not
    // range-checked here.
    EXPECT_EQ(minor, (LabelCodes{9, 9, 9, 9, 9, 9, 9, -4}));

    LabelCodes kept = {5, 5, 5, 5, 5, 5, 5, 5};
    // A missing key leaves the list exactly as it was.
    LoadFormatList(Settings({}), kTimeBarFormatMajorKey, kept);
    EXPECT_EQ(kept, (LabelCodes{5, 5, 5, 5, 5, 5, 5, 5}));
}

}  // namespace
