/*
 * Checks that the plan root's last-commit record, read from inside a change listener, lists each
 * booking a commit touched with its place before and after. It also checks that undo lists the
 * same bookings with the places swapped and that redo lists them as the commit did. The fixture
 * registers a static listener, which finds the running test through a static pointer and copies
 * the record into a Seen entry. Next then requires exactly one such call, with the serial one
 * above the last. Two parameter tables drive commits of bookings alone and commits that touch
 * other kinds. Single tests cover cancelled and empty transactions, opening and closing a file, a
 * deletion with no undo step, and a fresh root.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>

#include "file_fixture.h"

// Beside the type, so that comparisons of optional places find it.
static bool operator==(const BookingPlace& a, const BookingPlace& b) {
    // Resource and task are compared as pointers, so two places match only when they name the very
    // same records.
    return a.resource == b.resource && a.task == b.task && a.startDay == b.startDay &&
           a.startMinutes == b.startMinutes && a.endDay == b.endDay && a.endMinutes == b.endMinutes;
}

namespace {

// One booking of a commit as a test states it: no place before for an
// added booking, none after for a deleted one.
struct Listed {
    // Compared by address in the defaulted equality, and Sorted orders lists by this address.
    const CBooking* booking;
    std::optional<BookingPlace> before, after;
    // Engaged places compare through the operator== above; an empty place equals only another
    // empty one.
    bool operator==(const Listed&) const = default;
};

// googletest picks up this overload to print a Listed in failure messages.
void PrintTo(const Listed& listed, std::ostream* out) {
    auto place = [&](const std::optional<BookingPlace>& p) {
        // The comma operator discards the stream, so both branches of the lambda return void.
        if (!p) return *out << "none", void();
        *out << p->resource->name << "/" << p->task->name << " " << p->startDay << ":" << p->startMinutes << "-"
             << p->endDay << ":" << p->endMinutes;
    };
    *out << "booking " << listed.booking->id << " from ";
    place(listed.before);
    *out << " to ";
    place(listed.after);
}

using Changes = std::vector<Listed>;

Changes Sorted(Changes changes) {
    // Ordering by address gives the expected list and the seen list the same order, so vector
    // equality does not depend on the order in which the test or the record listed the bookings.
    std::sort(changes.begin(), changes.end(), [](const Listed& a, const Listed& b) { return a.booking < b.booking; });
    return changes;
}

// What undoing a commit lists: every booking back where it was.
Changes Inverse(Changes changes) {
    // Swapping turns an added booking {b, none, P} into a deleted one {b, P, none}, and the
    // reverse for a deleted booking.
    for (Listed& listed : changes) std::swap(listed.before, listed.after);
    return changes;
}

// A listener's view of the record while it is called.
struct Seen {
    // The mask passed to the listener; Next requires it to equal the record's own mask.
    uint32_t argument = 0;
    uint32_t mask = 0;
    // Next requires each call to raise this by exactly one.
    uint64_t serial = 0;
    Changes bookings;
};

// The commits of the tables below reach the plan through this fixture.
class CommitRecordTest : public FileTest {
public:
    using FileTest::root;

    CommitRecordTest() {
        // The listener is a plain static function that gets only the mask, so it reaches the
        // fixture through this pointer.
        Current() = this;
        root.AddListener(&CommitRecordTest::Listen);
        anna = AddResource("Anna");
        ben = AddResource("Ben");
        build = AddTask("Build");
        paint = AddTask("Paint");
        first = AddBooking(anna, build, 10, 480, 10, 600);
        second = AddBooking(ben, paint, 11, 540, 12, 600);
        // Drops any listener calls made while the fixture built its plan, so Next sees only the
        // test's own commit.
        seen.clear();
    }
    // Cleared so that nothing can later find this destroyed fixture through Current.
    ~CommitRecordTest() override { Current() = nullptr; }

    static CommitRecordTest*& Current() {
        static CommitRecordTest* test = nullptr;
        return test;
    }
    static void Listen(uint32_t mask) {
        CommitRecordTest& test = *Current();
        const CommitRecord* record = test.root.LastCommit();
        // An ASSERT here returns only from Listen; the test goes on and fails later in Next.
        ASSERT_NE(record, nullptr);
        Seen now{mask, record->mask, record->serial, {}};
        for (std::size_t i = 0; i < record->bookingCount; ++i) {
            const BookingChange& change = record->bookings[i];
            // Read on purpose: a booking the commit deleted must outlive the listeners.
            EXPECT_EQ(change.booking->id, change.id);
            // A place is filled in only when the record says the booking existed before or exists
            // after, which matches how Listed marks additions and deletions.
            now.bookings.push_back({change.booking, change.existedBefore ? std::optional(change.before) : std::nullopt,
                                    change.existsAfter ? std::optional(change.after) : std::nullopt});
        }
        // Sorted here so that it compares directly with the Sorted expected lists.
        now.bookings = Sorted(now.bookings);
        test.seen.push_back(now);
    }

    static BookingPlace Place(const CResource* resource, const CTask* task, int32_t startDay, int16_t startMinutes,
                              int32_t endDay, int16_t endMinutes) {
        return {resource, task, startDay, startMinutes, endDay, endMinutes};
    }
    static BookingPlace PlaceOf(const CBooking* b) {
        return Place(b->resource, b->task, b->startDay, b->startMinutes, b->endDay, b->endMinutes);
    }
    // A booking changed in the open transaction, listed from its place before to the one after.
    template <class Edit>
    Listed Changed(CBooking* booking, Edit edit) {
        // Taken before BeginChange and before the edit, so that the listed place is the original
        // one.
        const BookingPlace before = PlaceOf(booking);
        // The undo manager takes its backup of the booking at BeginChange; an edit made without
        // this call would not be registered in the transaction.
        booking->BeginChange();
        edit(booking);
        return {booking, before, PlaceOf(booking)};
    }
    Listed Added(CResource* resource, CTask* task, int32_t day) {
        // Minutes 480 to 540 of the same day, so the new booking lasts one hour.
        CBooking* booking = NewBooking(resource, task, day, 480, day, 540);
        EXPECT_EQ(root.bookings->Add(booking), kDataOk);
        return {booking, std::nullopt, PlaceOf(booking)};
    }
    Listed Deleted(CBooking* booking) {
        const BookingPlace before = PlaceOf(booking);
        EXPECT_EQ(booking->Delete(), kDataOk);
        return {booking, before, std::nullopt};
    }

    // The one listener call since the last look, checked against the one before it.
    Seen Next(uint64_t& serial) {
        // Exactly one listener call is expected since the last look. With none, an empty Seen is
        // returned so that the checks below never read a missing entry.
        EXPECT_EQ(seen.size(), 1u);
        if (seen.empty()) return {};
        Seen call = seen.back();
        seen.clear();
        EXPECT_EQ(call.mask, call.argument);
        // Undo and redo count too: from serial 5, the commit is seen as 6, its undo as 7 and the
        // redo as 8.
        EXPECT_EQ(call.serial, serial + 1);
        serial = call.serial;
        // Read again after the listener has returned, to show that the record is still the same
        // one and still holds the same bookings.
        const CommitRecord* after = root.LastCommit();
        EXPECT_EQ(after->serial, call.serial);   // kept until the next call
        EXPECT_EQ(after->bookingCount, call.bookings.size());
        return call;
    }

    CResource *anna = nullptr, *ben = nullptr;
    CTask *build = nullptr, *paint = nullptr;
    CBooking *first = nullptr, *second = nullptr;
    std::vector<Seen> seen;
};

// The name also becomes the test's name suffix, through the lambda given at instantiation.
struct BookingCommit {
    const char* name;
    // Makes the change inside an open transaction; returns what the record must list.
    std::function<Changes(CommitRecordTest&)> change;
};

void PrintTo(const BookingCommit& commit, std::ostream* out) { *out << commit.name; }

// One test instance runs per row of kBookingCommits.
class BookingCommitTest : public CommitRecordTest, public ::testing::WithParamInterface<BookingCommit> {};

// A commit of bookings alone lists them with their places; its undo lists
// the same bookings back where they were, and its redo lists them again.
TEST_P(BookingCommitTest, ListsEveryBookingWithItsPlacesThroughUndoAndRedo) {
    // Starts from whatever serial the fixture's setup left.
    uint64_t serial = root.LastCommit()->serial;
    Begin("Edit");
    // The change runs inside the open "Edit" transaction and returns the bookings it touched.
    const Changes expected = Sorted(GetParam().change(*this));
    root.CommitTransaction();
    Seen commit = Next(serial);
    EXPECT_EQ(commit.mask, kChangeBookings);
    EXPECT_EQ(commit.bookings, expected);

    // Undo must cause a listener call of its own, with its own serial.
    ASSERT_TRUE(history.Undo());
    Seen undo = Next(serial);
    EXPECT_EQ(undo.mask, kChangeBookings);
    EXPECT_EQ(undo.bookings, Sorted(Inverse(expected)));

    ASSERT_TRUE(history.Redo());
    Seen redo = Next(serial);
    EXPECT_EQ(redo.mask, kChangeBookings);
    EXPECT_EQ(redo.bookings, expected);
}

// first is Anna/Build on day 10 from minute 480 to 600, and second is Ben/Paint from day 11 minute
// 540 to day 12 minute 600.
const BookingCommit kBookingCommits[] = {
    {"Add", [](CommitRecordTest& t) { return Changes{t.Added(t.ben, t.build, 20)}; }},
    {"MoveInTime",
     [](CommitRecordTest& t) {
         // Moves first to day 12, still from minute 480 to 600.
         return Changes{t.Changed(t.first, [](CBooking* b) { b->startDay = b->endDay = 12; })};
     }},
    {"MoveToAnotherResource",
     [](CommitRecordTest& t) { return Changes{t.Changed(t.first, [&](CBooking* b) { b->resource = t.ben; })}; }},
    {"MoveToAnotherTask",
     [](CommitRecordTest& t) { return Changes{t.Changed(t.first, [&](CBooking* b) { b->task = t.paint; })}; }},
    {"EndOnly",
     [](CommitRecordTest& t) { return Changes{t.Changed(t.first, [](CBooking* b) { b->endMinutes = 690; })}; }},
    {"TextOnly",   // the place stays, the booking is still listed
     [](CommitRecordTest& t) { return Changes{t.Changed(t.first, [](CBooking* b) { b->SetText("note"); })}; }},
    {"Delete", [](CommitRecordTest& t) { return Changes{t.Deleted(t.second)}; }},
    {"SeveralAtOnce",
     [](CommitRecordTest& t) {
         // Adds one booking, changes one and deletes one; because both lists are sorted, the order
         // written here does not matter.
         return Changes{t.Added(t.anna, t.paint, 30), t.Changed(t.first, [&](CBooking* b) {
                            b->startDay = 9;
                            b->resource = t.ben;
                        }),
                        t.Deleted(t.second)};
     }},
    {"AddedAndDeletedInOneStepIsNotListed",
     [](CommitRecordTest& t) {
         // A booking added and deleted in the same transaction is settled as discarded, never
         // joins its collection, and so is absent from the record.
         Listed temporary = t.Added(t.anna, t.build, 40);
         EXPECT_EQ(const_cast<CBooking*>(temporary.booking)->Delete(), kDataOk);
         // Only second is listed, moving from minute 540 to 500.
         return Changes{t.Changed(t.second, [](CBooking* b) { b->startMinutes = 500; })};
     }},
    {"ChangedThenDeletedLeavesFromItsPlaceBefore",
     [](CommitRecordTest& t) {
         // The commit puts a changed-then-deleted booking back from its backup, so the listed
         // place before is day 10, not day 3.
         const BookingPlace before = t.PlaceOf(t.first);
         t.first->BeginChange();
         t.first->startDay = 3;
         t.first->Delete();
         return Changes{{t.first, before, std::nullopt}};
     }},
};

// Each row's name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(Commits, BookingCommitTest, ::testing::ValuesIn(kBookingCommits),
                         [](const auto& info) { return std::string(info.param.name); });

// Any other change is announced with its mask and no bookings, even when
// bookings changed with it.
struct MixedCommit {
    // Names the row in test output.
    const char* name;
    // The exact mask each of the three listener calls must carry.
    uint32_t mask;
    std::function<void(CommitRecordTest&)> change;
};

void PrintTo(const MixedCommit& commit, std::ostream* out) { *out << commit.name; }

class MixedCommitTest : public CommitRecordTest, public ::testing::WithParamInterface<MixedCommit> {};

// Pass 0 checks the commit, pass 1 an undo and pass 2 a redo; each must carry the row's mask and
// list no bookings.
TEST_P(MixedCommitTest, ListsNoBookingsThroughUndoAndRedo) {
    uint64_t serial = root.LastCommit()->serial;
    Begin("Edit");
    GetParam().change(*this);
    root.CommitTransaction();
    for (int replay = 0; replay < 3; ++replay) {
        if (replay == 1) {
            ASSERT_TRUE(history.Undo());
        } else if (replay == 2) {
            ASSERT_TRUE(history.Redo());
        }
        Seen call = Next(serial);
        EXPECT_EQ(call.mask, GetParam().mask) << "replay " << replay;
        EXPECT_TRUE(call.bookings.empty()) << "replay " << replay;
    }
}

const MixedCommit kMixedCommits[] = {
    {"BookingMovedToANewResource", kChangeResources | kChangeBookings,
     [](CommitRecordTest& t) {
         // A new resource added in the same transaction sets the resources bit alongside the
         // bookings bit, and then no bookings are listed.
         CResource* cleo = t.root.resources->Create();
         cleo->SetName("Cleo");
         ASSERT_EQ(t.root.resources->Add(cleo), kDataOk);
         t.first->BeginChange();
         t.first->resource = cleo;
     }},
    {"ResourceDeletedWithItsBookings", kChangeResources | kChangeBookings,
     [](CommitRecordTest& t) { ASSERT_EQ(t.anna->Delete(), kDataOk); }},
    {"PeriodOnly", kChangeProperties,
     [](CommitRecordTest& t) {
         // The properties record may begin a change without being in any collection, unlike the
         // other kinds.
         t.root.properties->BeginChange();
         t.root.properties->periodEnd += 7;
     }},
};

INSTANTIATE_TEST_SUITE_P(Commits, MixedCommitTest, ::testing::ValuesIn(kMixedCommits),
                         [](const auto& info) { return std::string(info.param.name); });

// Neither a cancelled transaction nor one that changes nothing may call a listener or touch the
// record left by the last real commit.
TEST_F(CommitRecordTest, CancelledAndEmptyTransactionsLeaveTheRecordAsItWas) {
    Begin("Move");
    first->BeginChange();
    first->startDay = 15;
    root.CommitTransaction();
    const CommitRecord* record = root.LastCommit();
    // A copy, because record points at the one object that later commits would overwrite.
    const CommitRecord kept = *record;
    ASSERT_EQ(kept.bookingCount, 1u);
    seen.clear();

    Begin("Cancelled");
    second->BeginChange();
    second->startDay = 30;
    // This booking exists only in the cancelled transaction; the cancel destroys it together with
    // the restore of second.
    ASSERT_EQ(root.bookings->Add(NewBooking(anna, build, 5, 0, 5, 60)), kDataOk);
    root.CancelTransaction();
    // With no transaction open after the cancel, this commit is expected to do nothing.
    root.CommitTransaction();
    Begin("Nothing");
    // A named transaction with no changes gives a zero mask, so no listener is called.
    root.CommitTransaction();

    EXPECT_TRUE(seen.empty());
    // The root keeps a single record object and updates it in place.
    EXPECT_EQ(root.LastCommit(), record);
    EXPECT_EQ(record->serial, kept.serial);
    EXPECT_EQ(record->mask, kept.mask);
    ASSERT_EQ(record->bookingCount, 1u);
    EXPECT_EQ(record->bookings[0].booking, first);
    // Still day 15 from the "Move" commit, not day 30 from the cancelled one.
    EXPECT_EQ(record->bookings[0].after.startDay, 15);
}

TEST_F(CommitRecordTest, LoadAndCloseAreAnnouncedWithNoBookings) {
    // A file path inside the fixture's directory.
    const std::string path = dir.File("plan.qel");
    ASSERT_EQ(root.Save(path.c_str()), kDataOk);
    uint64_t serial = root.LastCommit()->serial;

    // Opening replaces the document: the mask has the replaced bit and the bookings bit, yet no
    // bookings are listed.
    ASSERT_EQ(root.Open(path.c_str(), false, nullptr, false), kDataOk);
    Seen open = Next(serial);
    EXPECT_TRUE(open.mask & kChangeDocumentReplaced);
    EXPECT_TRUE(open.mask & kChangeBookings);
    EXPECT_TRUE(open.bookings.empty());

    // A reload is also announced as exactly one call with no bookings.
    ASSERT_EQ(root.Reload(nullptr, false), kDataOk);
    EXPECT_TRUE(Next(serial).bookings.empty());

    root.Close();
    Seen close = Next(serial);
    // Closing sets only the replaced bit.
    EXPECT_EQ(close.mask, kChangeDocumentReplaced);
    EXPECT_TRUE(close.bookings.empty());
}

// Without a step nothing keeps a deleted booking; it must still be there
// while the listeners run (Listen reads it), and go after them.
TEST_F(CommitRecordTest, ABookingDeletedWithoutAStepOutlivesTheListeners) {
    uint64_t serial = root.LastCommit()->serial;
    // A null name makes no undo step, because the undo manager creates one only for a non-empty
    // name. The deleted booking is then kept only until the listeners have run.
    ASSERT_EQ(root.BeginTransaction(nullptr), kDataOk);
    const Changes expected = {Deleted(first)};
    root.CommitTransaction();
    EXPECT_EQ(Next(serial).bookings, expected);
    // Only second remains after first is deleted.
    EXPECT_EQ(root.bookings->GetCount(), 1);
}

// A root that has never committed already has a record, with all fields zero.
TEST(CommitRecordStartTest, ARootThatHasCalledNoListenerHasAnEmptyRecord) {
    FakeHistory history;
    PlanRoot root(&history);
    const CommitRecord* record = root.LastCommit();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->serial, 0u);
    EXPECT_EQ(record->mask, 0u);
    EXPECT_EQ(record->bookingCount, 0u);
    // Without any commit, this control request is expected to be refused.
    EXPECT_EQ(root.Control(kControlLastCommit, nullptr), kDataRefused);
}

}  // namespace
