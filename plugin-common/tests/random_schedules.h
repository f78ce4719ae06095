/*
 * Builds random plans and schedule-model setups from one seeded generator for the schedule's
 * differential tests. MakePlan fills a plan inside one transaction and may add a filter
 * afterwards. Place gives a booking its owners and times, RandomShape, Configure and
 * RandomSettings set the model up, and NewRound chains all of them. ChangeBookings then makes one
 * commit, an undo or a redo. Every draw comes from random_, so one seed and one order of calls
 * replay the same sequence, and Place reads periodStart_, which MakePlan sets, so MakePlan must
 * come first for each plan.
 */
#pragma once

// Random small plans for the schedule's differential tests: resources and
// tasks in groups or not, bookings of no length, short, days and years
// long or ending before they start, hidden working time, a public filter;
// random shapes (unit, hidden time, column and least bar widths, rows
// mode), settings and collapsed groups, stretches, and changes of bookings
// as the views and commands make them, undo and redo included.

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "plan_root.h"
#include "schedule_model.h"
#include "support/tests/settings_fixture.h"
#include "testing/fake_history.h"
#include "testing/scoped_clock.h"

// Holds one plan plus raw pointers to the objects MakePlan created, so tests can pick them.
// history is declared before root because root is built with &history, and members are initialised
// in declaration order.
struct RandomPlan {
    FakeHistory history;
    PlanRoot root{&history};
    std::vector<CResourceGroup*> resourceGroups;
    std::vector<CResource*> resources;
    std::vector<CTaskGroup*> taskGroups;
    std::vector<CTask*> tasks;
    // Stays null unless MakePlan's 50% draw created a filter.
    CFilter* filter = nullptr;

    ~RandomPlan() {
        // The destructor body runs before any member is destroyed, so root still exists when the
        // filter is deleted.
        if (filter != nullptr) filter->Delete();
    }
};

// What a layout is asked for.
struct ScheduleShape {
    int unit = 4;
    bool hide = false;
    int width = 20;
    int minimumWidth = 0;
    bool resourceMode = true;
};

class RandomSchedules {
public:
    // std::mt19937 is deterministic, so the same seed yields the same plans, shapes and changes in
    // the same call order.
    explicit RandomSchedules(unsigned seed) : random_(seed) {}

    // Both bounds are inclusive, and uniform_int_distribution needs low <= high, so callers pass
    // size - 1 only for vectors that are known to be non-empty.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // Chance(0) is never true and Chance(100) is always true; Chance(40) is true for 40 of the 100
    // values 0..99.
    bool Chance(int percent) { return Pick(0, 99) < percent; }

    std::unique_ptr<RandomPlan> MakePlan() {
        auto plan = std::make_unique<RandomPlan>();
        PlanRoot& root = plan->root;
        // Kept in a member because Place draws every booking start relative to it.
        periodStart_ = DateToJulianDay(1, 6, 2025) + Pick(0, 20);
        // The end is 0 to 50 days after the start, so the period is 1 to 51 days long and never
        // ends before it starts.
        const int periodEnd = periodStart_ + Pick(0, 50);
        // Everything up to CommitTransaction below lands as a single transaction.
        root.BeginTransaction(nullptr);
        root.properties->BeginChange();
        root.properties->periodStart = periodStart_;
        root.properties->periodEnd = periodEnd;
        // The day start is one of 0, 150, 300 or 450 minutes plus 0 or 10; for example, draws 3
        // and 1 give 460.
        root.properties->dayStartMinutes = static_cast<int16_t>(Pick(0, 3) * 150 + Pick(0, 1) * 10);
        // The day end ranges from 900 to 1385 (900 + 4 * 120 + 5), so it always falls after the
        // largest possible day start of 460.
        root.properties->dayEndMinutes = static_cast<int16_t>(std::min(1440, 900 + Pick(0, 4) * 120 + Pick(0, 1) * 5));
        // Indexes 0 to 4 are working with 90% odds and 5 to 6 with 20%, so some plans have no
        // working day at all.
        for (int d = 0; d < 7; ++d) root.properties->workingDays[d] = Chance(d < 5 ? 90 : 20) ? 1 : 0;
        // Each pass makes one resource group and one task group, so the two counts are equal: 0, 1
        // or 2. Names count down, for example G2 and then G1.
        for (int i = Pick(0, 2); i > 0; --i) {
            CResourceGroup* group = root.resourceGroups->Create();
            group->SetName(("G" + std::to_string(i)).c_str());
            // Order indexes are drawn from 0 to 5 and may repeat, so ties between siblings get
            // exercised.
            group->orderIndex = Pick(0, 5);
            root.resourceGroups->Add(group);
            plan->resourceGroups.push_back(group);
            CTaskGroup* taskGroup = root.taskGroups->Create();
            taskGroup->SetName(("TG" + std::to_string(i)).c_str());
            taskGroup->orderIndex = Pick(0, 5);
            root.taskGroups->Add(taskGroup);
            plan->taskGroups.push_back(taskGroup);
        }
        for (int i = Pick(1, 6); i > 0; --i) {
            CResource* resource = root.resources->Create();
            // Names r0 to r9 can repeat between resources.
            resource->SetName(("r" + std::to_string(Pick(0, 9))).c_str());
            resource->orderIndex = Pick(0, 5);
            // Resources are grouped with 60% odds, and only when groups exist.
            if (!plan->resourceGroups.empty() && Chance(60))
                resource->group = plan->resourceGroups[static_cast<std::size_t>(Pick(0, static_cast<int>(plan->resourceGroups.size()) - 1))];
            root.resources->Add(resource);
            plan->resources.push_back(resource);
        }
        for (int i = Pick(1, 4); i > 0; --i) {
            CTask* task = root.tasks->Create();
            task->SetName(("t" + std::to_string(Pick(0, 9))).c_str());
            task->orderIndex = Pick(0, 5);
            if (!plan->taskGroups.empty() && Chance(50))
                task->group = plan->taskGroups[static_cast<std::size_t>(Pick(0, static_cast<int>(plan->taskGroups.size()) - 1))];
            root.tasks->Add(task);
            plan->tasks.push_back(task);
        }
        // RandomBooking indexes resources and tasks, which the loops above always leave with at
        // least one element.
        for (int i = Pick(0, 40); i > 0; --i) root.bookings->Add(RandomBooking(*plan));
        root.CommitTransaction();
        // The filter is created after the commit, outside the plan's transaction.
        if (Chance(50)) {
            plan->filter = root.filters->Create();
            // Each exclusion covers just the first object, and resources[0] and tasks[0] always
            // exist.
            if (Chance(50)) plan->filter->SetExcludedResources(&plan->resources[0], 1);
            if (Chance(30)) plan->filter->SetExcludedTasks(&plan->tasks[0], 1);
            if (!plan->resourceGroups.empty() && Chance(30))
                plan->filter->SetExcludedResourceGroups(&plan->resourceGroups[0], 1);
            plan->filter->mode = static_cast<int16_t>(Pick(0, 2));
        }
        return plan;
    }

    // Creates and places a booking but does not add it; MakePlan and ChangeOne do the Add.
    CBooking* RandomBooking(RandomPlan& plan) {
        CBooking* booking = plan.root.bookings->Create();
        Place(plan, *booking);
        booking->flag = static_cast<uint8_t>(Pick(0, 1));
        booking->SetText(Chance(50) ? "note" : "");
        return booking;
    }

    // A new place: owners, start and end (of no length, short, days long,
    // years long, or ending before it starts).
    void Place(RandomPlan& plan, CBooking& booking) {
        // Owners are drawn from the plan's own lists, so each booking belongs to an existing
        // resource and task.
        booking.resource = plan.resources[static_cast<std::size_t>(Pick(0, static_cast<int>(plan.resources.size()) - 1))];
        booking.task = plan.tasks[static_cast<std::size_t>(Pick(0, static_cast<int>(plan.tasks.size()) - 1))];
        // Minutes of the day; 0 appears twice, so midnight is drawn 2 times in 11.
        const int minutes[] = {0, 0, 7, 450, 480, 495, 600, 1005, 1020, 1200, 1439};
        // The start is an absolute minute, from 8 days before the period start to 60 days after
        // it. For example, an offset of 3 with minute 450 gives (periodStart_ + 3) * 1440 + 450.
        const long long start = (periodStart_ + Pick(-8, 60)) * 1440LL + minutes[Pick(0, 10)];
        long long length = 0;
        // Out of 20 draws: 3 give no length, 3 give 1 to 600 minutes, 2 end 1 to 1500 minutes
        // before the start, 1 is 3650 days long, 3 are whole days, and the remaining 8 are 1 to 6
        // days plus or minus up to 600 minutes.
        switch (Pick(0, 19)) {
        case 0: case 1: case 2: length = 0; break;
        case 3: case 4: case 5: length = Pick(1, 600); break;
        case 6: case 7: length = -Pick(1, 1500); break;
        case 8: length = 3650LL * 1440; break;
        case 9: case 10: case 11: length = Pick(1, 9) * 1440LL; break;
        default: length = Pick(1, 6) * 1440LL + Pick(-600, 600); break;
        }
        const long long end = start + length;
        // start and end are positive here, so / and % split them into a day and a minute from 0 to
        // 1439. For example, d * 1440 + 1005 plus 600 gives day d + 1 at minute 165.
        booking.startDay = static_cast<int32_t>(start / 1440);
        booking.startMinutes = static_cast<int16_t>(start % 1440);
        booking.endDay = static_cast<int32_t>(end / 1440);
        booking.endMinutes = static_cast<int16_t>(end % 1440);
        // Files can hold minutes outside the day: the same time, other days and minutes.
        if (Chance(4)) {
            const int days = Pick(-3, 3);
            booking.startDay -= days;
            booking.startMinutes = static_cast<int16_t>(booking.startMinutes + days * 1440);
        }
        if (Chance(4)) {
            const int days = Pick(-3, 3);
            booking.endDay -= days;
            booking.endMinutes = static_cast<int16_t>(booking.endMinutes + days * 1440);
        }
    }

    // unit is drawn from 0 to 7 and hide is true 40% of the time. The least bar width is 0, 3, or
    // 1 to 40 pixels more than the column width.
    ScheduleShape RandomShape() {
        ScheduleShape setup;
        setup.unit = Pick(0, 7);
        setup.hide = Chance(40);
        const int widths[] = {1, 2, 3, 5, 12, 35, 90};
        setup.width = widths[Pick(0, 6)];
        // The third entry's Pick runs whichever entry is then chosen, so each call draws the same
        // number of values.
        const int least[] = {0, 3, setup.width + Pick(1, 40)};
        setup.minimumWidth = least[Pick(0, 2)];
        setup.resourceMode = Chance(70);
        return setup;
    }

    // The fields are set first and BuildDayTable runs last, so the table is built from this
    // round's unit, hiding and widths.
    void Configure(CScheduleModel& model, RandomPlan& plan, const ScheduleShape& setup) {
        model.Context().publicFilter = plan.filter;
        model.baseUnit = setup.unit;
        model.hideNonWorkingTime = setup.hide;
        model.columnWidth = setup.width;
        model.minimumBarWidth = setup.minimumWidth;
        model.resourceMode = setup.resourceMode;
        model.BuildDayTable();
    }

    // The shared settings values are cleared first, so keys from an earlier round cannot carry
    // over. After that, each group is collapsed with 30% odds.
    void RandomSettings(RandomPlan& plan, CScheduleModel& model) {
        settings.values.clear();
        if (Chance(40)) settings.values["ViewFilterActive"] = "1";
        if (Chance(20)) settings.values["ViewScheduleHideAllGroups"] = "1";
        if (Chance(30)) settings.values["ViewScheduleHideUnusedObjects"] = "1";
        for (CResourceGroup* group : plan.resourceGroups) model.SetResourceGroupCollapsed(group, Chance(30));
        for (CTaskGroup* group : plan.taskGroups) model.SetTaskGroupCollapsed(group, Chance(30));
    }

    // The first column of a stretch at a random place of the period.
    CDateTime RandomFirst(const CScheduleModel& model, int& position) {
        // units is at least 1, so the clamp range [0, units - 1] stays valid even on an empty
        // axis.
        const int units = std::max(1, model.GetUnitCount());
        // position persists between calls and moves by 1, by 2 to 40, or jumps anywhere. For
        // example, 5 moved back by 12 gives -7, which the clamp turns into 0.
        switch (Pick(0, 4)) {
        case 0: position += 1; break;
        case 1: position -= 1; break;
        case 2: position += Pick(2, 40); break;
        case 3: position -= Pick(2, 40); break;
        default: position = Pick(0, units - 1); break;
        }
        position = std::clamp(position, 0, units - 1);
        // Steps position units from the first day at the shown day start, taken modulo 1440 so
        // that it is a valid time of day.
        return model.StepUnits(CDateTime(model.FirstDay(), CTimeOfDay(model.DayStart() % 1440)), position);
    }

    // A random plan with a model over it in a random shape, settings and
    // collapsed groups, and how many columns its stretches take.
    struct Round {
        std::unique_ptr<RandomPlan> plan;
        ScheduleShape shape;
        std::unique_ptr<CScheduleModel> model;
        // How many columns each stretch of this round lays out, drawn by NewRound.
        int columns = 1;
        // The column index that RandomFirst moves and reads back on its next call.
        int position = 0;

        // Text for failure messages that names the shape and the step that failed.
        std::string Describe(int step) const {
            return "unit " + std::to_string(shape.unit) + " hide " + std::to_string(shape.hide) + " width " +
                   std::to_string(shape.width) + " least " + std::to_string(shape.minimumWidth) + " step " +
                   std::to_string(step);
        }
    };
    // The draw order is fixed: plan, shape, settings and collapsed groups, then the column count.
    // Configure builds the day table after RandomSettings.
    Round NewRound(int mostColumns) {
        Round round;
        round.plan = MakePlan();
        round.shape = RandomShape();
        // The model lives on the heap, so its address does not change when the Round is returned
        // or moved.
        round.model = std::make_unique<CScheduleModel>(NewModel(*round.plan));
        RandomSettings(*round.plan, *round.model);
        Configure(*round.model, *round.plan, round.shape);
        round.columns = Pick(1, mostColumns);
        return round;
    }

    CScheduleModel NewModel(RandomPlan& plan) {
        // The model reads settings through the fixture's getter; Configure sets the public filter
        // afterwards.
        return CScheduleModel(PlanContext{&plan.root, nullptr, nullptr, settings.Getter()});
    }

    // A random change of bookings alone, as the views and commands make them:
    // one commit, mostly of one change, sometimes of several of mixed kinds (a
    // plugin may make such a commit, and undo and redo replay it).
    void ChangeBookings(RandomPlan& plan) {
        PlanRoot& root = plan.root;
        // Snapshots the bookings before any change. The vector is sized from GetCount and then
        // filled by GetAll.
        std::vector<CBooking*> all(static_cast<std::size_t>(root.bookings->GetCount()));
        root.bookings->GetAll(all.data());
        // Kinds 0 to 4 make one change, 5 undoes, 6 redoes, and 7 makes 2 to 4 changes of random
        // kinds 0 to 4 in one commit.
        const int kind = Pick(0, 7);
        if (kind == 5) {
            // Undo and redo return before any transaction is opened.
            plan.history.Undo();
            return;
        }
        if (kind == 6) {
            plan.history.Redo();
            return;
        }
        root.BeginTransaction("Change");
        if (kind == 7) {
            for (int i = Pick(2, 4); i > 0; --i) ChangeOne(plan, all, Pick(0, 4));
        } else {
            ChangeOne(plan, all, kind);
        }
        root.CommitTransaction();
    }

    FakeSettings settings;

private:
    // Adds a booking, or changes or deletes one of unchanged, which it leaves.
    void ChangeOne(RandomPlan& plan, std::vector<CBooking*>& unchanged, int kind) {
        // Adds when asked to, or when nothing is left to change, so on a plan with no bookings
        // every kind adds one.
        if (kind == 0 || unchanged.empty()) {
            plan.root.bookings->Add(RandomBooking(plan));
            return;
        }
        const auto at = static_cast<std::size_t>(Pick(0, static_cast<int>(unchanged.size()) - 1));
        CBooking* booking = unchanged[at];
        // Removing the booking from unchanged keeps a later change in the same commit from
        // touching it again, such as changing a booking already deleted.
        unchanged.erase(unchanged.begin() + static_cast<std::ptrdiff_t>(at));
        switch (kind) {
        case 1: booking->Delete(); break;
        case 2:
            // BeginChange comes before any field is written, as it does for the plan properties in
            // MakePlan.
            booking->BeginChange();
            Place(plan, *booking);
            break;
        case 3: {
            booking->BeginChange();
            // Moves the end by up to 2000 minutes either way, and the end may land before the
            // start. Rebuilding from one absolute minute also normalises out-of-day minutes; for
            // example, day d at minute 1400 plus 100 gives day d + 1 at minute 60.
            const long long end = booking->endDay * 1440LL + booking->endMinutes + Pick(-2000, 2000);
            booking->endDay = static_cast<int32_t>(end / 1440);
            booking->endMinutes = static_cast<int16_t>(end % 1440);
            break;
        }
        default:
            booking->BeginChange();
            // flag only ever holds 0 or 1 from RandomBooking, so 1 - flag switches it between the
            // two.
            booking->flag = static_cast<uint8_t>(1 - booking->flag);
            booking->SetText("edited");
            break;
        }
    }

    // The single source of every draw in this class.
    std::mt19937 random_;
    int periodStart_ = 0;
    // Built with a fixed local date and time and kept for the generator's lifetime, so code that
    // reads the scoped clock sees the same moment on every run.
    testing::ScopedClock clock_{plat::LocalDateTime{2025, 6, 10, 10, 0, 0}};
};

