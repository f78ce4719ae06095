// The calendar's kept weeks against the model's full layout of the same
// weeks: after scrolls by a week, a page or a jump, and after commits of
// bookings delivered with a record of what they changed. The record is made
// here by comparing the bookings before and after each commit, apart from
// the store; where the plan keeps its own record, that one is checked too.

#include "calendar_week_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <unordered_map>

#include "schedule_fixture.h"
#include "support/locale_names.h"
#include "testing/fake_locales.h"

namespace {

int Day(int day, int month = 1, int year = 2025) { return DateToJulianDay(month, day, year); }

// The first difference between the weeks and cells two models show, or "".
std::string LayoutDifference(const CCalendarModel& got, const CCalendarModel& want) {
    std::ostringstream out;
    if (got.Weeks().size() != want.Weeks().size() || got.Cells().size() != want.Cells().size()) {
        out << got.Weeks().size() << " weeks and " << got.Cells().size() << " cells, not " << want.Weeks().size()
            << " and " << want.Cells().size();
        return out.str();
    }
    for (std::size_t c = 0; c < got.Cells().size(); ++c) {
        const CalendarDayCell& a = got.Cells()[c];
        const CalendarDayCell& b = want.Cells()[c];
        if (!(a.start == b.start) || !(a.end == b.end) || a.bookingCount != b.bookingCount ||
            a.highestLine != b.highestLine) {
            out << "cell " << c << " of " << a.start.date.Format(0, "yyyy-MM-dd") << ": count " << a.bookingCount
                << " line " << a.highestLine << ", not " << b.start.date.Format(0, "yyyy-MM-dd") << " count "
                << b.bookingCount << " line " << b.highestLine;
            return out.str();
        }
    }
    for (std::size_t w = 0; w < got.Weeks().size(); ++w) {
        const CalendarWeek& a = got.Weeks()[w];
        const CalendarWeek& b = want.Weeks()[w];
        if (a.firstCell != b.firstCell || a.cellCount != b.cellCount || a.segments.size() != b.segments.size()) {
            out << "week " << w << ": cells " << a.firstCell << "+" << a.cellCount << " segments " << a.segments.size()
                << ", not " << b.firstCell << "+" << b.cellCount << " and " << b.segments.size();
            return out.str();
        }
        for (std::size_t s = 0; s < a.segments.size(); ++s) {
            const CalendarSegment& x = a.segments[s];
            const CalendarSegment& y = b.segments[s];
            if (x.booking != y.booking || x.firstDay != y.firstDay || x.lastDay != y.lastDay || x.line != y.line ||
                x.starts != y.starts || x.ends != y.ends) {
                out << "week " << w << " segment " << s << ": days " << x.firstDay << "-" << x.lastDay << " line "
                    << x.line << ", not days " << y.firstDay << "-" << y.lastDay << " line " << y.line
                    << (x.booking != y.booking ? ", another booking" : "");
                return out.str();
            }
        }
    }
    return {};
}

// Each commit's record, found by comparing every booking after the commit
// with what it was before: the added, the deleted and the changed ones with
// their old and new places. Serials count the commits from 1.
class CommitDiff {
public:
    explicit CommitDiff(CPlanData& plan) : plan_(plan) {
        seen_ = Take();
        current_ = this;
        plan.AddListener(&CommitDiff::Listen);
    }
    ~CommitDiff() { current_ = nullptr; }
    CommitDiff(const CommitDiff&) = delete;
    CommitDiff& operator=(const CommitDiff&) = delete;

    const CommitRecord& Record() const { return record_; }

private:
    struct Seen {
        BookingPlace place;
        int32_t id = 0;
        uint32_t color1 = 0, color2 = 0;
        std::string text;
        bool operator==(const Seen& o) const {
            return place.resource == o.place.resource && place.task == o.place.task &&
                   place.startDay == o.place.startDay && place.startMinutes == o.place.startMinutes &&
                   place.endDay == o.place.endDay && place.endMinutes == o.place.endMinutes && color1 == o.color1 &&
                   color2 == o.color2 && text == o.text;
        }
    };
    using Bookings = std::unordered_map<const CBooking*, Seen>;

    static void Listen(uint32_t mask) {
        if (current_ != nullptr) current_->Commit(mask);
    }
    Bookings Take() const {
        std::vector<CBooking*> all(static_cast<std::size_t>(plan_.bookings->GetCount()));
        plan_.bookings->GetAll(all.data());
        Bookings now;
        for (const CBooking* b : all)
            now[b] = {{b->resource, b->task, b->startDay, b->startMinutes, b->endDay, b->endMinutes},
                      b->id, b->color1, b->color2, b->text};
        return now;
    }
    void Commit(uint32_t mask) {
        Bookings now = Take();
        changes_.clear();
        for (const auto& [booking, after] : now) {
            const auto before = seen_.find(booking);
            if (before == seen_.end())
                changes_.push_back({booking, after.id, false, true, {}, after.place});
            else if (!(before->second == after))
                changes_.push_back({booking, after.id, true, true, before->second.place, after.place});
        }
        for (const auto& [booking, before] : seen_)
            if (!now.contains(booking)) changes_.push_back({booking, before.id, true, false, before.place, {}});
        seen_ = std::move(now);
        const bool listed = mask == kChangeBookings;
        record_ = {mask, record_.serial + 1, listed ? changes_.data() : nullptr, listed ? changes_.size() : 0};
    }

    static inline CommitDiff* current_ = nullptr;
    CPlanData& plan_;
    Bookings seen_;
    std::vector<BookingChange> changes_;
    CommitRecord record_;
};

// A plan of 2025 with bookings every day, shown five weeks at a time from
// week positions; a second model lays the same weeks out afresh.
class CalendarWeekCacheTest : public ScheduleTest {
protected:
    static constexpr int kRows = 5;

    CalendarWeekCacheTest()
        : shown(PlanContext{&root, nullptr, nullptr, settings.Getter()}),
          fresh(PlanContext{&root, nullptr, nullptr, settings.Getter()}) {
        SetPlan(Day(1), Day(31, 12));
        a = Resource("A", 0);
        b = Resource("B", 1);
        task = Task("Work", 0);
        // One a day; every third day a second of the same times, which the names order.
        Begin();
        for (int day = Day(1); day <= Day(31, 12); ++day) {
            root.bookings->Add(NewBooking(day % 2 == 0 ? a : b, task, day, 480, day, 1020));
            if (day % 3 == 0) root.bookings->Add(NewBooking(day % 2 == 0 ? b : a, task, day, 480, day, 1020));
        }
        root.CommitTransaction();
        diff = std::make_unique<CommitDiff>(root);
        for (CCalendarModel* model : {&shown, &fresh}) {
            model->lineLimit = 3;
            model->UpdateVisibleWeekdays();
        }
        cache.DropAll(&diff->Record());
    }

    CDate WeekAt(int pos) const { return AddDays(shown.firstDay, 7 * pos); }
    // Shows the weeks from pos; the weeks laid out for it.
    long long ShowAt(int pos) {
        const long long before = cache.WeeksLaidOut();
        cache.Show(WeekAt(pos), AddDays(WeekAt(pos), 7 * kRows - 1));
        return cache.WeeksLaidOut() - before;
    }
    std::string DifferenceAt(int pos) {
        fresh.Layout(WeekAt(pos), AddDays(WeekAt(pos), 7 * kRows - 1));
        return LayoutDifference(shown, fresh);
    }
    void Deliver() { cache.ApplyChange(diff->Record().mask, &diff->Record()); }
    void Change(CBooking* booking, int days, int16_t endMinutes) {
        Begin();
        booking->BeginChange();
        booking->startDay += days;
        booking->endDay += days;
        booking->endMinutes = endMinutes;
        root.CommitTransaction();
    }
    // The booking that starts on day.
    CBooking* On(int day) {
        for (CBooking* booking : AllBookings())
            if (booking->startDay == day) return booking;
        return nullptr;
    }

    CCalendarModel shown, fresh;
    CalendarWeekCache cache{shown};
    std::unique_ptr<CommitDiff> diff;
    CResource *a = nullptr, *b = nullptr;
    CTask* task = nullptr;
};

// A step lays out the weeks that come into view; those shown before and
// those within a page around them are kept.
TEST_F(CalendarWeekCacheTest, ScrollStepsLayOutOnlyTheWeeksThatCameIn) {
    struct Step {
        const char* name;
        int pos;
        long long laidOut;
    };
    const Step steps[] = {
        {"the first page", 10, 5},
        {"a week down", 11, 1},
        {"a week up", 10, 0},
        {"a page down, one week of it kept", 15, 4},
        {"a page up", 10, 0},
        {"a jump", 30, 5},
        {"back beyond a page, dropped", 10, 5},
        {"a jump onto part of the last page", 12, 2},
        {"the first week", 0, 5},
        {"past the period's end", 60, 5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(ShowAt(step.pos), step.laidOut);
        EXPECT_EQ(DifferenceAt(step.pos), "");
        EXPECT_LE(cache.KeptWeeks(), static_cast<std::size_t>(3 * kRows));
    }
}

// Commits of bookings alone lay out again the kept weeks the bookings were
// or are in, shown or not; any other change, a missed commit or no record
// at all lays out every week again.
TEST_F(CalendarWeekCacheTest, ACommitLaysOutWhatItTouched) {
    const int pos = 10;
    const int monday = WeekAt(pos).GetJulianDay();
    struct Case {
        const char* name;
        std::function<void()> change;
        long long laidOut;
    };
    const Case cases[] = {
        {"a booking longer within its day", [&] { Change(On(monday + 2), 0, 1200); }, 1},
        {"a booking two weeks on", [&] { Change(On(monday + 2), 14, 1020); }, 2},
        {"a booking moved into the week kept below", [&] { Change(On(monday + 4), 7 * kRows, 1020); }, 1},
        {"a booking deleted",
         [&] {
             Begin();
             On(monday + 8)->Delete();
             root.CommitTransaction();
         },
         1},
        {"a booking added over three weeks",
         [&] {
             Begin();
             root.bookings->Add(NewBooking(a, task, monday + 9, 600, monday + 23, 600));
             root.CommitTransaction();
         },
         3},
        {"undo", [&] { history.Undo(); }, 3},
        {"redo", [&] { history.Redo(); }, 3},
        {"a resource renamed, which orders equal starts anew",
         [&] {
             Begin();
             b->BeginChange();
             b->SetName("0 first");
             root.CommitTransaction();
         },
         kRows},
        {"a commit missed: the week it changed is not kept",
         [&] {
             Change(On(monday + 16), 0, 1300);
             Deliver();
             Change(On(monday + 6), 0, 1100);   // not told
             Change(On(monday + 30), 0, 1100);
         },
         kRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowAt(pos + 1);   // the week below is kept too
        ShowAt(pos);
        ASSERT_EQ(DifferenceAt(pos), "");
        c.change();
        Deliver();
        EXPECT_EQ(ShowAt(pos), c.laidOut);
        EXPECT_EQ(DifferenceAt(pos), "");
        ShowAt(pos + 1);
        EXPECT_EQ(DifferenceAt(pos + 1), "");
    }
}

TEST_F(CalendarWeekCacheTest, WithoutARecordEveryWeekIsLaidOutAgain) {
    ShowAt(3);
    Change(On(WeekAt(3).GetJulianDay() + 2), 1, 1100);
    cache.ApplyChange(kChangeBookings, nullptr);
    EXPECT_EQ(ShowAt(3), kRows);
    EXPECT_EQ(DifferenceAt(3), "");
    // The next record follows none the cache knows of.
    Change(On(WeekAt(3).GetJulianDay() + 3), 1, 1100);
    Deliver();
    EXPECT_EQ(ShowAt(3), kRows);
    // From there on, one week.
    Change(On(WeekAt(3).GetJulianDay() + 4), 0, 1000);
    Deliver();
    EXPECT_EQ(ShowAt(3), 1);
    EXPECT_EQ(DifferenceAt(3), "");
}

// A Layout of the model's own between two shows leaves nothing of what
// was lent to it: the weeks are laid out again.
TEST_F(CalendarWeekCacheTest, ALayoutOfTheModelsOwnUsesUpTheLentWeeks) {
    ShowAt(4);
    shown.Layout(WeekAt(20), AddDays(WeekAt(20), 7 * kRows - 1));
    EXPECT_EQ(ShowAt(4), kRows);
    EXPECT_EQ(DifferenceAt(4), "");
}

// Random plans: periods, hidden non-working days, a filter, line limits,
// weeks from Monday or Sunday, bookings of no length, of weeks, reaching
// out of the period, ending before they start and with minutes past the
// day. Each is scrolled by weeks, pages and jumps and changed by adds,
// moves, resizes, deletes, edits, pastes, undo and redo, each commit
// delivered to the cache; after every step the shown weeks equal a fresh
// layout of them.
struct RandomPlan {
    FakeHistory history;
    PlanRoot root{&history};
};

class RandomCalendar {
public:
    RandomCalendar(std::mt19937& random, const CLocaleNames* names, FakeSettings& settings)
        : random_(random), settings_(settings) {
        CPlanData& plan = plan_.root;
        Begin();
        const int start = Day(1) + Pick(0, 400);
        plan.properties->BeginChange();
        plan.properties->periodStart = start;
        plan.properties->periodEnd = start + Pick(0, 150);
        for (auto& day : plan.properties->workingDays) day = Pick(0, 3) != 0 ? 1 : 0;
        for (const char* name : {"Anna", "bert", "Cleo"}) resources_.push_back(Named(plan.resources, name));
        for (const char* name : {"x", "Y"}) tasks_.push_back(Named(plan.tasks, name));
        plan.CommitTransaction();
        Begin();
        for (int i = Pick(0, 60); i > 0; --i) plan.bookings->Add(RandomBooking());
        plan.CommitTransaction();
        diff_ = std::make_unique<CommitDiff>(plan);
        filter_ = plan.filters->Create();
        filter_->SetExcludedResources(&resources_[static_cast<std::size_t>(Pick(0, 2))], 1);
        settings_.values["ViewFilterActive"] = Pick(0, 2) == 0 ? "1" : "0";
        const PlanContext context{&plan, filter_, names, settings_.Getter()};
        const bool hide = Pick(0, 1) == 1;
        const int limits[] = {FirstFitPacker::kNoLimit, 1, 2, 3};
        const int limit = limits[Pick(0, 3)];
        for (CCalendarModel* model : {&shown_, &plans_, &fresh_}) {
            model->Context() = context;
            model->hideNonWorkingTime = hide;
            model->lineLimit = limit;
            model->UpdateVisibleWeekdays();
        }
        rows_ = Pick(1, 7);
        weeks_ = (shown_.lastDay.GetJulianDay() - shown_.firstDay.GetJulianDay()) / 7 + 1;
        for (CalendarWeekCache* cache : {&byDiff_, &byPlan_}) cache->DropAll(plan.LastCommit());
    }
    ~RandomCalendar() { filter_->Delete(); }

    // A scroll or a change, then the comparison; "" when both caches agree with a fresh layout.
    std::string Step() {
        if (Pick(0, 2) == 0) Scroll();
        else Change();
        const CDate first = AddDays(shown_.firstDay, 7 * pos_);
        const CDate last = AddDays(first, 7 * rows_ - 1);
        byDiff_.Show(first, last);
        byPlan_.Show(first, last);
        fresh_.Layout(first, last);
        std::string difference = LayoutDifference(shown_, fresh_);
        if (difference.empty()) difference = LayoutDifference(plans_, fresh_);
        if (!difference.empty()) difference = last_ + ": " + difference;
        return difference;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    void Begin() { EXPECT_EQ(plan_.root.BeginTransaction("Edit"), kDataOk); }
    template <class Collection>
    auto Named(Collection* collection, const char* name) -> decltype(collection->Create()) {
        auto* record = collection->Create();
        record->SetName(name);
        collection->Add(record);
        return record;
    }

    void SetTimes(CBooking& b) {
        const int period = plan_.root.properties->periodStart;
        const int span = plan_.root.properties->periodEnd - period;
        const int64_t start = (period - 10 + Pick(0, span + 20)) * int64_t{1440} + Pick(0, 5) * 240;
        int length = Pick(0, 3) * 720;
        switch (Pick(0, 9)) {
        case 0: length = 0; break;
        case 1: length = Pick(7, 60) * 1440 + Pick(0, 1439); break;   // long, across weeks and the page
        case 2: length = -Pick(1, 600); break;                        // ends before it starts
        default: break;
        }
        b.startDay = static_cast<int32_t>(start / 1440);
        b.startMinutes = static_cast<int16_t>(start % 1440);
        b.endDay = static_cast<int32_t>((start + length) / 1440);
        b.endMinutes = static_cast<int16_t>((start + length) % 1440);
        if (Pick(0, 19) == 0) {   // minutes past the day, carried into the next
            b.endDay -= 1;
            b.endMinutes = static_cast<int16_t>(b.endMinutes + 1440);
        }
    }
    CBooking* RandomBooking() {
        CBooking* b = plan_.root.bookings->Create();
        b->resource = resources_[static_cast<std::size_t>(Pick(0, 2))];
        b->task = tasks_[static_cast<std::size_t>(Pick(0, 1))];
        SetTimes(*b);
        return b;
    }
    CBooking* AnyBooking() {
        const int count = plan_.root.bookings->GetCount();
        return count > 0 ? plan_.root.bookings->GetAt(Pick(0, count - 1)) : nullptr;
    }

    void Scroll() {
        switch (Pick(0, 4)) {
        case 0: last_ = "a week down"; ++pos_; break;
        case 1: last_ = "a week up"; --pos_; break;
        case 2: last_ = "a page down"; pos_ += rows_; break;
        case 3: last_ = "a page up"; pos_ -= rows_; break;
        default: last_ = "a jump"; pos_ = Pick(0, weeks_ + 2); break;
        }
        pos_ = std::clamp(pos_, 0, weeks_ + 2);
    }

    void Change() {
        CPlanData& plan = plan_.root;
        CBooking* booking = AnyBooking();
        const int kind = Pick(0, 9);
        if (kind == 7) {
            last_ = "undo";
            plan_.history.Undo();
        } else if (kind == 8) {
            last_ = "redo";
            plan_.history.Redo();
        } else {
            Begin();
            if (kind == 0 || booking == nullptr) {
                last_ = "add";
                plan.bookings->Add(RandomBooking());
            } else if (kind == 1) {
                last_ = "paste";
                for (int i = Pick(2, 5); i > 0; --i) plan.bookings->Add(RandomBooking());
            } else if (kind == 2) {
                last_ = "delete";
                booking->Delete();
            } else if (kind == 9) {
                last_ = "add, move and delete in one commit";
                plan.bookings->Add(RandomBooking());
                const int days = Pick(-20, 20);
                booking->BeginChange();
                booking->startDay += days;
                booking->endDay += days;
                if (CBooking* other = AnyBooking(); other != booking) other->Delete();
            } else {
                booking->BeginChange();
                if (kind == 3) {
                    last_ = "move";
                    const int days = Pick(-20, 20);
                    booking->startDay += days;
                    booking->endDay += days;
                } else if (kind == 4) {
                    last_ = "resize";
                    booking->endDay = booking->startDay + Pick(0, 16);
                    booking->endMinutes = static_cast<int16_t>(Pick(0, 1439));
                } else if (kind == 5) {
                    last_ = "edit owner";
                    booking->resource = resources_[static_cast<std::size_t>(Pick(0, 2))];
                    booking->task = tasks_[static_cast<std::size_t>(Pick(0, 1))];
                } else {
                    last_ = "edit times and text";
                    SetTimes(*booking);
                    booking->SetText("note");
                }
            }
            plan.CommitTransaction();
        }
        const uint32_t mask = diff_->Record().mask;
        if (diff_->Record().serial == delivered_) return;   // nothing changed, no listener called
        delivered_ = diff_->Record().serial;
        byDiff_.ApplyChange(mask, &diff_->Record());
        byPlan_.ApplyChange(mask, plan.LastCommit());
    }

    std::mt19937& random_;
    FakeSettings& settings_;
    RandomPlan plan_;
    std::vector<CResource*> resources_;
    std::vector<CTask*> tasks_;
    CFilter* filter_ = nullptr;
    std::unique_ptr<CommitDiff> diff_;
    uint64_t delivered_ = 0;
    CCalendarModel shown_{PlanContext{}}, plans_{PlanContext{}}, fresh_{PlanContext{}};
    CalendarWeekCache byDiff_{shown_}, byPlan_{plans_};
    int rows_ = 1, weeks_ = 1, pos_ = 0;
    std::string last_;
};

TEST(CalendarWeekCacheRandomTest, KeptWeeksEqualAFreshLayoutOfThem) {
    testing::ScopedClock clock{plat::LocalDateTime{2025, 1, 8, 10, 0, 0}};
    CLocaleNames mondayFirst, sundayFirst;
    {
        testing::ScopedLocale locale(testing::GermanGermany());
        mondayFirst.Load(nullptr);
    }
    {
        testing::ScopedLocale locale(testing::EnglishUnitedStates());
        sundayFirst.Load(nullptr);
    }
    ASSERT_EQ(mondayFirst.FirstDayOfWeek(), 1);
    ASSERT_EQ(sundayFirst.FirstDayOfWeek(), 7);
    std::mt19937 random(20250108);
    FakeSettings settings;
    for (int plan = 0; plan < 2000; ++plan) {
        RandomCalendar calendar(random, plan % 2 == 0 ? &mondayFirst : &sundayFirst, settings);
        for (int step = 0; step < 16; ++step) {
            const std::string difference = calendar.Step();
            ASSERT_EQ(difference, "") << "plan " << plan << " step " << step;
        }
    }
}

}  // namespace
