// Both views in the real program after changes that what they keep laid
// out cannot follow by itself: the active filter edited in its dialog, and
// another plan opened after scrolls, drags and a filter change in the
// first. Each time the views paint what a layout made afresh paints: the
// view shown again after another one, or the program started afresh on
// the plan.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QTest>
#include <map>
#include <string>

#include "app_fixture.h"
#include "app_ids.h"
#include "check_tree.h"
#include "colour_box.h"
#include "filter_dialog.h"
#include "filter_ids.h"
#include "main_app.h"
#include "main_frame.h"
#include "main_view.h"
#include "plan_builder.h"
#include "plan_data.h"
#include "plan_dump.h"
#include "settings_store.h"
#include "support/calendar_values.h"
#include "testing/temp_directory.h"
#include "ui/message.h"
#include "ui/scripted_prompts.h"
#include "ui/scroll_bar.h"
#include "when_modal.h"

namespace {

constexpr unsigned kHScroll = 0x0114;
constexpr unsigned kVScroll = 0x0115;
constexpr QRgb kRed = 0xFF0000;     // colour 0x0000FF, blue first
constexpr QRgb kBlue = 0x0000FF;    // 0xFF0000
constexpr QRgb kGreen = 0x00C000;   // 0x00C000
enum View { kResources = 0, kTasks = 1, kCalendar = 2 };

// Today, where both views start.
int Today() { return CDate::Today().GetJulianDay(); }

bool HasColour(const QImage& image, QRgb colour) { return !ColourBox(image, colour).isEmpty(); }

// A plan around today: a group Team of B (a blue booking today) and A
// (three overlapping red ones after it), then thirty resources of one
// booking each, which take the schedule past a page.
void BuildFirstPlan(CPlanData* data) {
    dlgtest::PlanBuilder plan(data);
    plan.Period(Today() - 100, Today() + 100);
    CResourceGroup* team = plan.ResourceGroup("Team", 0);
    CTask* work = plan.Task("Work", 0);
    for (int i = 0; i < 32; ++i) {
        const std::string name = i == 0 ? "A" : i == 1 ? "B" : "R" + std::to_string(i);
        CResource* resource = plan.Resource(name.c_str(), i, i < 2 ? team : nullptr);
        for (int n = 0; n < (i == 0 ? 3 : 1); ++n) {
            const int day = i == 0 ? Today() + 1 : i == 1 ? Today() : Today() + 3 + i % 5;
            CBooking* booking = plan.Booking(resource, work, day, 480, i == 1 ? day : day + 1, 1020);
            plan.Begin();
            booking->BeginChange();
            booking->color2 = i == 0 ? 0x0000FF : i == 1 ? 0xFF0000 : 0x80FF80;
            plan.Commit();
        }
    }
}

// Another plan: other groups, rows and tasks, its bookings elsewhere, one green.
void BuildSecondPlan(CPlanData* data) {
    dlgtest::PlanBuilder plan(data);
    plan.Period(Today() - 40, Today() + 200);
    CResourceGroup* crew = plan.ResourceGroup("Crew", 0);
    CTask* build = plan.Task("Build", 0);
    CTask* paint = plan.Task("Paint", 1);
    for (int i = 0; i < 45; ++i) {
        CResource* resource = plan.Resource(("S" + std::to_string(i)).c_str(), i, i % 3 == 0 ? crew : nullptr);
        CBooking* booking =
            plan.Booking(resource, i % 2 == 0 ? build : paint, Today() + i % 9, 600, Today() + i % 9 + i % 4, 900);
        plan.Begin();
        booking->BeginChange();
        booking->color2 = i == 0 ? 0x00C000 : 0xC0C0FF;
        plan.Commit();
    }
}

class FreshLayoutProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Substitute("Views.plugin", QEL_VIEWS_PLUGIN);
        Start({});
        BuildFirstPlan(Data());
    }
    void TearDown() override {
        if (app) apptest::EndUnsaved(app);
    }

    // The program of the directory, its window shown at a fixed size: the
    // views have their size before a test acts, since a resize alone lays
    // them out afresh.
    void Start(const std::vector<std::string>& arguments) {
        SettingsStore().Clear();
        AppEnvironment env = dir.Environment();
        env.arguments = arguments;
        app = std::make_unique<CMainApp>(env);
        ASSERT_TRUE(app->InitInstance());
        Frame()->resize(900, 500);
        Frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    }

    CMainFrame* Frame() const { return app->MainFrame(); }
    CPlanData* Data() const { return Frame()->Data(); }
    QWidget* Find(const char* name) const { return Frame()->View()->findChild<QWidget*>(name); }
    QWidget* Calendar() const { return Find("CCalendarViewWnd"); }
    QWidget* Grid() const { return Find("CScheduleGridWnd"); }
    CBooking* BookingOf(const std::string& resource) const {
        for (CBooking* booking : dlgtest::All<CBooking>(Data()->bookings))
            if (booking->resource != nullptr && resource == booking->resource->name) return booking;
        return nullptr;
    }

    void Show(View view) { Frame()->OnCommand(app_ids::ID_VIEW_FIRST + view); }
    // The whole view as painted: rows and labels, time bar, scroll bar.
    QImage Grab(View view) {
        Show(view);
        return Frame()->View()->VisibleView()->grab().toImage();
    }
    // The view as a layout made afresh paints it: shown after another view.
    QImage GrabAfresh(View view) {
        Show(view == kResources ? kTasks : kResources);
        return Grab(view);
    }

    // The filter dialog from its menu command: each named resource shown
    // or hidden as given, then OK.
    void RunFilterDialog(const std::map<std::string, bool>& shown) {
        bool ran = false;
        dlgtest::WhenModal<CFilterDlg>([&](CFilterDlg* dialog) {
            auto* tree = dialog->GetDlgItem(IDC_FILTER_RESOURCES)->findChild<CCheckTreeCtrl*>();
            for (const auto& [name, on] : shown) {
                QTreeWidgetItem* item =
                    tree->findItems(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchRecursive).value(0);
                ASSERT_NE(item, nullptr) << name;
                tree->scrollToItem(item);
                if (tree->GetCheck(item) != on)
                    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->CheckBoxRect(item).center());
                EXPECT_EQ(tree->GetCheck(item), on) << name;
            }
            ran = true;
            static_cast<QAbstractButton*>(dialog->GetDlgItem(ui::IDOK))->click();
        });
        Frame()->OnCommand(app_ids::ID_FILTER_DIALOG);
        EXPECT_TRUE(ran);
    }

    // Scrolls of the view that end where they began, so that what is shown
    // was laid out in pieces and kept.
    void ScrollThereAndBack(View view) {
        QWidget* target = view == kCalendar ? Calendar() : Find("CScheduleChartWnd");
        const unsigned message = view == kCalendar ? kVScroll : kHScroll;
        const int codes[] = {ui::SB_LINEDOWN, ui::SB_PAGEDOWN, ui::SB_LINEDOWN,
                             ui::SB_LINEUP,   ui::SB_PAGEUP,   ui::SB_LINEUP};
        for (int code : codes) ui::SendMessage(target, message, code, 0);
        if (view != kCalendar) {
            QWidget* schedule = Find("CScheduleViewWnd");
            for (int code : {ui::SB_PAGEDOWN, ui::SB_TOP}) ui::SendMessage(schedule, kVScroll, code, 0);
        }
    }

    // Press, past the drag delay, move by the offset, release.
    static void Drag(QWidget* window, QPoint from, QPoint by) {
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        apptest::PassDragDelay();
        QTest::mouseMove(window, from + by / 2);
        QTest::mouseMove(window, from + by);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + by);
    }

    ui::ScriptedPrompts prompts;
    apptest::ProgramDirectory dir;
    testing::TempDirectory out;
    std::unique_ptr<CMainApp> app;
};

// The filter on with B hidden, each view scrolled about; then the filter,
// still on, edited to show B and hide A. The view shows B's bar, not A's
// three, and paints what the view laid out afresh paints.
TEST_F(FreshLayoutProgramTest, EditingTheActiveFilterLaysBothViewsOutAfresh) {
    for (View view : {kResources, kCalendar}) {
        SCOPED_TRACE(view == kCalendar ? "calendar" : "schedule");
        Show(view);
        RunFilterDialog({{"A", true}, {"B", false}});
        ASSERT_EQ(GetSetting("ViewFilterActive"), "1");
        ScrollThereAndBack(view);
        const QImage withoutB = Grab(view);
        ASSERT_TRUE(HasColour(withoutB, kRed));
        ASSERT_FALSE(HasColour(withoutB, kBlue));

        RunFilterDialog({{"A", false}, {"B", true}});
        ASSERT_EQ(GetSetting("ViewFilterActive"), "1");
        const QImage withoutA = Grab(view);
        EXPECT_FALSE(HasColour(withoutA, kRed));
        EXPECT_TRUE(HasColour(withoutA, kBlue));
        EXPECT_TRUE(withoutA == GrabAfresh(view));

        Frame()->OnCommand(app_ids::ID_FILTER_ON_OFF);
        ASSERT_EQ(GetSetting("ViewFilterActive"), "0");
    }
}

// Scrolled, a booking dragged in each view, one selected, groups collapsed
// and the filter changed in the first plan; File > Open of the second, in
// the schedule or in the calendar, then shows in every view what the
// program started on it shows. The plans were made by programs of their
// own, so their first groups share an id.
TEST_F(FreshLayoutProgramTest, AnotherPlanOpenedShowsWhatAFreshStartShows) {
    const std::string first = out.path() + "/first.qel", second = out.path() + "/second.qel";
    ASSERT_TRUE(Frame()->Files().SaveDocumentTo(first));
    const int32_t team = Data()->resourceGroups->GetAt(0)->id;
    apptest::EndUnsaved(app);
    Start({});
    BuildSecondPlan(Data());
    ASSERT_EQ(Data()->resourceGroups->GetAt(0)->id, team);
    ASSERT_TRUE(Frame()->Files().SaveDocumentTo(second));

    for (View openedIn : {kResources, kCalendar}) {
        SCOPED_TRACE(openedIn == kCalendar ? "opened in the calendar" : "opened in the schedule");
        apptest::EndUnsaved(app);
        Start({first});
        ASSERT_EQ(Data()->GetFileName(), first);

        Show(kCalendar);
        ScrollThereAndBack(kCalendar);
        const QRect calendarBar = ColourBox(Grab(kCalendar), kBlue);
        ASSERT_FALSE(calendarBar.isEmpty());
        Drag(Calendar(), calendarBar.center(), QPoint(0, 100));   // a week row lower
        EXPECT_EQ(BookingOf("B")->startDay, Today() + 7);
        ui::SendMessage(Calendar(), kVScroll, ui::SB_PAGEDOWN, 0);

        Show(kResources);
        ScrollThereAndBack(kResources);
        const QRect scheduleBar = ColourBox(Grid()->grab().toImage(), kBlue);
        ASSERT_FALSE(scheduleBar.isEmpty());
        Drag(Grid(), scheduleBar.center(), QPoint(60, 0));
        EXPECT_GT(BookingOf("B")->startDay, Today() + 7);
        QTest::mouseClick(Grid(), Qt::LeftButton, {}, ColourBox(Grid()->grab().toImage(), kRed).center());
        Frame()->OnCommand(app_ids::ID_VIEW_COMMAND);   // every group collapsed
        RunFilterDialog({{"R5", false}});
        ui::SendMessage(Find("CScheduleChartWnd"), kHScroll, ui::SB_PAGEDOWN, 0);
        ui::SendMessage(Find("CScheduleViewWnd"), kVScroll, ui::SB_PAGEDOWN, 0);

        Show(openedIn);
        prompts.AnswerMessage(ui::IDNO);   // the first plan's changes are not saved
        prompts.AnswerFile(second);
        Frame()->OnCommand(app_ids::ID_FILE_OPEN);
        ASSERT_EQ(Data()->GetFileName(), second);
        std::map<View, QImage> opened;
        for (View view : {kResources, kTasks, kCalendar}) opened[view] = Grab(view);
        EXPECT_TRUE(HasColour(opened[kResources], kGreen));
        Show(openedIn);   // the view the next start shows first
        apptest::EndUnsaved(app);

        Start({second});
        for (View view : {kResources, kTasks, kCalendar}) {
            SCOPED_TRACE(view == kCalendar ? "calendar" : view == kTasks ? "tasks" : "resources");
            EXPECT_TRUE(opened[view] == Grab(view));
        }
    }
}

}  // namespace
