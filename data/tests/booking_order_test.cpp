#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <utility>

#include "plan_fixture.h"

namespace {

using Key = std::pair<int32_t, int16_t>;   // (day, minutes) of a start
Key StartOf(const CBooking* b) { return {b->startDay, b->startMinutes}; }

// The order a plan must keep, on a plain list: at one start first the
// bookings already there, in their order; then those a commit added or
// brought back, in the order added; then those whose start it changed, in
// the order first changed. A booking whose start stayed keeps its place.
class OrderModel {
public:
    void Commit(const std::vector<CBooking*>& added, const std::vector<CBooking*>& changed,
                const std::set<CBooking*>& live) {
        std::vector<CBooking*> moved;
        for (CBooking* b : changed)
            if (live.count(b) && StartOf(b) != starts_.at(b)) moved.push_back(b);
        std::vector<CBooking*> next;
        for (CBooking* b : order_)
            if (live.count(b) && std::find(moved.begin(), moved.end(), b) == moved.end()) next.push_back(b);
        next.insert(next.end(), added.begin(), added.end());
        next.insert(next.end(), moved.begin(), moved.end());
        std::stable_sort(next.begin(), next.end(),
                         [](const CBooking* a, const CBooking* b) { return StartOf(a) < StartOf(b); });
        order_ = std::move(next);
        starts_.clear();
        for (CBooking* b : order_) starts_[b] = StartOf(b);
    }
    const std::vector<CBooking*>& Order() const { return order_; }

private:
    std::vector<CBooking*> order_;
    std::map<const CBooking*, Key> starts_;   // as of the last commit
};

// What one named step did, for the model's undo and redo: undo brings back
// the deleted bookings in the order they went, redo the added ones in the
// order they came.
struct Step {
    std::vector<CBooking*> added, deleted, changed;   // changed: in the order first changed
};

struct Shape {
    unsigned seed;
    int starts;   // distinct starts in the plan; 0 for many
};
void PrintTo(const Shape& shape, std::ostream* out) {
    *out << "seed " << shape.seed << ", " << (shape.starts ? std::to_string(shape.starts) : "many") << " starts";
}

// Random commits on plans of a few hundred bookings: a few bookings at a
// time and many at once, mixing additions, deletions, moves and new ends,
// with undo and redo. On plans of two or three distinct starts a few
// changes shift most of the order, so small commits fall on both sides of
// the switch between putting bookings in place one by one and merging the
// whole order. After each, the order must equal the model's booking by
// booking, the index beside it must hold, and every period and owner query
// must equal a plain scan.
class BookingOrderTest : public PlanTest, public ::testing::WithParamInterface<Shape> {
protected:
    BookingOrderTest() : random(GetParam().seed) {
        for (const char* name : {"A", "B", "C", "D"}) resources.push_back(AddResource(name));
        for (const char* name : {"X", "Y", "Z"}) tasks.push_back(AddTask(name));
        states.emplace_back();
        steps.emplace_back();
    }

    static int64_t Start(const CBooking* b) { return StartKeyOf(*b); }
    static int64_t End(const CBooking* b) { return EndKeyOf(*b); }
    static std::vector<int32_t> Ids(const std::vector<CBooking*>& bookings) {
        std::vector<int32_t> ids;
        for (const CBooking* b : bookings) ids.push_back(b->id);
        return ids;
    }

    template <class T>
    T* Pick(const std::vector<T*>& from) {
        return from[random() % from.size()];
    }

    // Few distinct starts, so that many bookings share one; some of no
    // length, some of weeks.
    Key NewStart() {
        if (GetParam().starts > 0) {
            const auto which = static_cast<int32_t>(random() % static_cast<unsigned>(GetParam().starts));
            return {3 + which / 2, static_cast<int16_t>(which % 2 * 600 + 480)};
        }
        return {static_cast<int32_t>(random() % 25), static_cast<int16_t>(random() % 3 * 480)};
    }
    void Place(CBooking* b, Key start) {
        b->startDay = start.first;
        b->startMinutes = start.second;
        const int64_t length = random() % 5 == 0 ? random() % 30000 : random() % 4 == 0 ? 0 : random() % 900;
        const int64_t end = b->startDay * 1440 + b->startMinutes + length;
        b->endDay = static_cast<int32_t>(end / 1440);
        b->endMinutes = static_cast<int16_t>(end % 1440);
    }
    CBooking* Add(std::set<CBooking*>& live, Step& step, Key start) {
        CBooking* b = NewBooking(Pick(resources), Pick(tasks), 0, 0, 0, 0);
        Place(b, start);
        EXPECT_EQ(root.bookings->Add(b), kDataOk);
        live.insert(b);
        step.added.push_back(b);
        return b;
    }
    void Change(CBooking* b, Step& step) {
        b->BeginChange();
        if (std::find(step.changed.begin(), step.changed.end(), b) == step.changed.end()) step.changed.push_back(b);
    }
    void Delete(CBooking* b, std::set<CBooking*>& live, Step& step) {
        b->Delete();
        live.erase(b);
        std::erase(step.changed, b);   // goes with the values it had before
        step.deleted.push_back(b);
    }
    void Edit(CBooking* b, std::set<CBooking*>& live, Step& step) {
        switch (random() % 6) {
        case 0:
            Delete(b, live, step);
            return;
        case 1:   // moved in time
            Change(b, step);
            if (GetParam().starts > 0) {
                Place(b, NewStart());
            } else {
                b->startDay += 1 - static_cast<int32_t>(random() % 3);
                b->endDay = b->startDay + 2;
            }
            return;
        case 2:   // a new end only
            Change(b, step);
            b->endDay = b->startDay + static_cast<int32_t>(random() % 3);
            return;
        case 3:
            Change(b, step);
            b->resource = Pick(resources);
            return;
        case 4:   // moved and back again: its start is as committed
            Change(b, step);
            b->startDay += 1;
            b->startDay -= 1;
            b->task = Pick(tasks);
            return;
        default:
            Change(b, step);
            Place(b, NewStart());
            return;
        }
    }

    void Finish(std::set<CBooking*> live, Step step) {
        root.CommitTransaction();
        model.Commit(step.added, step.changed, live);
        states.resize(++at);
        states.push_back(std::move(live));
        steps.resize(at);
        steps.push_back(std::move(step));
    }

    // One named step of `changes` changes; a booking may be changed twice.
    void Commit(int changes) {
        std::set<CBooking*> live = states[at];
        std::vector<CBooking*> existing(live.begin(), live.end());
        std::shuffle(existing.begin(), existing.end(), random);
        Step step;
        Begin("Edit");
        for (int i = 0; i < changes; ++i) {
            if (existing.empty() || random() % 3 == 0) {
                Add(live, step, NewStart());
            } else {
                CBooking* b = existing.back();
                Edit(b, live, step);
                if (!live.count(b) || random() % 4 != 0) existing.pop_back();
            }
        }
        Finish(std::move(live), std::move(step));
    }

    // A booking added at a start and another moved onto it, in either order.
    void AddAndMoveOnto() {
        std::set<CBooking*> live = states[at];
        std::vector<CBooking*> existing(live.begin(), live.end());
        const Key start = NewStart();
        std::erase_if(existing, [&](CBooking* b) { return StartOf(b) == start; });
        Step step;
        Begin("Edit");
        const bool addFirst = random() % 2 == 0;
        if (addFirst) Add(live, step, start);
        if (!existing.empty()) {
            CBooking* b = Pick(existing);
            Change(b, step);
            Place(b, start);
        }
        if (!addFirst) Add(live, step, start);
        Finish(std::move(live), std::move(step));
    }

    void Undo() {
        ASSERT_TRUE(history.Undo());
        const Step& step = steps[at];
        --at;
        model.Commit(step.deleted, step.changed, states[at]);
    }
    void Redo() {
        ASSERT_TRUE(history.Redo());
        ++at;
        const Step& step = steps[at];
        model.Commit(step.added, step.changed, states[at]);
    }

    void Check(const std::string& when) {
        const std::vector<CBooking*> items = AllBookings();
        ASSERT_EQ(Ids(items), Ids(model.Order())) << when;
        for (CBooking* b : items) ASSERT_EQ(BookingRecord::From(b)->sortKey, Start(b)) << when;
        ASSERT_TRUE(root.BookingList().Order().Holds(root.BookingList().Items())) << when;
        for (int query = 0; query < 12; ++query) CheckQuery(model.Order(), when + ", query " + std::to_string(query));
    }

    // The period rule over the model's order.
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
    std::vector<Step> steps;                   // what each step did; steps[0] is the empty plan
    std::size_t at = 0;                        // the state the history stands at
    OrderModel model;
};

TEST_P(BookingOrderTest, StaysAFreshSortThroughRandomCommitsUndoAndRedo) {
    Commit(300);
    ASSERT_NO_FATAL_FAILURE(Check("filled"));
    for (int step = 0; step < 160; ++step) {
        const std::string when = "step " + std::to_string(step);
        const unsigned what = random() % 12;
        if (what < 5) {
            Commit(1 + static_cast<int>(random() % 4));   // a drop, a paste, a delete
            ASSERT_NO_FATAL_FAILURE(Check(when));
        } else if (what < 7) {
            AddAndMoveOnto();
            ASSERT_NO_FATAL_FAILURE(Check(when + " (added and moved onto one start)"));
        } else if (what == 7) {
            Commit(40 + static_cast<int>(random() % 80));   // an import, a large edit
            ASSERT_NO_FATAL_FAILURE(Check(when + " (large)"));
        } else if (what < 10 && at > 1) {
            ASSERT_NO_FATAL_FAILURE(Undo());
            ASSERT_NO_FATAL_FAILURE(Check(when + " undone"));
        } else if (at + 1 < states.size()) {
            ASSERT_NO_FATAL_FAILURE(Redo());
            ASSERT_NO_FATAL_FAILURE(Check(when + " redone"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BookingOrderTest,
                         ::testing::Values(Shape{1, 0}, Shape{2, 0}, Shape{3, 0}, Shape{4, 0}, Shape{5, 2},
                                           Shape{6, 2}, Shape{7, 3}, Shape{8, 3}, Shape{9, 3}));

// The two sequences in which a commit that added one booking and moved
// another onto its start left the order unsorted: a later delete removed
// the wrong booking and freeing the plan crashed.
class MixedCommitTest : public PlanTest {
protected:
    MixedCommitTest() : resource(AddResource("R")), task(AddTask("T")) {}

    CBooking* At(int16_t minutes, const char* text) {
        return AddBooking(resource, task, 0, minutes, 0, static_cast<int16_t>(minutes + 60), text);
    }
    static void MoveTo(CBooking* b, int16_t minutes) {
        b->BeginChange();
        b->startMinutes = minutes;
        b->endMinutes = static_cast<int16_t>(minutes + 60);
    }
    std::vector<std::string> Texts(const std::vector<CBooking*>& bookings) {
        std::vector<std::string> texts;
        for (const CBooking* b : bookings) texts.emplace_back(b->text);
        return texts;
    }
    std::vector<std::string> ResourceTexts() {
        std::vector<CBooking*> got(static_cast<std::size_t>(resource->GetBookingCount(0, 0, 1, 0)));
        resource->GetBookings(got.data(), 0, 0, 1, 0);
        return Texts(got);
    }
    void ExpectPlan(const std::vector<std::string>& texts) {
        EXPECT_EQ(Texts(AllBookings()), texts);
        EXPECT_EQ(Texts(Period(0, 0, 1, 0)), texts);
        EXPECT_EQ(ResourceTexts(), texts);
        EXPECT_TRUE(root.BookingList().Order().Holds(root.BookingList().Items()));
    }

    CResource* resource;
    CTask* task;
};

TEST_F(MixedCommitTest, AnAddedBookingGoesBeforeOneMovedOntoItsStart) {
    At(480, "1");
    CBooking* second = At(700, "2");
    At(900, "3");
    Begin();
    CBooking* fourth = NewBooking(resource, task, 0, 600, 0, 660);
    fourth->SetText("4");
    ASSERT_EQ(root.bookings->Add(fourth), kDataOk);
    MoveTo(second, 600);
    root.CommitTransaction();
    ExpectPlan({"1", "4", "2", "3"});

    Begin();
    second->Delete();
    root.CommitTransaction();
    ExpectPlan({"1", "4", "3"});
}

TEST_F(MixedCommitTest, UndoBringsADeletedBookingBackBeforeOneMovedBack) {
    CBooking* a = At(480, "A");
    CBooking* b = At(480, "B");
    Begin();
    a->Delete();
    MoveTo(b, 900);
    root.CommitTransaction();
    ExpectPlan({"B"});

    ASSERT_TRUE(history.Undo());
    ExpectPlan({"A", "B"});
    Begin();
    b->Delete();
    root.CommitTransaction();
    ExpectPlan({"A"});
}

}  // namespace
