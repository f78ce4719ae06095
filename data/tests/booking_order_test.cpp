#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "plan_fixture.h"

namespace {

// Random commits on plans of a few hundred bookings: a few bookings at a
// time (each put in place alone) and many at once (merged into the whole
// order), with undo and redo. After each, the order must be a fresh sort
// by (start, place among equal starts), those places must follow the rule
// (kept by a booking whose start stayed, after every booking there for one
// added, moved or brought back), the index beside the order must hold, and
// every period and owner query must equal a plain scan.
class BookingOrderTest : public PlanTest, public ::testing::WithParamInterface<unsigned> {
protected:
    BookingOrderTest() : random(GetParam()) {
        for (const char* name : {"A", "B", "C", "D"}) resources.push_back(AddResource(name));
        for (const char* name : {"X", "Y", "Z"}) tasks.push_back(AddTask(name));
        states.emplace_back();
    }

    static int64_t Start(const CBooking* b) { return StartKeyOf(*b); }
    static int64_t End(const CBooking* b) { return EndKeyOf(*b); }
    static uint64_t Sequence(const CBooking* b) { return BookingRecord::From(b)->sequence; }

    template <class T>
    T* Pick(const std::vector<T*>& from) {
        return from[random() % from.size()];
    }

    // Few distinct starts, so that many bookings share one; some of no
    // length, some of weeks.
    void Place(CBooking* b) {
        b->startDay = static_cast<int32_t>(random() % 25);
        b->startMinutes = static_cast<int16_t>(random() % 3 * 480);
        const int64_t length = random() % 5 == 0 ? random() % 30000 : random() % 4 == 0 ? 0 : random() % 900;
        const int64_t end = b->startDay * 1440 + b->startMinutes + length;
        b->endDay = static_cast<int32_t>(end / 1440);
        b->endMinutes = static_cast<int16_t>(end % 1440);
    }
    void Add(std::set<CBooking*>& live) {
        CBooking* b = NewBooking(Pick(resources), Pick(tasks), 0, 0, 0, 0);
        Place(b);
        ASSERT_EQ(root.bookings->Add(b), kDataOk);
        live.insert(b);
    }
    void Edit(CBooking* b, std::set<CBooking*>& live) {
        switch (random() % 6) {
        case 0:
            b->Delete();
            live.erase(b);
            return;
        case 1:   // moved in time, its length kept
            b->BeginChange();
            b->startDay += 1 - static_cast<int32_t>(random() % 3);
            b->endDay = b->startDay + 2;
            return;
        case 2:   // a new end only
            b->BeginChange();
            b->endDay = b->startDay + static_cast<int32_t>(random() % 3);
            return;
        case 3:
            b->BeginChange();
            b->resource = Pick(resources);
            return;
        case 4:   // moved and back again: its start is as committed
            b->BeginChange();
            b->startDay += 1;
            b->startDay -= 1;
            b->task = Pick(tasks);
            return;
        default:
            b->BeginChange();
            Place(b);
            return;
        }
    }

    // One named step of `changes` changes; past the states undone.
    void Commit(int changes) {
        std::set<CBooking*> live = states[at];
        std::vector<CBooking*> existing(live.begin(), live.end());
        std::shuffle(existing.begin(), existing.end(), random);
        Begin("Edit");
        for (int i = 0; i < changes; ++i) {
            if (existing.empty() || random() % 3 == 0) {
                Add(live);
            } else {
                Edit(existing.back(), live);
                existing.pop_back();
            }
        }
        root.CommitTransaction();
        states.resize(++at);
        states.push_back(live);
    }

    void Check(const std::string& when) {
        const std::vector<CBooking*> items = AllBookings();
        ASSERT_EQ(std::set<CBooking*>(items.begin(), items.end()), states[at]) << when;
        for (CBooking* b : items) ASSERT_EQ(BookingRecord::From(b)->sortKey, Start(b)) << when;

        // The order is a fresh stable sort of itself by (start, sequence).
        std::vector<CBooking*> sorted = items;
        std::stable_sort(sorted.begin(), sorted.end(), [](const CBooking* a, const CBooking* b) {
            return Start(a) != Start(b) ? Start(a) < Start(b) : Sequence(a) < Sequence(b);
        });
        ASSERT_EQ(items, sorted) << when;
        ASSERT_TRUE(root.BookingList().Order().Holds(root.BookingList().Items())) << when;

        // A booking whose start stayed keeps its place among equal starts;
        // one added, moved or brought back goes after all that were there.
        uint64_t newest = 0;
        for (CBooking* b : items) {
            auto known = keys.find(b);
            if (known != keys.end() && known->second.first == Start(b))
                ASSERT_EQ(Sequence(b), known->second.second) << when << ", booking " << b->id;
            else
                ASSERT_GT(Sequence(b), lastNewest) << when << ", booking " << b->id;
            newest = std::max(newest, Sequence(b));
        }
        keys.clear();
        for (CBooking* b : items) keys[b] = {Start(b), Sequence(b)};
        lastNewest = std::max(lastNewest, newest);

        for (int query = 0; query < 12; ++query) CheckQuery(sorted, when + ", query " + std::to_string(query));
    }

    // The period rule over the fresh sort.
    void CheckQuery(const std::vector<CBooking*>& sorted, const std::string& when) {
        const auto sDay = static_cast<int32_t>(random() % 30) - 2;
        const auto sMin = static_cast<int16_t>(random() % 4 * 480);
        const int32_t eDay = sDay + static_cast<int32_t>(random() % 5) - (random() % 8 == 0 ? 1 : 0);
        const auto eMin = static_cast<int16_t>(random() % 4 * 480);
        const int64_t s = PeriodKey(sDay, sMin), e = PeriodKey(eDay, eMin);
        std::vector<CBooking*> before, inside;
        if (e >= s) {
            for (CBooking* b : sorted) {
                if (Start(b) < s && End(b) > s) before.push_back(b);
                if (Start(b) >= s && Start(b) < e) inside.push_back(b);
            }
        }
        before.insert(before.end(), inside.begin(), inside.end());
        ASSERT_EQ(Period(sDay, sMin, eDay, eMin), before) << when;

        auto owned = [&](auto owner, auto ownerOf) {
            std::vector<CBooking*> expected;
            for (CBooking* b : before)
                if (ownerOf(b) == owner) expected.push_back(b);
            std::vector<CBooking*> got(static_cast<std::size_t>(owner->GetBookingCount(sDay, sMin, eDay, eMin)));
            EXPECT_EQ(owner->GetBookings(got.data(), sDay, sMin, eDay, eMin), static_cast<int32_t>(got.size()));
            EXPECT_EQ(got, expected) << when << ", owner " << owner->name;
        };
        for (CResource* r : resources) owned(r, [](CBooking* b) { return b->resource; });
        for (CTask* t : tasks) owned(t, [](CBooking* b) { return b->task; });
    }

    std::mt19937 random;
    std::vector<CResource*> resources;
    std::vector<CTask*> tasks;
    std::vector<std::set<CBooking*>> states;   // the live bookings after each step
    std::size_t at = 0;                        // the state the history stands at
    std::map<const CBooking*, std::pair<int64_t, uint64_t>> keys;   // start and sequence last seen
    uint64_t lastNewest = 0;
};

TEST_P(BookingOrderTest, StaysAFreshSortThroughRandomCommitsUndoAndRedo) {
    Commit(300);
    ASSERT_NO_FATAL_FAILURE(Check("filled"));
    for (int step = 0; step < 120; ++step) {
        const std::string when = "step " + std::to_string(step);
        const unsigned what = random() % 10;
        if (what < 6) {
            Commit(1 + static_cast<int>(random() % 4));   // a drop, a paste, a delete
            ASSERT_NO_FATAL_FAILURE(Check(when));
        } else if (what == 6) {
            Commit(40 + static_cast<int>(random() % 80));   // an import, a large edit
            ASSERT_NO_FATAL_FAILURE(Check(when + " (large)"));
        } else if (what < 9 && at > 1) {
            ASSERT_TRUE(history.Undo());
            --at;
            ASSERT_NO_FATAL_FAILURE(Check(when + " undone"));
        } else if (at + 1 < states.size()) {
            ASSERT_TRUE(history.Redo());
            ++at;
            ASSERT_NO_FATAL_FAILURE(Check(when + " redone"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, BookingOrderTest, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
