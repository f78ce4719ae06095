/*
 * Tests the booking dialog and its checking helpers. The first two tests call CheckBookingChoice
 * and BookingDurationText directly with tables of cases. The others share a fixture that builds a
 * small plan and opens a CBookingDlg through Prepare. Prepare swaps the dialog's conflict check
 * for a lambda that records each request and answers with conflictAnswer. Those tests drive the
 * real widgets, click OK, and check the result, the message texts shown, the focus and what the
 * conflict check received. BookingDialogState is shared between dialogs, so SetUp resets it before
 * each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "booking_check.h"
#include "booking_dialog.h"
#include "booking_fixture.h"
#include "booking_ids.h"
#include "check_tree.h"
#include "controls_api.h"

namespace {

using namespace booking_ids;

// The Julian day on which every booking and period in these tests is built; kMondayDate is the
// same day as a CDate.
constexpr int32_t kMonday = 2460556;   // 2 September 2024
const CDate kMondayDate = CDate::FromJulianDay(kMonday);

// A time of day marked empty, used for the missing-time cases.
CTimeOfDay Empty() {
    CTimeOfDay t(0);
    t.SetEmpty(true);
    return t;
}

// The cases follow the order in which the rules are checked, so a case that breaks two rules shows
// which one wins. E.g. "task before resource" has neither task nor resource and still gets the
// task refusal. A missing resource is refused on the tree for an edit and on the check list for a
// new booking. An empty expected refusal means accepted, as for an end equal to the start or 0:00
// the next day.
TEST(BookingCheckTest, RulesInTheirOrder) {
    const CDate tuesday = AddDays(kMondayDate, 1);
    const BookingPeriodInput good{kMondayDate, kMondayDate, CTimeOfDay(8, 0), CTimeOfDay(9, 0)};
    struct Case {
        const char* what;
        BookingChoice choice;
        BookingRefusal expected;
    } cases[] = {
        {"no task, no tasks at all", {false, true, false, true, good}, {NO_TASKS, IDC_BOOKING_TASK}},
        {"no task chosen", {false, false, false, true, good}, {NO_TASK_CHOSEN, IDC_BOOKING_TASK}},
        {"task before resource", {false, false, true, false, good}, {NO_TASK_CHOSEN, IDC_BOOKING_TASK}},
        {"editing without resource", {true, false, true, false, good},
         {NO_RESOURCE_CHOSEN, IDC_BOOKING_RESOURCE_TREE}},
        {"new without resource", {true, false, false, false, good},
         {NO_RESOURCE_CHECKED, IDC_BOOKING_RESOURCE_CHECKS}},
        {"end before start", {true, false, false, true, {kMondayDate, kMondayDate, CTimeOfDay(9, 0), CTimeOfDay(8, 59)}},
         {PERIOD_REVERSED, IDC_BOOKING_DATES}},
        {"later date first", {true, false, false, true, {tuesday, kMondayDate, CTimeOfDay(8, 0), CTimeOfDay(23, 0)}},
         {PERIOD_REVERSED, IDC_BOOKING_DATES}},
        {"0:00 the next day", {true, false, false, true, {kMondayDate, tuesday, CTimeOfDay(8, 0), CTimeOfDay(0, 0)}}, {}},
        {"end equal to start", {true, false, false, true, {kMondayDate, kMondayDate, CTimeOfDay(8, 0), CTimeOfDay(8, 0)}}, {}},
        {"invalid date", {true, false, false, true, {CDate::FromJulianDay(0), kMondayDate, CTimeOfDay(8, 0), CTimeOfDay(9, 0)}},
         {DATE_MISSING, IDC_BOOKING_DATES}},
        {"empty date", {true, false, false, true, {kMondayDate, CDate::FromJulianDay(1), CTimeOfDay(8, 0), CTimeOfDay(9, 0)}},
         {DATE_MISSING, IDC_BOOKING_DATES}},
        {"empty time", {true, false, false, true, {kMondayDate, kMondayDate, CTimeOfDay(8, 0), Empty()}},
         {TIME_MISSING, IDC_BOOKING_TIMES}},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckBookingChoice(c.choice), c.expected) << c.what;
}

// The resource source supplies the "Invalid period" text and is reset at the end so that later
// tests start without it.
TEST(BookingCheckTest, DurationInWorkingOrRealTime) {
    plat::SetResourceStringSource(QELRes_GetString);
    const WorkingTime wt;   // 8:00 to 17:00, Monday to Friday
    const CDate tuesday = AddDays(kMondayDate, 1);
    struct Case {
        BookingPeriodInput period;
        bool realTime;
        int style;
        const char* expected;
    } cases[] = {
        {{kMondayDate, kMondayDate, CTimeOfDay(10, 0), CTimeOfDay(12, 0)}, false, kDurationMinutes, "120 min"},
        {{kMondayDate, tuesday, CTimeOfDay(16, 0), CTimeOfDay(9, 0)}, false, kDurationHoursMinutes, "2:00 h"},
        {{kMondayDate, tuesday, CTimeOfDay(16, 0), CTimeOfDay(9, 0)}, true, kDurationHoursMinutes, "17:00 h"},
        {{kMondayDate, tuesday, CTimeOfDay(8, 0), CTimeOfDay(0, 0)}, true, kDurationMinutes, "960 min"},
        {{tuesday, kMondayDate, CTimeOfDay(8, 0), CTimeOfDay(9, 0)}, false, kDurationMinutes, "Invalid period"},
        {{kMondayDate, kMondayDate, Empty(), CTimeOfDay(9, 0)}, false, kDurationMinutes, "Invalid period"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BookingDurationText(wt, c.period, c.realTime, c.style), c.expected) << c.expected;
    }
    plat::SetResourceStringSource(nullptr);
}

class BookingDialogTest : public dlgtest::BookingFixture {
protected:
    // The plan's numbers act as order indices in the trees: Van (0) comes before Site (1), and
    // Roof (0) before Build (1).
    void SetUp() override {
        BookingFixture::SetUp();
        // The shared dialog memory is reset, and skipping the first task colours is switched off
        // so that task colours apply in every test.
        BookingDialogState() = BookingDialogMemory{};
        BookingDialogState().skipFirstTaskColors = false;
        site = plan.ResourceGroup("Site", 1);
        crane = plan.Resource("Crane", 2, site);
        digger = plan.Resource("Digger", 3, site);
        van = plan.Resource("Van", 0);
        build = plan.TaskGroup("Build", 1);
        wall = plan.Task("Wall", 2, build, 0x000000FF, 0x0000FF00);
        roof = plan.Task("Roof", 0, nullptr, 0x00FF0000, 0x00FFFFFF);
    }

    // A new booking on Monday 8:00 to 10:00, shown.
    void OpenNew(CBookingDlg& dialog, std::vector<CResource*> checked, CTask* task) {
        Prepare(dialog, std::move(checked), task);
        dialog.show();
    }
    // Starts from Prepare's Monday 8:00 to 10:00, then puts in the booking's own resource, task,
    // days and minutes.
    void OpenEdit(CBookingDlg& dialog, CBooking* booking) {
        Prepare(dialog, {booking->resource}, booking->task);
        dialog.booking = booking;
        dialog.fromDate = CDate::FromJulianDay(booking->startDay);
        dialog.toDate = CDate::FromJulianDay(booking->endDay);
        dialog.fromTime = CTimeOfDay(booking->startMinutes);
        dialog.toTime = CTimeOfDay(booking->endMinutes);
        dialog.show();
    }
    // Sets the inputs but does not show the dialog. The conflict lambda copies the request, the
    // first ignored booking or null, the resources and the first period, then answers with
    // conflictAnswer so a test can refuse or accept.
    void Prepare(CBookingDlg& dialog, std::vector<CResource*> checked, CTask* task) {
        dialog.task = task;
        dialog.resources = std::move(checked);
        dialog.fromDate = dialog.toDate = kMondayDate;
        dialog.fromTime = CTimeOfDay(8, 0);
        dialog.toTime = CTimeOfDay(10, 0);
        dialog.checkConflicts = [this](BookingConflictRequest& r) {
            requests.push_back(r);
            ignored.push_back(r.ignoreCount > 0 ? r.ignore[0] : nullptr);
            std::vector<CResource*> rs(r.resources, r.resources + r.resourceCount);
            requestResources.push_back(rs);
            if (r.periodCount > 0)
                periods.push_back({r.startDays[0], r.startMinutes[0], r.endDays[0], r.endMinutes[0]});
            r.result = conflictAnswer;
        };
    }
    // The nth line edit inside a period control: 0 is the start and 1 the end of a date or time
    // period.
    static QLineEdit* Part(CBookingDlg& dialog, int id, int part) {
        return dialog.GetDlgItem(id)->findChildren<QLineEdit*>().at(part);
    }
    // Flattens a tree in iterator order, indenting children by two spaces; only one level of
    // nesting is told apart. Check trees add the raw check state in brackets.
    static std::vector<std::string> TreeTexts(QTreeWidget* tree) {
        std::vector<std::string> texts;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const int depth = (*it)->parent() ? 1 : 0;
            std::string text = std::string(depth * 2, ' ') + (*it)->text(0).toStdString();
            if (qobject_cast<CCheckTreeCtrl*>(tree) != nullptr)
                text += "[" + std::to_string(CCheckTreeCtrl::GetCheckState(*it)) + "]";
            texts.push_back(text);
        }
        return texts;
    }
    // The task combo hands out its drop-down tree through a message whose result is the pointer.
    static QTreeWidget* TaskTree(CBookingDlg& dialog) {
        return reinterpret_cast<QTreeWidget*>(ui::SendMessage(dialog.GetDlgItem(IDC_BOOKING_TASK), WM_SP_TREECOMBO_GETTREE));
    }
    CCheckTreeCtrl* Checks(CBookingDlg& dialog) {
        return static_cast<CCheckButtonTreeCtrl*>(dialog.GetDlgItem(IDC_BOOKING_RESOURCE_CHECKS))->tree();
    }
    std::string Duration(CBookingDlg& dialog) {
        return static_cast<QLabel*>(dialog.GetDlgItem(IDC_BOOKING_DURATION))->text().toStdString();
    }

    CResourceGroup* site;
    CResource *crane, *digger, *van;
    CTaskGroup* build;
    CTask *wall, *roof;
    // One entry per conflict request, index for index across the first three vectors; periods
    // grows only for requests that carry a period.
    std::vector<BookingConflictRequest> requests;
    std::vector<std::vector<CResource*>> requestResources;
    std::vector<CBooking*> ignored;
    std::vector<std::array<int32_t, 4>> periods;   // start day and minutes, end day and minutes
    int32_t conflictAnswer = BOOKING_CONFLICTS_NONE;
};

TEST_F(BookingDialogTest, NewBookingOffersTreesInTheUsersOrderAndTakesTheCheckedResources) {
    CBookingDlg dialog(false, data, Settings());
    // Digger and Van come checked and Wall is the task; the new-task button stays disabled here
    // because no addTask is set.
    OpenNew(dialog, {digger, van}, wall);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "New Booking");
    EXPECT_EQ(TreeTexts(TaskTree(dialog)), (std::vector<std::string>{"Roof", "Build", "  Wall"}));
    EXPECT_EQ(TreeTexts(Checks(dialog)), (std::vector<std::string>{"Van[2]", "Site[0]", "  Crane[1]", "  Digger[2]"}));
    EXPECT_EQ(Checks(dialog)->currentItem()->text(0), "Van");
    EXPECT_TRUE(dialog.GetDlgItem(IDC_BOOKING_RESOURCE_CHECKS)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.GetDlgItem(IDC_BOOKING_RESOURCE_TREE)->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.GetDlgItem(ui::IDOK)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_BOOKING_NEW_TASK)->isEnabled());
    // 8:00 to 10:00 in the default duration style.
    EXPECT_EQ(Duration(dialog), "2:00 h");

    // Checking Crane as well gives the resources in tree order, van, crane, digger, not in the
    // order in which they were checked.
    Checks(dialog)->SetCheck(Checks(dialog)->topLevelItem(1)->child(0), true, false);   // Crane
    Click(&dialog, ui::IDOK);
    EXPECT_EQ(dialog.result(), ui::IDOK);
    EXPECT_EQ(dialog.task, wall);
    EXPECT_EQ(dialog.resources, (std::vector<CResource*>{van, crane, digger}));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requestResources[0], dialog.resources);
    EXPECT_EQ(requests[0].periodCount, 1);
    // A new booking has no booking of its own to leave out of the check.
    EXPECT_EQ(requests[0].ignoreCount, 0);
    EXPECT_TRUE(Shown().empty());
}

// Each case opens a fresh dialog, but Shown() keeps every text so far, so expected grows by one
// per case. Focus must land inside the control that the refusal names, the conflict check must not
// run, and the box must carry the stop icon.
TEST_F(BookingDialogTest, RefusalsKeepTheDialogOpenOnTheWrongField) {
    struct Case {
        const char* what;
        std::vector<CResource*> checked;
        const char* fromDate;   // typed, or null to keep
        const char* toTime;
        unsigned expected;
        int focusId;
    } cases[] = {
        {"nothing checked", {}, nullptr, nullptr, NO_RESOURCE_CHECKED, IDC_BOOKING_RESOURCE_CHECKS},
        {"invalid typed date", {van}, "31.13.2024x", nullptr, DATE_MISSING, IDC_BOOKING_DATES},
        {"emptied date", {van}, "", nullptr, DATE_MISSING, IDC_BOOKING_DATES},
        {"invalid typed time", {van}, nullptr, "25:99", TIME_MISSING, IDC_BOOKING_TIMES},
        {"end before start", {van}, nullptr, "07:00", PERIOD_REVERSED, IDC_BOOKING_DATES},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        CBookingDlg dialog(false, data, Settings());
        OpenNew(dialog, c.checked, roof);
        if (c.fromDate) Part(dialog, IDC_BOOKING_DATES, 0)->setText(c.fromDate);
        if (c.toTime) Part(dialog, IDC_BOOKING_TIMES, 1)->setText(c.toTime);
        Click(&dialog, ui::IDOK);
        expected.push_back(Text(c.expected));
        EXPECT_EQ(Shown(), expected) << c.what;
        EXPECT_TRUE(dialog.isVisible()) << c.what;
        QWidget* control = dialog.GetDlgItem(c.focusId);
        EXPECT_TRUE(control->isAncestorOf(dialog.focusWidget())) << c.what;
        EXPECT_TRUE(requests.empty()) << c.what;
        EXPECT_EQ(prompts.asked().back().type & ui::MB_ICONMASK, ui::MB_ICONSTOP);
    }
    // No refused attempt stored a booking.
    EXPECT_EQ(data->bookings->GetCount(), 0);
}

// The first dialog is refused with NO_TASK_CHOSEN. Once every task and group has been deleted, the
// refusal becomes NO_TASKS, so Shown holds both texts in that order.
TEST_F(BookingDialogTest, TaskMissingGivesItsOwnTextForAnEmptyTaskList) {
    {
        // Only a group chosen.
        CBookingDlg dialog(false, data, Settings());
        OpenNew(dialog, {van}, nullptr);
        auto* tree = TaskTree(dialog);
        // Item 1 is the Build group, since Roof sorts first.
        tree->setCurrentItem(tree->topLevelItem(1));
        Click(&dialog, ui::IDOK);
        EXPECT_TRUE(dialog.isVisible());
    }
    ASSERT_EQ(data->BeginTransaction("Clear"), kDataOk);
    ASSERT_EQ(wall->Delete(), kDataOk);
    ASSERT_EQ(roof->Delete(), kDataOk);
    ASSERT_EQ(build->Delete(), kDataOk);
    ASSERT_EQ(data->CommitTransaction(), kDataOk);
    CBookingDlg dialog(false, data, Settings());
    OpenNew(dialog, {van}, nullptr);
    Click(&dialog, ui::IDOK);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(NO_TASK_CHOSEN), Text(NO_TASKS)}));
    EXPECT_TRUE(dialog.GetDlgItem(IDC_BOOKING_TASK)->hasFocus() ||
                dialog.focusWidget() == dialog.GetDlgItem(IDC_BOOKING_TASK));
}

// A new booking without a task of its own offers the first task in the
// tree's order, past groups (empty or not) that come before it; with groups
// and no task at all, the first group, which OK refuses.
TEST_F(BookingDialogTest, NewBookingWithoutATaskOffersTheFirstTask) {
    // Opens a new booking without a task, checks the item offered, then presses OK; the dialog
    // stays open exactly when no task is expected.
    const auto offered = [this](const char* expectedItem, CTask* expectedTask) {
        CBookingDlg dialog(false, data, Settings());
        OpenNew(dialog, {van}, nullptr);
        QTreeWidgetItem* current = TaskTree(dialog)->currentItem();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->text(0).toStdString(), expectedItem);
        Click(&dialog, ui::IDOK);
        EXPECT_EQ(dialog.isVisible(), expectedTask == nullptr);
        if (expectedTask != nullptr) {
            EXPECT_EQ(dialog.task, expectedTask);
        }
    };
    // Order -1 puts the empty group before everything else.
    plan.TaskGroup("Empty", -1);
    {
        SCOPED_TRACE("an empty group, then an ungrouped task");
        offered("Roof", roof);
    }
    ASSERT_EQ(data->BeginTransaction("Order"), kDataOk);
    roof->BeginChange();
    // Order 5 puts Roof after both groups, so Wall inside Build becomes the first task.
    roof->orderIndex = 5;
    ASSERT_EQ(data->CommitTransaction(), kDataOk);
    {
        SCOPED_TRACE("groups first, the task in the second");
        offered("Wall", wall);
    }
    // Deletes both tasks but keeps both groups, so the first group, Empty, is offered and refused.
    ASSERT_EQ(data->BeginTransaction("Clear"), kDataOk);
    ASSERT_EQ(wall->Delete(), kDataOk);
    ASSERT_EQ(roof->Delete(), kDataOk);
    ASSERT_EQ(data->CommitTransaction(), kDataOk);
    {
        SCOPED_TRACE("groups and no task");
        offered("Empty", nullptr);
        EXPECT_EQ(Shown(), std::vector<std::string>{Text(NO_TASK_CHOSEN)});
    }
}

TEST_F(BookingDialogTest, EditingWithoutChangesClosesWithoutTheConflictCheck) {
    // From 480 minutes (8:00) on Monday to 0 minutes on the next day. OK without changes accepts
    // without the conflict check and still records the last colours.
    CBooking* booking = plan.Booking(crane, wall, kMonday, 480, kMonday + 1, 0);
    CBookingDlg dialog(false, data, Settings());
    OpenEdit(dialog, booking);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Edit Booking");
    // An edit shows the single-choice resource tree instead of the check list.
    auto* tree = static_cast<QTreeWidget*>(dialog.GetDlgItem(IDC_BOOKING_RESOURCE_TREE));
    EXPECT_TRUE(tree->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.GetDlgItem(IDC_BOOKING_RESOURCE_CHECKS)->isVisibleTo(&dialog));
    EXPECT_EQ(tree->currentItem()->text(0), "Crane");
    Click(&dialog, ui::IDOK);
    EXPECT_EQ(dialog.result(), ui::IDOK);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(dialog.resources, (std::vector<CResource*>{crane}));
    EXPECT_TRUE(BookingDialogState().haveLastColors);
}

// One dialog clicked three times. A refused conflict keeps it open, a group given as the resource
// is refused before any check, and an accepted conflict closes it. The edited booking is passed as
// the one to ignore, so it cannot conflict with itself.
TEST_F(BookingDialogTest, ChangedEditIsCheckedAndARefusedConflictKeepsItOpen) {
    CBooking* booking = plan.Booking(crane, wall, kMonday, 480, kMonday, 600);
    CBookingDlg dialog(false, data, Settings());
    OpenEdit(dialog, booking);
    auto* tree = static_cast<QTreeWidget*>(dialog.GetDlgItem(IDC_BOOKING_RESOURCE_TREE));
    tree->setCurrentItem(tree->topLevelItem(0));   // Van
    conflictAnswer = BOOKING_CONFLICTS_REFUSED;
    Click(&dialog, ui::IDOK);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(ignored[0], booking);
    EXPECT_EQ(requestResources[0], (std::vector<CResource*>{van}));

    // A group chosen is no resource.
    tree->setCurrentItem(tree->topLevelItem(1));
    Click(&dialog, ui::IDOK);
    // The refused conflict added no text of its own, so this refusal is the only one shown.
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(NO_RESOURCE_CHOSEN)}));

    tree->setCurrentItem(tree->topLevelItem(0));
    conflictAnswer = BOOKING_CONFLICTS_ACCEPTED;
    Click(&dialog, ui::IDOK);
    EXPECT_EQ(dialog.result(), ui::IDOK);
    EXPECT_EQ(booking->resource, crane);   // the dialog writes nothing itself
}

// A change of the period alone, the resource kept, is checked as well:
// each date and time, with the edited booking left out of the check.
TEST_F(BookingDialogTest, EditThatChangesOnlyThePeriodIsChecked) {
    CBooking* booking = plan.Booking(crane, wall, kMonday, 480, kMonday, 600);
    struct Case {
        const char* what;
        unsigned message;   // of the date or time period control
        int part;
        int value;
        std::array<int32_t, 4> period;   // start day, start minutes, end day, end minutes checked
    } cases[] = {
        {"start day", WM_SP_DATEPERIOD_SETDATE, 0, kMonday - 1, {kMonday - 1, 480, kMonday, 600}},
        {"end day", WM_SP_DATEPERIOD_SETDATE, 1, kMonday + 1, {kMonday, 480, kMonday + 1, 600}},
        {"start time", WM_SP_TIMEPERIOD_SETTIME, 0, 420, {kMonday, 420, kMonday, 600}},
        {"end time", WM_SP_TIMEPERIOD_SETTIME, 1, 660, {kMonday, 480, kMonday, 660}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorders are cleared for each case so that index 0 is this case's request.
        requests.clear();
        requestResources.clear();
        ignored.clear();
        periods.clear();
        CBookingDlg dialog(false, data, Settings());
        OpenEdit(dialog, booking);
        const int control = c.message == WM_SP_DATEPERIOD_SETDATE ? IDC_BOOKING_DATES : IDC_BOOKING_TIMES;
        // The period control is changed by message. The value is a Julian day for dates and
        // minutes for times, e.g. 420 is 7:00 and 660 is 11:00.
        ui::SendMessage(dialog.GetDlgItem(control), c.message, ui::WPARAM(c.part), c.value);
        // A refusal keeps the dialog open, so only the request made is checked.
        conflictAnswer = BOOKING_CONFLICTS_REFUSED;
        Click(&dialog, ui::IDOK);
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(periods.size(), 1u);
        EXPECT_EQ(periods[0], c.period);
        EXPECT_EQ(requestResources[0], (std::vector<CResource*>{crane}));
        EXPECT_EQ(ignored[0], booking);
    }
}

// Read only: OK and the new-task button are disabled, accept() leaves the dialog open, and only
// reject closes it, with IDCANCEL.
TEST_F(BookingDialogTest, ReadOnlyDialogOnlyShows) {
    CBooking* booking = plan.Booking(crane, wall, kMonday, 480, kMonday, 600);
    CBookingDlg dialog(true, data, Settings());
    OpenEdit(dialog, booking);
    EXPECT_FALSE(dialog.GetDlgItem(ui::IDOK)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_BOOKING_NEW_TASK)->isEnabled());
    dialog.accept();   // Enter
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();
    EXPECT_EQ(dialog.result(), ui::IDCANCEL);
}

TEST_F(BookingDialogTest, NoteIsCutOnACharacterBoundaryWithLineBreaksAsLf) {
    // Two lines ending in CRLF and LF, then two-byte characters until the note reaches at least
    // 260 bytes.
    std::string longNote = "line one\r\nline two\n";
    while (longNote.size() < 260) longNote += "\xC3\xA4";   // ä, two bytes each
    // At most 199 bytes are kept: a 200-byte note loses one byte. In the long note the CRLF
    // becomes LF, leaving 18 bytes for the two lines, and only whole two-byte characters fit in
    // the remaining 181 bytes: 90 of them, 180 bytes, so 198 bytes in all.
    struct Case {
        std::string note;
        std::string expected;
    } cases[] = {
        {"a\r\nb\nc", "a\nb\nc"},
        {std::string(199, 'x'), std::string(199, 'x')},
        {std::string(200, 'x'), std::string(199, 'x')},
        {longNote, std::string("line one\nline two\n") + [] {
             std::string umlauts;
             while (umlauts.size() + 2 <= 199 - 18) umlauts += "\xC3\xA4";
             return umlauts;
         }()},
    };
    for (const Case& c : cases) {
        CBookingDlg dialog(false, data, Settings());
        dialog.note = c.note;
        OpenNew(dialog, {van}, roof);
        Click(&dialog, ui::IDOK);
        EXPECT_EQ(dialog.result(), ui::IDOK);
        EXPECT_EQ(dialog.note, c.expected);
        EXPECT_LE(dialog.note.size(), kBookingNoteMaxBytes);
    }
}

TEST_F(BookingDialogTest, DurationFollowsTheTypedPeriod) {
    // Style "1" shows minutes. Typing 12:00 as the end gives 8:00 to 12:00, 240 min, and 07:00
    // falls before the start, which gives the invalid text.
    settings["ViewFormatDuration"] = "1";
    CBookingDlg dialog(false, data, Settings());
    OpenNew(dialog, {van}, roof);
    EXPECT_EQ(Duration(dialog), "120 min");
    QLineEdit* to = Part(dialog, IDC_BOOKING_TIMES, 1);
    to->setFocus();
    to->selectAll();
    QTest::keyClicks(to, "12:00");
    EXPECT_EQ(Duration(dialog), "240 min");
    to->selectAll();
    QTest::keyClicks(to, "07:00");
    EXPECT_EQ(Duration(dialog), Text(DURATION_INVALID));
}

// color1 after OK is the task's colour when following the task, the remembered colour when keeping
// the last and one exists, and 0 when not following or on a first run that is skipped. It is also
// stored as the last colour, and the skip flag is cleared after each dialog.
TEST_F(BookingDialogTest, ColoursOfTheTaskOrOfTheLastBooking) {
    struct Case {
        const char* what;
        bool keepLast;
        bool haveLast;
        bool follow;
        bool skipFirst;
        ui::COLORREF color1;
    } cases[] = {
        {"task colours", false, false, true, false, 0x000000FF},
        {"not following the task", false, false, false, false, 0},
        {"first run after start applies nothing", false, false, true, true, 0},
        {"last colours kept", true, true, true, false, 0x00123456},
        {"keep last, but none yet", true, false, true, false, 0x000000FF},
    };
    for (const Case& c : cases) {
        settings["DlgBookingsColorsKeepLast"] = c.keepLast ? "1" : "0";
        settings["DlgBookingsColorsFollowSelectedTask"] = c.follow ? "1" : "0";
        // In order: whether last colours exist, the two last colours, and the skip flag.
        BookingDialogState() = {c.haveLast, 0x00123456, 0x00654321, c.skipFirst};
        CBookingDlg dialog(false, data, Settings());
        OpenNew(dialog, {van}, wall);
        Click(&dialog, ui::IDOK);
        EXPECT_EQ(dialog.color1, c.color1) << c.what;
        EXPECT_FALSE(BookingDialogState().skipFirstTaskColors) << c.what;
        EXPECT_EQ(BookingDialogState().lastColor1, c.color1) << c.what;
    }

    // A task the user picks brings its colours; an edit opens with its own.
    CBooking* booking = plan.Booking(crane, wall, kMonday, 480, kMonday, 600);
    CBookingDlg dialog(false, data, Settings());
    OpenEdit(dialog, booking);
    // An edit opens with 0 here, not Wall's 0x000000FF, so opening an edit takes no colours from
    // its task.
    EXPECT_EQ(ui::SendMessage(dialog.GetDlgItem(IDC_BOOKING_COLOR1), WM_SP_COLORPICKER_GETCOLOR), 0);
    QWidget* combo = dialog.GetDlgItem(IDC_BOOKING_TASK);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Up);   // from Wall up to Build
    QTest::keyClick(combo, Qt::Key_Up);   // Roof
    // Picking Roof from the keyboard brings in Roof's first colour.
    EXPECT_EQ(ui::SendMessage(dialog.GetDlgItem(IDC_BOOKING_COLOR1), WM_SP_COLORPICKER_GETCOLOR), 0x00FF0000);
}

}  // namespace

// The new-task button runs the add-task command; a task it adds is chosen, with its colours.
TEST_F(BookingDialogTest, NewTaskButtonAddsATaskAndChoosesIt) {
    // addTask returns null on its first run, and the tree stays as it was. The second run adds
    // Paint with order 3, which comes last in the tree and becomes the chosen task with both of
    // its colours.
    CBookingDlg dialog(false, data, Settings());
    int runs = 0;
    CTask* added = nullptr;
    dialog.addTask = [&]() -> CTask* {
        ++runs;
        if (runs == 1) return nullptr;   // the user cancelled
        added = plan.Task("Paint", 3, nullptr, 0x00123456, 0x00654321);
        return added;
    };
    OpenNew(dialog, {van}, wall);
    ASSERT_TRUE(dialog.GetDlgItem(IDC_BOOKING_NEW_TASK)->isEnabled());
    Click(&dialog, IDC_BOOKING_NEW_TASK);
    EXPECT_EQ(TreeTexts(TaskTree(dialog)), (std::vector<std::string>{"Roof", "Build", "  Wall"}));
    Click(&dialog, IDC_BOOKING_NEW_TASK);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(TreeTexts(TaskTree(dialog)), (std::vector<std::string>{"Roof", "Build", "  Wall", "Paint"}));
    Click(&dialog, ui::IDOK);
    EXPECT_EQ(dialog.result(), ui::IDOK);
    EXPECT_EQ(dialog.task, added);
    EXPECT_EQ(dialog.color1, 0x00123456u);
    EXPECT_EQ(dialog.color2, 0x00654321u);
}
