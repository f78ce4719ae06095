// The print preview of the reports inside the real program: the page
// display after each button and a new layout, and the pages the preview
// draws held against the printout's, on small plans and on a booking list
// of thousands of pages.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "app_ids.h"
#include "dialogs/tests/when_modal.h"
#include "reports_program_fixture.h"
#include "testing/external_tools.h"
#include "tools/plan_generator.h"
#include "user_actions.h"

namespace {

using reports_program_test::ReportsProgramTest;
using reports_program_test::SettingDate;
using reports_program_test::Squeezed;

class PreviewProgramTest : public ReportsProgramTest {
protected:
    void SetUp() override {
        ReportsProgramTest::SetUp();
        // The footer would show when each fill was made, which may be
        // another minute for the printout than for the preview.
        SetSetting("ReportsPrinterFooterInfoLeft", "Footer");
    }

    QString Display(int page, int pages) const { return QString("%1/%2").arg(page).arg(pages); }

    // Every button and the arrow keys' message, with the display after each.
    void WalkThePages() {
        const int pages = Preview()->PageCount();
        ASSERT_GE(pages, 2);
        EXPECT_EQ(Preview()->PageDisplay(), Display(1, pages));
        struct Step {
            const char* what;
            std::function<void()> act;
            int page;
        } steps[] = {
            // Fitted, a line is a page.
            {"a line down", [this] { ui::SendMessage(Preview(), WM_PREVIEW_SCROLL, 1); }, 2},
            {"a line up", [this] { ui::SendMessage(Preview(), WM_PREVIEW_SCROLL, 0); }, 1},
            {"Next Page", [this] { Press(CNewPreviewView::ID_NEXT_PAGE); }, 2},
            {"Last Page", [this] { Press(CNewPreviewView::ID_LAST_PAGE); }, pages},
            {"Previous Page", [this] { Press(CNewPreviewView::ID_PREVIOUS_PAGE); }, pages - 1},
            {"Zoom In", [this] { Press(CNewPreviewView::ID_ZOOM_IN); }, pages - 1},
            {"Zoom Out", [this] { Press(CNewPreviewView::ID_ZOOM_OUT); }, pages - 1},
            {"First Page", [this] { Press(CNewPreviewView::ID_FIRST_PAGE); }, 1},
            // Zoomed by hand, a line is a twentieth of the window.
            {"a line down, zoomed", [this] { ui::SendMessage(Preview(), WM_PREVIEW_SCROLL, 1); }, 1},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.act();
            EXPECT_EQ(Preview()->PageDisplay(), Display(step.page, pages));
            EXPECT_EQ(Preview()->Button(CNewPreviewView::ID_FIRST_PAGE)->isEnabled(), step.page > 1);
            EXPECT_EQ(Preview()->Button(CNewPreviewView::ID_LAST_PAGE)->isEnabled(), step.page < pages);
        }
    }

    // A new layout through the report's settings dialog, accepted as it is.
    void Relayout() {
        bool answered = false;
        dlgtest::WhenModal<QDialog>([&](QDialog* dialog) {
            answered = true;
            apptest::Click(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        });
        Press(CNewPreviewView::ID_RELAYOUT);
        EXPECT_TRUE(answered);
    }

    // The pages the preview draws against those of its printout: as many,
    // with the same text on the pages compared.
    void PrintoutMatchesThePreview(std::vector<int> compared) {
        const int pages = Preview()->PageCount();
        if (compared.empty())
            for (int page = 1; page <= pages; ++page) compared.push_back(page);
        const std::string shown = out.path() + "/shown.pdf";
        ASSERT_TRUE(apptest::WritePreviewPages(*Preview(), *app->Printer(), compared, shown));
        Press(CNewPreviewView::ID_PRINT);
        EXPECT_EQ(dialogPageCount, pages);
        ASSERT_EQ(testing::PdfPageCount(pdf), pages);
        for (std::size_t i = 0; i < compared.size(); ++i) {
            SCOPED_TRACE(compared[i]);
            const std::string printed = Squeezed(testing::PdfPageText(pdf, compared[i]));
            EXPECT_GT(printed.size(), 10u);
            EXPECT_EQ(Squeezed(testing::PdfPageText(shown, static_cast<int>(i) + 1)), printed);
        }
    }

    // The pages walked through, laid out again from the last one as they
    // were, and printed.
    void WalkRelayoutAndPrint() {
        ASSERT_NE(Preview(), nullptr);
        ASSERT_NO_FATAL_FAILURE(WalkThePages());
        const int pages = Preview()->PageCount();
        Press(CNewPreviewView::ID_LAST_PAGE);
        ASSERT_NO_FATAL_FAILURE(Relayout());
        EXPECT_EQ(Preview()->PageDisplay(), Display(pages, pages));
        ASSERT_NO_FATAL_FAILURE(PrintoutMatchesThePreview({}));
    }

    void BookingListOf(const PlanShape& shape) {
        CPlanData& data = *frame->Data();
        ASSERT_EQ(GeneratePlan(data, shape), kDataOk);
        SetSetting("ReportsBookingListDateRangeFixed", "1");
        SetSetting("ReportsBookingListDateRangeFixedStart", SettingDate(data.properties->periodStart));
        SetSetting("ReportsBookingListDateRangeFixedEnd", SettingDate(data.properties->periodEnd));
    }
};

TEST_F(PreviewProgramTest, BookingListOfAFewPages) {
    ASSERT_TRUE(testing::HaveTool("pdftotext", "poppler-utils"));
    PlanShape shape;
    shape.centreDay = DateToJulianDay(3, 15, 2025);
    shape.spanDays = 60;
    ASSERT_NO_FATAL_FAILURE(BookingListOf(shape));
    frame->OnCommand(app_ids::ID_REPORT_GLOBAL);
    ASSERT_NE(Preview(), nullptr);
    const int pages = Preview()->PageCount();
    ASSERT_NO_FATAL_FAILURE(WalkThePages());

    // Laid out again over half the range, from its last page: the lower of
    // that page and the new count.
    Press(CNewPreviewView::ID_LAST_PAGE);
    SetSetting("ReportsBookingListDateRangeFixedEnd", SettingDate(DateToJulianDay(3, 15, 2025)));
    ASSERT_NO_FATAL_FAILURE(Relayout());
    const int fewer = Preview()->PageCount();
    ASSERT_LT(fewer, pages);
    EXPECT_EQ(Preview()->PageDisplay(), Display(fewer, fewer));
    Press(CNewPreviewView::ID_FIRST_PAGE);
    ASSERT_NO_FATAL_FAILURE(PrintoutMatchesThePreview({}));
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(PreviewProgramTest, BookingListOfThousandsOfPages) {
    ASSERT_TRUE(testing::HaveTool("pdftotext", "poppler-utils"));
    PlanShape shape;
    shape.resources = 300;
    shape.tasks = 100;
    shape.bookings = 80000;
    shape.centreDay = DateToJulianDay(3, 15, 2025);
    shape.spanDays = 365;
    ASSERT_NO_FATAL_FAILURE(BookingListOf(shape));
    frame->OnCommand(app_ids::ID_REPORT_GLOBAL);
    ASSERT_NE(Preview(), nullptr);
    const int pages = Preview()->PageCount();
    ASSERT_GE(pages, 2000);
    ASSERT_NO_FATAL_FAILURE(WalkThePages());

    // Laid out again at its last page, as it was: the same pages.
    Press(CNewPreviewView::ID_LAST_PAGE);
    ASSERT_NO_FATAL_FAILURE(Relayout());
    EXPECT_EQ(Preview()->PageDisplay(), Display(pages, pages));
    ASSERT_NO_FATAL_FAILURE(PrintoutMatchesThePreview({1, 2, pages / 2, pages - 1, pages}));
}

TEST_F(PreviewProgramTest, ScheduleReport) {
    ASSERT_TRUE(testing::HaveTool("pdftotext", "poppler-utils"));
    ASSERT_NO_FATAL_FAILURE(ShowSchedule(0, 4, "20250310", "20250324"));
    SetSetting("ReportsSchedulePages", "2");
    frame->OnCommand(app_ids::ID_REPORT_PREVIEW);
    ASSERT_NO_FATAL_FAILURE(WalkRelayoutAndPrint());
}

TEST_F(PreviewProgramTest, CalendarReport) {
    ASSERT_TRUE(testing::HaveTool("pdftotext", "poppler-utils"));
    ASSERT_NO_FATAL_FAILURE(ShowCalendar());
    frame->OnCommand(app_ids::ID_REPORT_PREVIEW);
    ASSERT_NO_FATAL_FAILURE(WalkRelayoutAndPrint());
}

}  // namespace
