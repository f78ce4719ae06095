/*
 * Checks the schedule's label settings and time bar: their defaults, loading from every settings
 * key, the text rectangle per orientation, and the pixels the bar paints. The settings tests fill
 * a FakeSettings map and call LoadSettings on it. The drawing tests first set up a plan through
 * the ScheduleTest fixture. They then set the model's unit, column width and flags and call
 * BuildDayTable before drawing, since the bar reads its columns from that table. Painting a
 * booking row also needs LayoutRows first. Each picture is a QImage whose pixels are compared with
 * the expected colours.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <climits>
#include <map>

#include "schedule_fixture.h"
#include "drawing.h"
#include "painted_image.h"
#include "schedule_time_bar.h"
#include "support/tests/scoped_locale_names.h"
#include "testing/fake_locales.h"

namespace {

TEST(ScheduleLabelSettings, DefaultsThenEveryKey) {
    CScheduleLabelSettings label;
    // A value no default uses, so the check below proves that SetDefaults overwrites it with 130.
    label.headerFontFactor = 1;
    label.SetDefaults();
    EXPECT_EQ(label.headerFontFactor, 130);
    EXPECT_EQ(label.rowHeightFactor, 153);
    EXPECT_TRUE(label.groupFontBold);
    EXPECT_EQ(label.headerBackground, 0xE0E0E0u);
    EXPECT_EQ(label.itemBackground, 0xFFFFFFu);

    FakeSettings settings;
    std::map<std::string, ui::COLORREF*> colours = {
        {"ViewScheduleLabelHeaderColorBk", &label.headerBackground},
        {"ViewScheduleLabelHeaderColorFg", &label.headerText},
        {"ViewScheduleLabelColorGroupBk", &label.groupBackground},
        {"ViewScheduleLabelColorGroupCollapsedBk", &label.collapsedGroupBackground},
        {"ViewScheduleLabelColorBk", &label.itemBackground},
        {"ViewScheduleLabelColorGroupFg", &label.groupText},
        {"ViewScheduleLabelColorGroupCollapsedFg", &label.collapsedGroupText},
        {"ViewScheduleLabelColorFg", &label.itemText},
        {"ViewScheduleLabelHeaderColorGrid", &label.headerGrid},
        {"ViewScheduleColorHorzGrid", &label.rowGrid},
    };
    // Every key gets its own value: each use first adds 0x010101, so the keys, in the map's sorted
    // order, get 0x020202, 0x030303 and so on, as decimal text. A field read from the wrong key
    // then fails the comparison.
    ui::COLORREF value = 0x010101;
    for (auto& [key, field] : colours) settings.values[key] = std::to_string(value += 0x010101);
    settings.values["ViewScheduleLabelHeaderFontFactor"] = "140";
    settings.values["ViewScheduleLabelHeightRowFactor"] = "170";
    settings.values["ViewScheduleLabelGroupFontBold"] = "0";
    label.LoadSettings(settings.Getter());
    // Compares decimal text, so each field must hold exactly the number stored under its own key.
    for (auto& [key, field] : colours) EXPECT_EQ(std::to_string(*field), settings.values[key]) << key;
    EXPECT_EQ(label.headerFontFactor, 140);
    EXPECT_EQ(label.rowHeightFactor, 170);
    EXPECT_FALSE(label.groupFontBold);
    // Missing keys keep what the object holds.
    settings.values.clear();
    // With the map emptied, loading again must leave the 140 read before in place.
    label.LoadSettings(settings.Getter());
    EXPECT_EQ(label.headerFontFactor, 140);
}

TEST(ScheduleTimeBarSettings, DefaultsThenEveryKey) {
    CScheduleTimeBar bar;
    EXPECT_EQ(bar.heightFactor, 110);
    EXPECT_EQ(bar.minorGrid, 0x808080u);
    EXPECT_EQ(bar.majorBackground, bar.minorBackground);
    FakeSettings settings;
    settings.values = {{"ViewScheduleTimeBarHeightRowFactor", "90"}, {"ViewScheduleTimeBarOrientation", "5"},
                       {"ViewScheduleTimeBarColorMajorFg", "1"},     {"ViewScheduleTimeBarColorMajorBk", "2"},
                       {"ViewScheduleTimeBarColorMajorGrid", "3"},   {"ViewScheduleTimeBarColorMinorFg", "4"},
                       {"ViewScheduleTimeBarColorMinorBk", "5"},     {"ViewScheduleTimeBarColorMinorGrid", "6"}};
    bar.LoadSettings(settings.Getter());
    EXPECT_EQ(bar.heightFactor, 90);
    // Out of the usual range, yet loading stores it unchanged; only SetDefaults below resets it to
    // 0.
    EXPECT_EQ(bar.orientation, 5);   // kept as it is; drawn as left
    EXPECT_EQ(std::vector<ui::COLORREF>({bar.majorText, bar.majorBackground, bar.majorGrid, bar.minorText,
                                         bar.minorBackground, bar.minorGrid}),
              std::vector<ui::COLORREF>({1, 2, 3, 4, 5, 6}));
    bar.SetDefaults();
    EXPECT_EQ(bar.orientation, 0);
    EXPECT_EQ(bar.minorGrid, 0x808080u);

    struct Case { int orientation; ui::Rect expected; };
    // For the rectangle 10..40: orientation 0 moves the left edge in by 2 (to 12), orientation 2
    // moves the right edge in by 2 (to 38), and 1 and 5 leave the rectangle as given.
    for (const Case& c : {Case{0, {12, 0, 40, 10}}, Case{1, {10, 0, 40, 10}}, Case{2, {10, 0, 38, 10}},
                          Case{5, {10, 0, 40, 10}}}) {
        bar.orientation = c.orientation;
        EXPECT_EQ(bar.GetTextRect({10, 0, 40, 10}), c.expected) << c.orientation;
    }
}

class TimeBarTest : public ScheduleTest {
protected:
    // The tests read the bar's upper band at y 0..19 and its lower band at y 20..39 of the
    // 40-pixel-high picture. The default start is Day(20).
    QImage Draw(int width = 400, const CDateTime& start = CDateTime(CDate::FromJulianDay(Day(20)))) {
        return painttest::PaintImage(width, 40, [&](QelDC& dc) {
            dc.SelectFont(CreateSizedFont(11, "DejaVu Sans", 400));
            bar.Draw(dc, model, 0, 0, width, 20, start);
        });
    }
    // Turns a pixel into a COLORREF so it compares directly with the bar's colour fields.
    static ui::COLORREF At(const QImage& image, int x, int y) { return ui::ToColorRef(image.pixelColor(x, y)); }
    // Pixels of the rectangle that differ from colour.
    static QRect InkOf(const QImage& image, const ui::Rect& r, ui::COLORREF colour) {
        // An empty result means every pixel in the rectangle is the given colour, that is, nothing
        // was painted there.
        return painttest::PaintedBox(image, r.ToQRect(), ui::ToQColor(colour).rgb());
    }

    // A fixed English (US) locale keeps label text, and with it the ink positions, the same on
    // every machine.
    testing::ScopedLocale locale{testing::EnglishUnitedStates()};
    ScopedLocaleNames localeNames;
    CScheduleTimeBar bar;
};

TEST_F(TimeBarTest, TwoBandsOfADaySchedule) {
    SetPlan(Day(1), Day(28, 2));
    model.baseUnit = 4;
    model.columnWidth = 20;
    model.BuildDayTable();
    // Day columns 20 px wide from Day(20): Day(20) to Day(31) make 12 columns, 240 px, so the
    // January segment ends at x 239.
    const QImage image = Draw();
    // Upper band: month segments, the boundary of 1 February after 12 days.
    for (int y = 0; y < 20; ++y) EXPECT_EQ(At(image, 239, y), 0u) << y;
    EXPECT_FALSE(InkOf(image, {0, 0, 238, 19}, 0xE0E0E0).isEmpty());
    EXPECT_FALSE(InkOf(image, {240, 0, 400, 19}, 0xE0E0E0).isEmpty());
    for (int x = 0; x < 400; ++x) {
        EXPECT_EQ(At(image, x, 19), 0u);          // closes the upper band
        EXPECT_EQ(At(image, x, 39), 0x808080u);   // closes the lower band
    }
    // Lower band: a label in every column, a grid line on each right edge.
    for (int column = 0; column < 20; ++column) {
        // Column*20+19 is the last pixel of each 20-pixel column, where its grid line lies.
        EXPECT_EQ(At(image, column * 20 + 19, 30), 0x808080u) << column;
        EXPECT_FALSE(InkOf(image, {column * 20, 20, column * 20 + 19, 39}, 0xE0E0E0).isEmpty()) << column;
    }
}

// Hours with the weekend and the nights hidden: nine columns a day. The
// day after Friday's segment is Monday, labelled as it is when the bar
// starts with it.
TEST_F(TimeBarTest, ASegmentAfterHiddenTimeIsNamedByItsFirstColumn) {
    SetPlan(Day(1), Day(28, 2));
    model.baseUnit = 3;
    model.hideNonWorkingTime = true;
    model.columnWidth = 20;
    model.BuildDayTable();
    // Hour columns, nine a day at 20 px, make 180 px a day, so a 360-pixel picture holds two days.
    // Starting on Friday at 8:00, the second day is Monday, because the weekend is hidden.
    const QImage afterFriday = Draw(360, CDateTime(CDate::FromJulianDay(Day(10)), CTimeOfDay(480)));
    const QImage fromMonday = Draw(360, CDateTime(CDate::FromJulianDay(Day(13)), CTimeOfDay(480)));
    const QImage monday = fromMonday.copy(0, 0, 179, 19);
    EXPECT_FALSE(InkOf(fromMonday, {0, 0, 178, 18}, 0xE0E0E0).isEmpty());
    // The copies are 179 by 19 pixels, which leaves out each segment's right edge and the line
    // that closes the band.
    EXPECT_EQ(afterFriday.copy(180, 0, 179, 19), monday);
    EXPECT_NE(afterFriday.copy(0, 0, 179, 19), monday);
}

TEST_F(TimeBarTest, MajorCodeZeroLeavesThePlainBand) {
    SetPlan(Day(1), Day(28, 2));
    // With code 0 at this index the upper band must stay bare, while the lower band still gets its
    // labels.
    model.majorLabelCodes[6] = 0;
    model.BuildDayTable();
    const QImage image = Draw();
    EXPECT_TRUE(InkOf(image, {0, 0, 400, 19}, 0xE0E0E0).isEmpty());
    EXPECT_FALSE(InkOf(image, {0, 20, 400, 39}, 0xE0E0E0).isEmpty());
}

// A column width far out of range, from whatever caller: the model keeps
// it within what painting can add to a position, so the first column covers
// the whole picture, and nothing overflows (the sanitizer build is the judge).
TEST_F(TimeBarTest, FarColumnWidthsPaintOneColumnAcrossThePicture) {
    SetPlan(Day(1), Day(28, 2));
    CTask* task = Task("Build", 0);
    CBooking* booking = AddBooking(Resource("Anna", 0), task, Day(6), 480, Day(7), 1020);
    Begin();
    booking->BeginChange();
    booking->color2 = 0x3366CC;
    root.CommitTransaction();
    model.weekdayColors[0] = 0x00FF00;   // Monday the 6th
    struct Case {
        int width, kept;
    };
    // Widths above kMaxColumnWidth are kept at it, and INT_MIN is kept at 1. Each kept maximum is
    // wider than the 300-pixel picture.
    const Case cases[] = {
        {INT_MAX, CScheduleModel::kMaxColumnWidth},
        {INT_MAX - 1, CScheduleModel::kMaxColumnWidth},
        {1 << 30, CScheduleModel::kMaxColumnWidth},
        {CScheduleModel::kMaxColumnWidth + 1, CScheduleModel::kMaxColumnWidth},
        {CScheduleModel::kMaxColumnWidth, CScheduleModel::kMaxColumnWidth},
        {INT_MIN, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        model.baseUnit = 4;
        model.columnWidth = c.width;
        model.BuildDayTable();
        const CDateTime monday(CDate::FromJulianDay(Day(6)));
        // Lays out the rows before painting, so that BarsOfLine and DrawBookingRow have bars to
        // read.
        model.LayoutRows(monday, 3);
        EXPECT_EQ(model.ColumnWidth(), c.kept);
        const QImage image = painttest::PaintImage(300, 100, [&](QelDC& dc) {
            dc.SelectFont(CreateSizedFont(11, "DejaVu Sans", 400));
            bar.Draw(dc, model, 0, 0, 300, 20, monday);
            model.PaintBackground(dc, {0, 40, 300, 60}, monday);
            DrawBookingRow(dc, 0, {0, 60, 300, 100}, {0, 60, 300, 100}, model, nullptr, 0, 20);
        });
        // With 1-pixel columns the picture holds many columns, so for that case only the kept
        // width and the painting itself are checked.
        if (c.kept == 1) continue;
        ASSERT_EQ(model.BarsOfLine(0).size(), 1u);
        EXPECT_EQ(model.BarsOfLine(0)[0].left, 0);
        for (int x : {0, 150, 299}) {
            EXPECT_EQ(At(image, x, 50), 0x00FF00u) << x;   // Monday's column, no grid line
        }
        for (int x : {150, 299}) {
            EXPECT_EQ(At(image, x, 87), 0x3366CCu) << x;   // the bar across it, its end beyond
        }
    }
}

TEST_F(TimeBarTest, LabelsFollowTheOrientation) {
    SetPlan(Day(1), Day(28, 2));
    // Each 100-pixel column fills the whole 100-pixel picture drawn below, so the label's ink
    // shows where the orientation puts it.
    model.columnWidth = 100;
    model.BuildDayTable();
    struct Case { int orientation; int minLeft, maxLeft, minRight, maxRight; };
    // Orientation 0 keeps the ink near the left edge (starting at x 2 to 5), and orientation 2
    // keeps it near the right edge (ending at x 90 to 97).
    for (const Case& c : {Case{0, 2, 5, 5, 40}, Case{2, 60, 96, 90, 97}}) {
        bar.orientation = c.orientation;
        const QRect ink = InkOf(Draw(100), {0, 20, 99, 39}, 0xE0E0E0);
        EXPECT_GE(ink.left(), c.minLeft);
        EXPECT_LE(ink.left(), c.maxLeft);
        EXPECT_GE(ink.right(), c.minRight);
        EXPECT_LE(ink.right(), c.maxRight);
    }
    bar.orientation = 1;
    const QRect centred = InkOf(Draw(100), {0, 20, 99, 39}, 0xE0E0E0);
    // Orientation 1 centres the label within 3 pixels of the column's middle.
    EXPECT_NEAR(centred.center().x(), 50, 3);
}

}  // namespace
