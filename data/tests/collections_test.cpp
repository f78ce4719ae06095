/*
 * Tests of the plan's collections: id counters per kind, lookups by group and index, Contains on
 * every kind of pointer, period queries and the start order they return, and owner queries across
 * commits and cancels. Each test builds a plan through the PlanTest fixture, changes it inside
 * transactions that are committed or cancelled, and checks the collections' answers against fixed
 * lists. RandomPlanTest instead fills plans at random and compares every period and owner query
 * with a plain scan of the sorted booking list. Undo and redo steps keep deleted bookings alive,
 * which the Contains tests rely on.
 */
#include <algorithm>
#include <random>

#include "plan_fixture.h"

namespace {

using CollectionsTest = PlanTest;

TEST_F(CollectionsTest, IdsStartAtOneAndAreNeverReused) {
    CResource* first = AddResource("Anna");
    CResource* second = AddResource("Ben");
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(second->id, 2);
    Begin();
    second->Delete();
    root.CommitTransaction();
    // Cleo gets 3, not Ben's 2: an id once given is not given again after a delete.
    EXPECT_EQ(AddResource("Cleo")->id, 3);
    root.Close();
    EXPECT_EQ(AddResource("Dora")->id, 4);   // the counter outlives the document
    EXPECT_EQ(AddTask("Build")->id, 1);       // one counter per kind
}

// A null group selects the resources in no group. Anna is in Crew, so only Ben counts, and
// GetByGroup fills the one-slot array with him and returns 1.
TEST_F(CollectionsTest, GetByGroupWithNullGivesTheUngrouped) {
    CResourceGroup* group = AddResourceGroup("Crew");
    AddResource("Anna", group);
    CResource* loose = AddResource("Ben");
    EXPECT_EQ(root.resources->GetGroupMemberCount(nullptr), 1);
    CResource* found[1] = {};
    EXPECT_EQ(root.resources->GetByGroup(nullptr, found), 1);
    EXPECT_EQ(found[0], loose);
    EXPECT_EQ(root.resources->GetGroupMemberCount(group), 1);
}

// GetAt returns null for any index outside 0 to count minus 1, here 1 on one-element lists and -1.
// Contains refuses null and a resource pointer cast to a task.
TEST_F(CollectionsTest, IndexLookupsStopAtTheEnd) {
    CResource* anna = AddResource("Anna");
    CTask* task = AddTask("Build");
    CBooking* booking = AddBooking(anna, task, 5, 0, 6, 0);
    EXPECT_EQ(root.resources->GetAt(0), anna);
    EXPECT_EQ(root.resources->GetAt(1), nullptr);
    EXPECT_EQ(root.bookings->GetAt(0), booking);
    EXPECT_EQ(root.bookings->GetAt(-1), nullptr);
    EXPECT_EQ(root.bookings->GetAt(1), nullptr);
    EXPECT_TRUE(root.resources->Contains(anna));
    EXPECT_FALSE(root.resources->Contains(nullptr));
    EXPECT_FALSE(root.tasks->Contains(reinterpret_cast<CTask*>(anna)));
}

// Views and commands keep booking pointers across commits and ask Contains
// before they use one: it must tell a booking of this collection from any
// other pointer without reading memory that no longer holds a booking.
TEST_F(CollectionsTest, ContainsTellsCommittedBookingsFromEveryOtherPointer) {
    CResource* anna = AddResource("Anna");
    CTask* task = AddTask("Build");
    CBooking* kept = AddBooking(anna, task, 2, 0, 2, 60);
    CBooking* deleted = AddBooking(anna, task, 3, 0, 3, 60);
    CBooking* leaving = AddBooking(anna, task, 4, 0, 4, 60);
    CBooking* freed = AddBooking(anna, task, 1, 0, 1, 60);
    // The undo takes freed out of the plan. Its redo step still holds it, so its pool slot is not
    // yet free.
    ASSERT_TRUE(history.Undo());   // kept by the redo step until the next change
    // Everything that takes a slot of the record pool comes before that
    // change frees one, so that no booking lands in the freed slot.
    CBooking* created = root.bookings->Create();
    // pending is made now but added only in the "Open" transaction, so its slot is taken before
    // the next commit frees freed's slot.
    CBooking* pending = NewBooking(anna, task, 6, 0, 6, 60);
    FakeHistory otherHistory;
    // A second plan with its own history. Its booking must be refused by this plan's Contains and
    // accepted by its own.
    PlanRoot other(&otherHistory);
    ASSERT_EQ(other.BeginTransaction(nullptr), kDataOk);
    CBooking* foreign = other.bookings->Create();
    foreign->resource = other.resources->Create();
    foreign->resource->SetName("Ben");
    foreign->task = other.tasks->Create();
    foreign->task->SetName("Paint");
    ASSERT_EQ(other.resources->Add(foreign->resource), kDataOk);
    ASSERT_EQ(other.tasks->Add(foreign->task), kDataOk);
    ASSERT_EQ(other.bookings->Add(foreign), kDataOk);
    other.CommitTransaction();
    Begin("Move and delete");
    kept->BeginChange();   // leaves a backup copy behind
    kept->startDay = kept->endDay = 5;
    ASSERT_EQ(deleted->Delete(), kDataOk);   // the undo step keeps it
    root.CommitTransaction();                // and the redo step goes, with freed
    // The backup that BeginChange left lies in pool memory but is not a committed booking, so
    // Contains must refuse it.
    const auto* backup = static_cast<const BookingRecord*>(BookingRecord::From(kept)->backup.get());
    ASSERT_NE(backup, nullptr);
    int local = 0;

    Begin("Open");
    ASSERT_EQ(root.bookings->Add(pending), kDataOk);
    ASSERT_EQ(leaving->Delete(), kDataOk);
    struct Case {
        const char* what;
        const CBooking* pointer;
        bool contained;
    };
    // Bookings deleted in the still-open transaction still count as contained. Bookings added in
    // it do not count yet.
    const Case cases[] = {
        {"committed", kept, true},
        {"deleted in the open transaction", leaving, true},
        {"added in the open transaction", pending, false},
        {"deleted and kept by its step", deleted, false},
        {"deleted and freed", freed, false},
        {"created, never added", created, false},
        {"backup copy", backup, false},
        {"another plan's", foreign, true},
        {"inside a booking", reinterpret_cast<const CBooking*>(reinterpret_cast<const char*>(kept) + 16), false},
        {"a resource", reinterpret_cast<const CBooking*>(anna), false},
        {"the stack", reinterpret_cast<const CBooking*>(&local), false},
        {"null", nullptr, false},
    };
    for (const Case& c : cases) {
        // This plan's answer is expected to be contained && ours. foreign must be false here and
        // true only in other's collection.
        const bool ours = c.pointer != foreign;
        EXPECT_EQ(root.bookings->Contains(c.pointer), c.contained && ours) << c.what;
        if (!ours) {
            EXPECT_TRUE(other.bookings->Contains(c.pointer)) << c.what;
        }
    }
    // Cancelling undoes both the add of pending and the delete of leaving.
    root.CancelTransaction();
    EXPECT_FALSE(root.bookings->Contains(pending));   // freed by the cancel
    created->Delete();
}

// A plan closed gives its bookings' memory back to the system; the
// pointers still held must be refused without a read of that memory.
TEST_F(CollectionsTest, ContainsRefusesBookingsWhoseMemoryWasGivenBack) {
    CResource* anna = AddResource("Anna");
    CTask* task = AddTask("Build");
    std::vector<CBooking*> many;
    Begin();
    // 20000 bookings spread over 50 days, all in one transaction.
    for (int i = 0; i < 20000; ++i) {   // several chunks of the record pool
        many.push_back(NewBooking(anna, task, i % 50, 0, i % 50, 60));
        ASSERT_EQ(root.bookings->Add(many.back()), kDataOk);
    }
    root.CommitTransaction();
    EXPECT_TRUE(std::all_of(many.begin(), many.end(), [&](CBooking* b) { return root.bookings->Contains(b); }));

    // A pointer just before a freed booking lies inside the live one before
    // it: read as a booking, it would reach into the freed one.
    const std::ptrdiff_t slot = (sizeof(BookingRecord) + 15) / 16 * 16;
    auto pair = std::adjacent_find(many.begin(), many.end(), [&](CBooking* a, CBooking* b) {
        return reinterpret_cast<char*>(b) - reinterpret_cast<char*>(a) == slot;
    });
    ASSERT_NE(pair, many.end());
    CBooking* gone = pair[1];
    ASSERT_EQ(root.BeginTransaction(nullptr), kDataOk);
    ASSERT_EQ(gone->Delete(), kDataOk);
    root.CommitTransaction();
    // gone minus 8 lies inside pair[0]'s slot, 8 bytes before the freed booking. Contains must
    // refuse it while still accepting pair[0] itself.
    EXPECT_FALSE(root.bookings->Contains(reinterpret_cast<const CBooking*>(reinterpret_cast<char*>(gone) - 8)));
    EXPECT_TRUE(root.bookings->Contains(pair[0]));
    // gone is dropped so that the check after Close covers only bookings that were live when the
    // plan closed.
    many.erase(pair + 1);

    root.Close();
    EXPECT_TRUE(std::none_of(many.begin(), many.end(), [&](CBooking* b) { return root.bookings->Contains(b); }));
}

// A booking is taken if it starts before the period and ends after its start, or if it starts at
// or after the start and before the end. "ends at the start" ends at 540, which is not after 540,
// so it is left out. "starts at the start, empty" has no length but starts at 540, so it is taken.
// "inverted" starts at 500 but ends at 400, so it is left out.
TEST_F(CollectionsTest, PeriodQueryTakesExactlyTheOverlappingBookingsInStartOrder) {
    CResource* anna = AddResource("Anna");
    CTask* task = AddTask("Build");
    const int32_t day = 1000;
    struct Case {
        const char* text;
        int32_t startDay;
        int16_t startMinutes;
        int32_t endDay;
        int16_t endMinutes;
        bool taken;
    };
    // The period is 9:00 to 10:00 of day 1000.
    const Case cases[] = {
        {"ends at the start", day, 480, day, 540, false},
        {"ends a minute in", day, 480, day, 541, true},
        {"starts at the end", day, 600, day, 660, false},
        {"starts at the start", day, 540, day, 560, true},
        {"starts at the start, empty", day, 540, day, 540, true},
        {"inside", day, 550, day, 560, true},
        {"spans the period", day - 1, 0, day + 1, 0, true},
        {"day before", day - 1, 540, day - 1, 600, false},
        {"starts a minute before the end", day, 599, day + 3, 0, true},
        {"inverted, starts before", day, 500, day, 400, false},
    };
    for (const Case& c : cases)
        AddBooking(anna, task, c.startDay, c.startMinutes, c.endDay, c.endMinutes, c.text);

    std::vector<std::string> got;
    for (CBooking* booking : Period(day, 540, day, 600)) got.push_back(booking->text);
    // First the bookings reaching in from before, then those starting inside.
    const std::vector<std::string> expected = {"spans the period", "ends a minute in",
                                               "starts at the start", "starts at the start, empty",
                                               "inside", "starts a minute before the end"};
    EXPECT_EQ(got, expected);
    // Anna and Build own all ten bookings, so each owner count equals the six taken.
    EXPECT_EQ(anna->GetBookingCount(day, 540, day, 600), 6);
    EXPECT_EQ(task->GetBookingCount(day, 540, day, 600), 6);
    // With start and end swapped the period is inverted, and the query finds nothing.
    EXPECT_EQ(root.bookings->GetCountInPeriod(day, 600, day, 540), 0);   // inverted period
}

TEST_F(CollectionsTest, EqualStartsKeepTheOrderTheyWereAdded) {
    CResource* anna = AddResource("Anna");
    CTask* task = AddTask("Build");
    CBooking* later = AddBooking(anna, task, 50, 0, 51, 0, "later");
    CBooking* first = AddBooking(anna, task, 10, 0, 11, 0, "first");
    CBooking* second = AddBooking(anna, task, 10, 0, 12, 0, "second");
    EXPECT_EQ(AllBookings(), (std::vector<CBooking*>{first, second, later}));
    // A booking moved to the same start goes behind the ones already there.
    Begin("Move");
    later->BeginChange();
    later->startDay = 10;
    // later now starts at day 10, minute 0, the same start as first and second, and it goes behind
    // them.
    root.CommitTransaction();
    EXPECT_EQ(AllBookings(), (std::vector<CBooking*>{first, second, later}));
    Begin("Move");
    first->BeginChange();
    // first moves to 10:01, after all three bookings at 10:00, so it goes last.
    first->startMinutes = 1;
    root.CommitTransaction();
    EXPECT_EQ(AllBookings(), (std::vector<CBooking*>{second, later, first}));
}

TEST_F(CollectionsTest, OwnerQueriesAreFreshAfterChangeAndCancel) {
    CResource* anna = AddResource("Anna");
    CResource* ben = AddResource("Ben");
    CTask* task = AddTask("Build");
    CBooking* booking = AddBooking(anna, task, 10, 0, 11, 0);
    EXPECT_EQ(anna->GetBookingCount(10, 0, 11, 0), 1);

    Begin("Reassign");
    booking->BeginChange();
    booking->resource = ben;
    root.CommitTransaction();
    EXPECT_EQ(anna->GetBookingCount(10, 0, 11, 0), 0);
    EXPECT_EQ(ben->GetBookingCount(10, 0, 11, 0), 1);

    Begin("Reassign");
    booking->BeginChange();
    booking->resource = anna;
    EXPECT_EQ(anna->GetBookingCount(10, 0, 11, 0), 1);   // asked while the change is open
    root.CancelTransaction();
    // After the cancel the booking is back on Ben, as last committed.
    EXPECT_EQ(anna->GetBookingCount(10, 0, 11, 0), 0);
    CBooking* found[1] = {};
    EXPECT_EQ(ben->GetBookings(found, 10, 0, 11, 0), 1);
    EXPECT_EQ(found[0], booking);
}

// The index must agree with the plain rule on any plan: overlap is
// start < E and end > S, or start == S; order is the start order, those
// starting before S first.
class RandomPlanTest : public PlanTest {
protected:
    // Because minutes stay below 2000, keys sort by day and then by minute. Day 3 minute 1439
    // gives 7439, which comes before day 4 minute 0 at 8000.
    static int64_t Key(int32_t day, int16_t minutes) { return int64_t{day} * 2000 + minutes; }

    // Asserts that AllBookings is sorted by start. It then runs 50 random periods ending 0 to 4
    // days after they start, and compares the period query and one resource's owner query with a
    // plain scan of that sorted list.
    void CheckAgainstNaiveScan(std::mt19937& random, CResource* const (&resources)[3], int round) {
        std::vector<CBooking*> all = AllBookings();
        ASSERT_TRUE(std::is_sorted(all.begin(), all.end(), [&](CBooking* a, CBooking* b) {
            return Key(a->startDay, a->startMinutes) < Key(b->startDay, b->startMinutes);
        }));
        for (int query = 0; query < 50; ++query) {
            int32_t sDay = static_cast<int32_t>(random() % 60);
            auto sMin = static_cast<int16_t>(random() % 1440);
            int32_t eDay = sDay + static_cast<int32_t>(random() % 5);
            auto eMin = static_cast<int16_t>(random() % 1440);
            int64_t s = Key(sDay, sMin), e = Key(eDay, eMin);
            std::vector<CBooking*> before, inside;
            // When eDay equals sDay and eMin is below sMin the period is inverted, and nothing is
            // expected.
            if (e >= s) {
                for (CBooking* b : all) {
                    int64_t bs = Key(b->startDay, b->startMinutes), be = Key(b->endDay, b->endMinutes);
                    if (bs < s && be > s) before.push_back(b);
                    if (bs >= s && bs < e) inside.push_back(b);
                }
            }
            before.insert(before.end(), inside.begin(), inside.end());
            ASSERT_EQ(Period(sDay, sMin, eDay, eMin), before) << "round " << round << " query " << query;
            // The owner queries take the three resources in turn.
            CResource* owner = resources[query % 3];
            std::vector<CBooking*> own;
            for (CBooking* b : before)
                if (b->resource == owner) own.push_back(b);
            // got has one slot more than own. The returned count must equal own.size(), and the
            // resize drops the spare slot before the lists are compared.
            std::vector<CBooking*> got(own.size() + 1);
            ASSERT_EQ(owner->GetBookings(got.data(), sDay, sMin, eDay, eMin),
                      static_cast<int32_t>(own.size()));
            got.resize(own.size());
            ASSERT_EQ(got, own);
        }
    }
};

TEST_F(RandomPlanTest, PeriodQueryAgreesWithANaiveScan) {
    std::mt19937 random(7);
    CResource* const resources[3] = {AddResource("A"), AddResource("B"), AddResource("C")};
    CTask* task = AddTask("T");
    for (int round = 0; round < 4; ++round) {
        Begin();
        for (int i = 0; i < 300; ++i) {
            int32_t startDay = static_cast<int32_t>(random() % 60);
            auto startMinutes = static_cast<int16_t>(random() % 1440);
            // Lengths run from -100 up to 2899 minutes, or up to 39899 in the last round. So some
            // bookings end before they start and some span weeks.
            int32_t length = static_cast<int32_t>(random() % (round == 3 ? 40000 : 3000)) - 100;
            int64_t end = startDay * 1440 + startMinutes + length;
            CBooking* booking = NewBooking(resources[random() % 3], task, startDay, startMinutes,
                                           static_cast<int32_t>(end / 1440),
                                           static_cast<int16_t>(end % 1440));
            ASSERT_EQ(root.bookings->Add(booking), kDataOk);
        }
        root.CommitTransaction();
        // Some deletions and moves between rounds.
        std::vector<CBooking*> all = AllBookings();
        Begin();
        // Odd turns delete the booking and even turns move its start day, leaving its end as it
        // was.
        for (int i = 0; i < 40; ++i) {
            CBooking* booking = all[random() % all.size()];
            if (i % 2) {
                booking->Delete();
            } else {
                booking->BeginChange();
                booking->startDay = static_cast<int32_t>(random() % 60);
            }
        }
        root.CommitTransaction();

        CheckAgainstNaiveScan(random, resources, round);
        // Ends alone change: the index is updated in place.
        all = AllBookings();
        Begin();
        for (int i = 0; i < 30; ++i) {
            CBooking* booking = all[random() % all.size()];
            // The new end day is 0 to round+1 days after the start day, with the end minutes kept,
            // so an end can move earlier or later.
            booking->BeginChange();
            booking->endDay = booking->startDay + static_cast<int32_t>(random() % (round + 2));
        }
        root.CommitTransaction();
        CheckAgainstNaiveScan(random, resources, round);
    }
}

}  // namespace
