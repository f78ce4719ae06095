/*
 * Tests the print set-up values and dialog: centimetre and inch conversions at three decimals,
 * margins stored as whole hundredths of a centimetre and brought into range on load, the about
 * box's version text, and the dialog driven through its controls. The fixture installs a resource
 * string source with fixed texts so that labels and the refusal message can be compared word for
 * word, and removes it again along with any locale a test set. Each dialog test builds a fresh
 * dialog, shows it, then presses OK or Cancel and checks what was kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include <QAbstractButton>
#include <QComboBox>
#include <QPrinter>
#include <QLabel>
#include <QTest>

#include "controls_api.h"
#include "plat/locale_info.h"
#include "plat/resource_strings.h"
#include "print_setup_dialog.h"
#include "print_setup_ids.h"
#include "print_setup_values.h"
#include "ui/message.h"
#include "ui/scripted_prompts.h"

namespace {

TEST(PrintSetupValuesTest, InchConversionsRoundToThreeDecimals) {
    struct Case {
        double cm, inch, back;
    } cases[] = {
        {2.54, 1.0, 2.54},
        {1.0, 0.394, 1.001},
        {0.0, 0.0, 0.0},
        {1.5, 0.591, 1.501},
        {5.08, 2.0, 5.08},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(CmToInch(c.cm), c.inch) << c.cm;
        EXPECT_DOUBLE_EQ(InchToCm(CmToInch(c.cm)), c.back) << c.cm;
    }
}

// A fraction below a hundredth is dropped rather than rounded (1.009 gives "100"), yet 0.29 and
// 1.13, whose products with 100 fall just short of a whole number in binary floating point, still
// give 29 and 113. Out-of-range values are clamped, and NaN is stored as "100".
TEST(PrintSetupValuesTest, MarginsAreStoredInWholeHundredths) {
    struct Case {
        double cm;
        const char* stored;
    } cases[] = {
        {1.0, "100"}, {1.001, "100"}, {2.54, "254"}, {0.29, "29"}, {1.13, "113"}, {1.009, "100"},
        {-1.0, "0"},                                      // below the page edge
        {1000.0, "500"},                                 // beyond any page: the largest margin
        {std::numeric_limits<double>::quiet_NaN(), "100"},
    };
    for (const Case& c : cases) EXPECT_EQ(MarginSettingText(c.cm), c.stored) << c.cm;
}

// The getter returns an empty string for a key it lacks. So the font comes from LoadPrintSetup's
// second argument, and the missing bottom margin loads as 1 cm.
TEST(PrintSetupValuesTest, StoredMarginsAreBroughtIntoRange) {
    std::map<std::string, std::string, std::less<>> values = {
        {"ReportsPrinterMarginsLeft", "-100"},
        {"ReportsPrinterMarginsTop", "100000"},
        {"ReportsPrinterMarginsRight", "254"},
    };
    // The map's std::less<> comparator lets find take the string_view key without building a
    // std::string.
    const SettingGetter get = [&](std::string_view key) {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    };
    const PrintSetup setup = LoadPrintSetup(get, "Arial");
    EXPECT_EQ(setup.font, "Arial");
    // -100 hundredths loads as 0, and 100000 loads as kMaxPrinterMarginCm, which is saved as "500"
    // below.
    EXPECT_EQ(setup.marginsCm, (std::array<double, 4>{0.0, kMaxPrinterMarginCm, 2.54, 1.0}));

    std::map<std::string, std::string> written;
    // The saver writes the font and all four margins, including the bottom one that was never
    // stored, each margin as whole hundredths.
    SavePrintSetup(setup, [&](std::string_view key, std::string_view value) { written[std::string(key)] = value; });
    EXPECT_EQ(written, (std::map<std::string, std::string>{{"ReportsPrinterFont", "Arial"},
                                                           {"ReportsPrinterMarginsLeft", "0"},
                                                           {"ReportsPrinterMarginsTop", "500"},
                                                           {"ReportsPrinterMarginsRight", "254"},
                                                           {"ReportsPrinterMarginsBottom", "100"}}));
}

// Commas become points and every blank is dropped; an empty version stays empty.
TEST(AboutVersionTextTest, PointsAndNoBlanks) {
    struct Case {
        const char* version;
        const char* shown;
    } cases[] = {{"1, 2, 0, 5", "1.2.0.5"}, {"1.2.0", "1.2.0"}, {" 3 ,1 ", "3.1"}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(AboutVersionText(c.version), c.shown) << c.version;
}

// Stands in for the resource strings the dialog loads by id. The refusal text keeps its two %s so
// the dialog's filled-in width and height can be read back; every other id gives an empty string.
const char* Texts(unsigned id) {
    switch (id) {
    case print_setup_ids::LABEL_UNIT_INCH: return "inches";
    case print_setup_ids::LABEL_UNIT_CM: return "centimetres";
    case print_setup_ids::MARGINS_TOO_LARGE: return "room %s %s";
    default: return "";
    }
}

class PrintSetupDialogTest : public ::testing::Test {
protected:
    void SetUp() override { plat::SetResourceStringSource(Texts); }
    void TearDown() override {
        plat::SetResourceStringSource(nullptr);
        plat::ResetCurrentLocale();
    }
    // The value starts at -1, so a control that never writes into it reads as -1 rather than as a
    // plausible margin.
    static double Shown(ui::DialogBase& dialog, int id) {
        double value = -1;
        ui::SendMessage(dialog.GetDlgItem(id), WM_SP_DOUBLEEDIT_GETVALUE, 0, reinterpret_cast<ui::LPARAM>(&value));
        return value;
    }
};

// Runs once with an inch locale and once with a metric one. In inches 2.54 cm shows as 1.0 and 1
// cm as 0.394; after OK the top margin comes back as 1.001 cm, which still stores as "100", so
// nothing visible changes.
TEST_F(PrintSetupDialogTest, InchLocaleShowsInchesAndStoresCentimetres) {
    for (bool metric : {false, true}) {
        plat::LocaleInfo locale;
        locale.metric = metric;
        plat::SetCurrentLocale(locale);
        CPrintSetupDlg dialog(nullptr);
        dialog.fontName = "No Such Face 4711";   // not installed: kept as it is
        dialog.margins = {2.54, 1.0, 0.5, 1.5};
        dialog.show();
        EXPECT_EQ(static_cast<QLabel*>(dialog.GetDlgItem(IDC_PRINT_UNIT))->text(), metric ? "centimetres" : "inches");
        EXPECT_DOUBLE_EQ(Shown(dialog, IDC_PRINT_MARGIN_LEFT), metric ? 2.54 : 1.0);
        EXPECT_DOUBLE_EQ(Shown(dialog, IDC_PRINT_MARGIN_TOP), metric ? 1.0 : 0.394);
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog.GetDlgItem(ui::IDOK)), Qt::LeftButton);
        ASSERT_EQ(dialog.result(), ui::IDOK);
        EXPECT_DOUBLE_EQ(dialog.margins[0], 2.54);
        EXPECT_DOUBLE_EQ(dialog.margins[1], metric ? 1.0 : 1.001);
        EXPECT_EQ(MarginSettingText(dialog.margins[1]), "100");
        EXPECT_EQ(dialog.fontName, "No Such Face 4711");
    }
}

// A face that is not installed is shown by the face used in its place, but pressing OK without
// touching the box keeps the stored name. Choosing another entry stores that entry's text instead.
TEST_F(PrintSetupDialogTest, MissingFontShowsItsSubstituteAndKeepsItsName) {
    struct Case {
        bool pickOther;
        const char* stored;   // empty: the face picked
    } cases[] = {{false, "No Such Face 4711"}, {true, ""}};
    for (const Case& c : cases) {
        CPrintSetupDlg dialog(nullptr);
        dialog.fontName = "No Such Face 4711";
        dialog.show();
        auto* fonts = reinterpret_cast<QComboBox*>(
            ui::SendMessage(dialog.GetDlgItem(IDC_PRINT_FONT), WM_SP_FONTCOMBO_GETCOMBO));
        ASSERT_NE(fonts, nullptr);
        ASSERT_GT(fonts->count(), 1);
        EXPECT_NE(fonts->currentIndex(), -1);   // the face used in its place, not an empty box
        // With more than one entry this always picks an index different from the current one.
        if (c.pickOther) fonts->setCurrentIndex(fonts->currentIndex() == 0 ? 1 : 0);
        const std::string picked = fonts->currentText().toStdString();
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog.GetDlgItem(ui::IDOK)), Qt::LeftButton);
        EXPECT_EQ(dialog.fontName, *c.stored != '\0' ? std::string(c.stored) : picked);
    }
}

// The dialog must undo changes made to the printer while it is open when it is cancelled, and keep
// them when OK is pressed. Landscape is set again after each round so the OK round starts from the
// same state.
TEST_F(PrintSetupDialogTest, CancelTakesThePageSetUpBack) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    for (int result : {ui::IDCANCEL, ui::IDOK}) {
        CPrintSetupDlg dialog(&printer);
        dialog.show();
        ASSERT_NE(dialog.GetDlgItem(IDC_PRINT_PRINTER), nullptr);
        // What the page set-up dialog writes while this one is open.
        printer.setPageOrientation(QPageLayout::Portrait);
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog.GetDlgItem(result)), Qt::LeftButton);
        EXPECT_EQ(printer.pageLayout().orientation(),
                  result == ui::IDOK ? QPageLayout::Portrait : QPageLayout::Landscape);
        printer.setPageOrientation(QPageLayout::Landscape);
    }
}

// The margin edit clamps a negative value to 0 instead of keeping it.
TEST_F(PrintSetupDialogTest, NegativeMarginCannotBeEntered) {
    CPrintSetupDlg dialog(nullptr);
    dialog.show();
    double negative = -1.0;
    ui::SendMessage(dialog.GetDlgItem(IDC_PRINT_MARGIN_RIGHT), WM_SP_DOUBLEEDIT_SETVALUE, 0,
                    reinterpret_cast<ui::LPARAM>(&negative));
    EXPECT_DOUBLE_EQ(Shown(dialog, IDC_PRINT_MARGIN_RIGHT), 0.0);
}

// Margins that meet across the paper are refused with the page's size in the
// unit shown, and the dialog stays open; margins that fit are taken. Each
// margin is at most 5 cm, so the paper is a small one (A8, 5.2 by 7.4 cm).
TEST_F(PrintSetupDialogTest, MarginsThatLeaveNoPageAreRefused) {
    plat::LocaleInfo locale;
    locale.metric = true;
    plat::SetCurrentLocale(locale);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A8));
    printer.setPageOrientation(QPageLayout::Portrait);
    struct Case {
        std::array<double, 4> margins;   // cm
        bool taken;
    } cases[] = {
        {{1.0, 1.0, 1.0, 1.0}, true},
        {{2.5, 1.0, 2.5, 1.0}, true},        // 5 cm of 5.2
        {{2.6, 1.0, 2.6, 1.0}, false},       // the width used up
        {{5.0, 1.0, 5.0, 1.0}, false},
        {{1.0, 3.8, 1.0, 3.8}, false},       // 7.6 cm of 7.4
    };
    for (const Case& c : cases) {
        // Records the prompts shown while it lives, so the refusal can be checked without a real
        // message box.
        ui::ScriptedPrompts prompts;
        CPrintSetupDlg dialog(&printer);
        dialog.margins = c.margins;
        dialog.show();
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog.GetDlgItem(ui::IDOK)), Qt::LeftButton);
        // A refused OK leaves the dialog open and asks exactly once; 2.6 + 2.6 = 5.2 cm equals the
        // paper width and is refused, so margins must leave some width strictly greater than zero.
        EXPECT_EQ(dialog.isVisible(), !c.taken) << c.margins[0] << " " << c.margins[1];
        ASSERT_EQ(prompts.asked().size(), c.taken ? 0u : 1u);
        // The two %s are filled with the page width and height, each with two decimals and its
        // unit.
        if (!c.taken) { EXPECT_EQ(prompts.asked()[0].text, "room 5.20 cm 7.40 cm"); }
    }
}

}  // namespace
