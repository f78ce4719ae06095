/*
 * Fills plan data with made-up groups, resources, tasks and bookings for benchmarks and tests.
 * Each plan is built in a single transaction and comes out the same for a given seed. The seed
 * drives one std::mt19937, so a fixed seed and an unchanged order of draws give the same plan.
 * BenchPlanShape chooses a small or large shape from the QEL_BENCH_SIZE environment variable.
 * GeneratePlan builds the mixed plan, and GenerateRowsPlan builds one task with many resource rows
 * and bookings spread over a year.
 */
#include "plan_generator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "plan_data.h"
#include "support/calendar_values.h"

namespace {

const char* const kFirstNames[] = {"Anna", "Ben", "Clara", "David", "Elena", "Felix", "Greta",
                                   "Hugo", "Ida", "Jonas", "Karla", "Leon", "Mia", "Noah",
                                   "Olga", "Paul", "Rosa", "Simon", "Tara", "Viktor"};
const char* const kSurnames[] = {"Berg", "Hansen", "Keller", "Lind", "Meyer", "Novak", "Ortega",
                                 "Peters", "Quist", "Richter", "Sander", "Vogel", "Weber", "Young"};
const char* const kResourceGroups[] = {"Design team", "Workshop", "Field crew", "Office",
                                       "Logistics", "Support desk"};
const char* const kTaskGroups[] = {"Website relaunch", "Office move", "Trade fair",
                                   "Warehouse extension", "Customer training", "Annual audit"};
const char* const kTasks[] = {"Kick-off meeting", "Requirements", "Site survey", "Drafts",
                              "Review", "Procurement", "Assembly", "Testing", "Training",
                              "Handover", "Documentation", "Inventory", "Painting", "Wiring",
                              "Follow-up"};
const char* const kNotes[] = {"", "", "", "on site", "remote", "bring laptop", "overtime approved",
                              "half day", "with customer", "tentative"};
const uint32_t kColours[] = {0x000000C0, 0x0000A000, 0x00C00000, 0x0000C0C0, 0x00C000C0,
                             0x00C0C000, 0x00404080, 0x00808040};

// Each call advances the generator once, so adding or reordering Pick calls changes every value
// drawn after it.
template <class T, std::size_t N>
const T& Pick(std::mt19937& random, const T (&items)[N]) {
    return items[random() % N];
}

// A name from a list, numbered once the list is used up.
std::string Numbered(const char* base, int32_t index, int32_t listSize) {
    // With 15 task names, index 17 gives the name at 17 % 15 = 2 as "Site survey 2", since 17 / 15
    // + 1 = 2. Indices below the list size keep the plain name.
    if (index < listSize) return base;
    return std::string(base) + " " + std::to_string(index / listSize + 1);
}

// Groups named from a list, in list order.
template <class Collection, class Group, std::size_t N>
int32_t AddGroups(Collection* collection, const char* const (&names)[N], int32_t count,
                  std::vector<Group*>& out) {
    // Names cycle through the list, and orderIndex keeps creation order. A failed Add returns its
    // status at once, and that group is not added to out.
    for (int32_t i = 0; i < count; ++i) {
        Group* group = collection->Create();
        group->SetName(Numbered(names[static_cast<std::size_t>(i) % N], i, static_cast<int32_t>(N)));
        group->orderIndex = i;
        int32_t status = collection->Add(group);
        if (status != kDataOk) return status;
        out.push_back(group);
    }
    return kDataOk;
}

}  // namespace

// True only when the variable is exactly "small"; any other value, or none, means the large shape.
bool IsSmallBenchRun() {
    const char* size = std::getenv("QEL_BENCH_SIZE");
    return size != nullptr && std::strcmp(size, "small") == 0;
}

PlanShape BenchPlanShape() {
    const bool small = IsSmallBenchRun();
    PlanShape shape;
    shape.resourceGroups = small ? 5 : 100;
    shape.resources = small ? 10 : 10000;
    shape.taskGroups = small ? 4 : 50;
    shape.tasks = small ? 2 : 2000;
    // The large shape has a million bookings, which GeneratePlan spreads over 1000 days.
    shape.bookings = small ? 1000 : 1000000;
    shape.seed = 42;
    return shape;
}

int32_t GeneratePlan(CPlanData& root, const PlanShape& shape) {
    std::mt19937 random(shape.seed);
    // A centre day of 0 means "not given" and falls back to today, so the plan's dates depend on
    // the day it is generated.
    const int32_t centre = shape.centreDay != 0 ? shape.centreDay : CDate::Today().GetJulianDay();
    // About a thousand bookings a day on large plans, a month and a half on small ones.
    const int32_t span = shape.spanDays > 0 ? shape.spanDays : std::max<int32_t>(45, shape.bookings / 1000);
    // The period is centred on that day; a span of 45 starts 22 days before it.
    const int32_t firstDay = centre - span / 2;

    int32_t status = root.BeginTransaction(nullptr);
    if (status != kDataOk) return status;
    // Every failure after BeginTransaction cancels the transaction, so a partial plan is not
    // committed.
    auto fail = [&](int32_t result) {
        root.CancelTransaction();
        return result;
    };

    root.properties->BeginChange();
    root.properties->periodStart = firstDay;
    root.properties->periodEnd = firstDay + span;

    std::vector<CResourceGroup*> resourceGroups;
    if ((status = AddGroups(root.resourceGroups, kResourceGroups, shape.resourceGroups,
                            resourceGroups)) != kDataOk)
        return fail(status);
    std::vector<CResource*> resources;
    for (int32_t i = 0; i < shape.resources; ++i) {
        CResource* resource = root.resources->Create();
        std::string name = std::string(Pick(random, kFirstNames)) + " " + Pick(random, kSurnames);
        // Once there are more than 200 resources, each name gets its position (from 1) so the
        // random name pairs can be told apart.
        if (shape.resources > 200) name += " " + std::to_string(i + 1);
        resource->SetName(name);
        resource->orderIndex = i;
        // Most resources belong to a group; a few stand alone.
        if (!resourceGroups.empty() && i % 7 != 6)
            resource->group = resourceGroups[static_cast<std::size_t>(i) % resourceGroups.size()];
        if ((status = root.resources->Add(resource)) != kDataOk) return fail(status);
        resources.push_back(resource);
    }
    std::vector<CTaskGroup*> taskGroups;
    if ((status = AddGroups(root.taskGroups, kTaskGroups, shape.taskGroups, taskGroups)) != kDataOk)
        return fail(status);
    std::vector<CTask*> tasks;
    for (int32_t i = 0; i < shape.tasks; ++i) {
        CTask* task = root.tasks->Create();
        const int32_t n = static_cast<int32_t>(std::size(kTasks));
        task->SetName(Numbered(kTasks[i % n], i, n));
        task->orderIndex = i;
        task->color1 = Pick(random, kColours);
        // Every fifth task (i = 4, 9, ...) has no group, and each task also draws a colour.
        if (!taskGroups.empty() && i % 5 != 4)
            task->group = taskGroups[static_cast<std::size_t>(i) % taskGroups.size()];
        if ((status = root.tasks->Add(task)) != kDataOk) return fail(status);
        tasks.push_back(task);
    }

    // Weekend days move to the Monday after and stays run on: the period
    // grows to the last day a booking reaches.
    int32_t lastDay = root.properties->periodEnd;
    // Requires at least one resource and one task, since both are picked by modulo on the vector
    // sizes.
    for (int32_t i = 0; i < shape.bookings && !resources.empty() && !tasks.empty(); ++i) {
        CBooking* booking = root.bookings->Create();
        booking->resource = resources[random() % resources.size()];
        booking->task = tasks[random() % tasks.size()];
        int32_t day = firstDay + static_cast<int32_t>(random() % static_cast<uint32_t>(span));
        // Working days only: Saturday and Sunday move to the Monday after.
        int weekday = CDate::FromJulianDay(day).GetDayOfWeek();
        // Weekday 6 moves on by 2 and 7 moves on by 1, which lands both on the following day 1.
        if (weekday > 5) day += 8 - weekday;
        // Start minutes run from 480 to 480 + 30 * 13 = 870, in half hours.
        auto start = static_cast<int16_t>(480 + 30 * (random() % 14));
        booking->startDay = day;
        booking->startMinutes = start;
        // About one booking in ten spans 1 to 4 further days and ends at minute 1020.
        if (random() % 10 == 0) {   // a stay of some days
            booking->endDay = day + 1 + static_cast<int32_t>(random() % 4);
            booking->endMinutes = 1020;
        } else {
            booking->endDay = day;
            // The length is 60 to 270 minutes and is capped at minute 1080. For example, a start
            // at 870 plus 270 would be 1140 and is cut to 1080.
            booking->endMinutes = static_cast<int16_t>(std::min(1080, start + 60 + 30 * static_cast<int>(random() % 8)));
        }
        // Weekend moves and multi-day stays can end after the planned period, so the latest end
        // day is tracked.
        lastDay = std::max(lastDay, booking->endDay);
        // True for about seven bookings in eight.
        booking->flag = random() % 8 != 0;
        booking->SetText(Pick(random, kNotes));
        if ((status = root.bookings->Add(booking)) != kDataOk) return fail(status);
    }
    root.properties->periodEnd = lastDay;
    return root.CommitTransaction();
}

// The period is 365 days, from firstDay to firstDay + 364. There is a single task, and one
// resource for each row.
int32_t GenerateRowsPlan(CPlanData& root, int32_t rows, int32_t bookings, int32_t firstDay, uint32_t seed) {
    int32_t status = root.BeginTransaction(nullptr);
    if (status != kDataOk) return status;
    root.properties->BeginChange();
    root.properties->periodStart = firstDay;
    root.properties->periodEnd = firstDay + 364;
    CTask* task = root.tasks->Create();
    task->SetName("Task");
    if ((status = root.tasks->Add(task)) != kDataOk) return status;
    std::vector<CResource*> resources;
    for (int32_t i = 0; i < rows; ++i) {
        CResource* resource = root.resources->Create();
        resource->SetName(("Resource " + std::to_string(i)).c_str());
        resource->orderIndex = i;
        if ((status = root.resources->Add(resource)) != kDataOk) return status;
        resources.push_back(resource);
    }
    std::mt19937 random(seed);
    // A rows value of 0 leaves resources empty and skips the loop, so i % rows is never evaluated
    // with 0.
    for (int32_t i = 0; i < bookings && !resources.empty(); ++i) {
        CBooking* booking = root.bookings->Create();
        // Bookings are dealt to the rows in turn, so each row gets about bookings / rows of them.
        booking->resource = resources[static_cast<std::size_t>(i % rows)];
        booking->task = task;
        // The start is counted in absolute minutes: a day within the year times 1440, plus a
        // minute of day from 480 to 1079.
        const long long start = (firstDay + static_cast<int32_t>(random() % 365)) * 1440LL + 480 + random() % 600;
        const long long lengths[] = {0, 90, 1440 + 300, 3 * 1440, 3650LL * 1440};
        // Bookings whose index is a multiple of 97 may draw the fifth length, 3650 days; the
        // others choose among the first four. For example, a start at minute 500 with length 1740
        // ends at minute 2240, which is the next day at minute 800.
        const long long end = start + lengths[random() % (i % 97 == 0 ? 5 : 4)];
        booking->startDay = static_cast<int32_t>(start / 1440);
        booking->startMinutes = static_cast<int16_t>(start % 1440);
        booking->endDay = static_cast<int32_t>(end / 1440);
        booking->endMinutes = static_cast<int16_t>(end % 1440);
        if ((status = root.bookings->Add(booking)) != kDataOk) return status;
    }
    return root.CommitTransaction();
}
