/*
 * Tracks, for each record kind, the records added, changed and deleted in one open transaction,
 * and turns them into a commit. Commit first settles the lists into records joining, changed,
 * leaving and discarded. It then gives the booking sets to the commit record and applies each
 * kind's sets to its collection list. A named transaction with a host history also becomes a
 * CUndoTransaction holding backup copies, added pointers and deleted records. Cancel restores
 * backups and destroys added records. Undo and redo replay a step as a new transaction whose own
 * step goes onto the other list. Records that leave with no step stay in released_ until
 * FreeReleased runs after the listeners.
 */
#include "undo_manager.h"

#include <algorithm>

#include "plan_root.h"
#include "plat/utf8.h"

CUndoTransaction::CUndoTransaction(PlanRoot& owner, const char* stepName) : root(owner) {
    // A null name is stored as an empty string, cut to fit the 256-byte buffer.
    plat::CopyBounded(name, sizeof name, stepName ? stepName : "");
}

CUndoTransaction::~CUndoTransaction() {
    // Records deleted by this step belong to it, so they go with it.
    for (RecordCore* record : deleted) DestroyRecord(record);
}

// Frees any records still waiting after a commit that had no step.
CUndoManager::~CUndoManager() { FreeReleased(); }

void CUndoManager::FreeReleased() {
    for (RecordCore* record : released_) DestroyRecord(record);
    released_.clear();
}

int32_t CUndoManager::Begin(const char* name) {
    // Transactions do not nest; a second Begin is refused and the open transaction is left as it
    // is.
    if (open_) return kDataRefused;
    for (KindLists& lists : lists_) lists = {};
    mask_ = 0;
    open_ = true;
    loading_ = false;
    replay_ = Replay::None;
    // A step is kept only for a non-empty name with a history set. Otherwise the commit records
    // nothing to undo, and clears the history when there is one.
    if (name && *name && history_) step_ = std::make_unique<CUndoTransaction>(root_, name);
    return kDataOk;
}

void CUndoManager::MarkLoading() {
    loading_ = true;
    // Setting the bit here gives even a load with no record changes a nonzero mask, so listeners
    // still hear of it.
    mask_ |= kChangeDocumentReplaced;
}

int32_t CUndoManager::RegisterAdded(RecordCore& record) {
    if (!open_) return kDataRefused;
    // The added flag lets MarkDeleted accept this record even though it is not yet in its
    // collection.
    record.added = true;
    record.registered = true;
    lists_[record.Kind()].added.push_back(&record);
    // The list is told at once, before the commit.
    if (CRecordList* list = record.List()) list->DocumentChanged();
    return kDataOk;
}

int32_t CUndoManager::BeginChange(RecordCore& record) {
    if (!open_) return kDataRefused;
    // A record already registered keeps its first backup, so the backup stays the state from
    // before the transaction; an added record needs no backup at all.
    if (record.registered || record.deleted) return kDataOk;
    // A record outside the document (the public filter, a record not yet
    // added) has nothing to undo.
    if (record.Kind() != kKindProperties && !record.inCollection) return kDataOk;
    // Reuses an existing backup object rather than cloning again.
    if (record.backup)
        record.backup->AssignFrom(record);
    else
        record.backup = record.Clone();
    record.registered = true;
    lists_[record.Kind()].changed.push_back(&record);
    if (CRecordList* list = record.List()) list->DocumentChanged();
    return kDataOk;
}

int32_t CUndoManager::MarkDeleted(RecordCore& record) {
    if (!open_) return kDataRefused;
    // A second delete, or a record that is neither in its collection nor added in this
    // transaction, is accepted but not listed.
    if (record.deleted || (!record.inCollection && !record.added)) return kDataOk;
    record.deleted = true;
    lists_[record.Kind()].deleted.push_back(&record);
    if (CRecordList* list = record.List()) list->DocumentChanged();
    return kDataOk;
}

void CUndoManager::ForgetLists() {
    for (KindLists& lists : lists_) {
        for (RecordCore* record : lists.changed) record->registered = false;
        // Added records also lose their added flag, so a later transaction sees them as ordinary
        // members.
        for (RecordCore* record : lists.added) record->registered = record->added = false;
        lists = {};
    }
}

void CUndoManager::Close() {
    ForgetLists();
    step_.reset();
    open_ = false;
    loading_ = false;
    replay_ = Replay::None;
}

void CUndoManager::Cancel() {
    if (!open_) return;
    bool touched = false;
    // Worked out before the lists are emptied, so that the lists are told of the rollback only
    // when something was registered.
    for (const KindLists& lists : lists_)
        touched = touched || !lists.added.empty() || !lists.changed.empty() || !lists.deleted.empty();
    for (KindLists& lists : lists_) {
        for (RecordCore* record : lists.changed) {
            // Puts back the values from before the transaction, taken at BeginChange.
            record->RestoreFromBackup();
            record->registered = false;
        }
        // Deleted records never left their collections before the commit, so clearing the flag is
        // enough.
        for (RecordCore* record : lists.deleted) record->deleted = false;
        lists.changed.clear();
    }
    for (KindLists& lists : lists_) {
        // Added records never joined a collection, so destroying them undoes their addition.
        for (RecordCore* record : lists.added) DestroyRecord(record);
        lists.added.clear();
    }
    // Close then empties the deleted lists as well and drops any step.
    Close();
    if (touched)
        for (CRecordList* list : root_.Lists()) list->DocumentChanged();
}

CUndoManager::Settled CUndoManager::Settle(KindLists& lists) {
    // A record changed and then deleted goes away with the state it had
    // before the transaction, so undo brings back its original values.
    std::erase_if(lists.changed, [](RecordCore* record) {
        // Returning true removes the record from the changed list, so it is not reported as
        // changed.
        if (!record->deleted) return false;
        record->RestoreFromBackup();
        record->registered = false;
        return true;
    });
    Settled settled;
    settled.joining.reserve(lists.added.size());
    for (RecordCore* record : lists.added)
        if (!record->deleted) settled.joining.push_back(record);
    for (RecordCore* record : lists.deleted)
        (record->inCollection ? settled.leaving : settled.discarded).push_back(record);
    return settled;
}

uint32_t CUndoManager::Commit() {
    if (!open_) return 0;
    std::array<Settled, 8> settled;
    // Each kind with pending records sets bit 1 << kind, so each kind has its own bit in the mask.
    for (int kind = kKindProperties; kind <= kKindFilter; ++kind) {
        KindLists& lists = lists_[kind];
        if (!lists.added.empty() || !lists.changed.empty() || !lists.deleted.empty())
            mask_ |= 1u << kind;
        // Settled before Gather, so the changed list no longer holds deleted records.
        settled[kind] = Settle(lists);
    }
    // Only bookings are gathered into the commit record, together with the full mask.
    root_.Commits().Gather(mask_, settled[kKindBooking].joining, lists_[kKindBooking].changed,
                           settled[kKindBooking].leaving);
    for (int kind = kKindProperties; kind <= kKindFilter; ++kind) {
        const Settled& s = settled[kind];
        if (CRecordList* list = root_.ListOf(static_cast<RecordKind>(kind)))
            list->ApplyCommit(s.joining, lists_[kind].changed, s.leaving);
        if (step_) {
            step_->added.insert(step_->added.end(), s.joining.begin(), s.joining.end());
            // The step keeps its own clone of the backup, since the live backup is overwritten at
            // the record's next BeginChange.
            for (RecordCore* record : lists_[kind].changed) step_->changed.push_back(record->backup->Clone());
        }
    }
    if (mask_ != 0)
        for (CRecordList* list : root_.Lists()) list->DocumentChanged();
    // Clears the flags, so the next transaction can register these records again.
    ForgetLists();

    // Ownership from here on: joining records belong to their collections;
    // records that left them belong to the step, or without one are freed
    // after the listeners; records added and deleted in this transaction
    // never joined and go.
    for (int kind = kKindFilter; kind >= kKindProperties; --kind) {
        for (RecordCore* record : settled[kind].leaving) {
            if (step_)
                step_->deleted.push_back(record);
            else
                released_.push_back(record);
        }
        // Discarded records were never in a collection and are freed at once.
        for (RecordCore* record : settled[kind].discarded) DestroyRecord(record);
    }

    // Copied now because Push and Close reset both.
    Replay replay = replay_;
    bool named = step_ != nullptr;
    if (step_) {
        step_->mask = mask_;
        Push(std::move(step_));
    } else if (history_) {
        // An unnamed commit with a history clears that history.
        history_->Clear();
    }

    modified_ = true;
    // After an unnamed commit the count no longer tracks the saved state, until SetModified resets
    // it.
    if (!named) counterValid_ = false;
    if (counterValid_) {
        // Counts steps away from the saved state. For example, a save sets 0, a commit makes 1,
        // and its undo brings it back to 0 so the document reads as unmodified; the redo makes 1
        // again.
        counter_ += replay == Replay::Undo ? -1 : 1;
        if (counter_ == 0) modified_ = false;
    }
    // A load always ends unmodified, with the count reset to 0.
    if (loading_) SetModified(false);

    uint32_t mask = mask_;
    Close();
    // A zero mask means no listener is called.
    return mask;
}

void CUndoManager::Push(std::unique_ptr<CUndoTransaction> step) {
    UndoEntry entry{};
    plat::CopyBounded(entry.name, sizeof entry.name, step->name);
    entry.undo = &CUndoManager::UndoStep;
    entry.redo = &CUndoManager::RedoStep;
    entry.release = &CUndoManager::ReleaseStep;
    entry.arg = step.get();
    // An undo replay sends its step to the redo list; a fresh commit and a redo push to the undo
    // list, with the flag false only for a redo.
    bool kept = replay_ == Replay::Undo ? history_->PushRedo(&entry)
                                        : history_->PushUndo(&entry, replay_ != Replay::Redo);
    // Ownership passes to the history only when it keeps the entry; otherwise the step is
    // destroyed when Push returns.
    if (kept) step.release();
}

int32_t CUndoManager::ReplayStep(CUndoTransaction& step, Replay how) {
    // Opened without a name, so Begin makes no step.
    int32_t status = root_.BeginTransaction(nullptr);
    if (status != kDataOk) return status;
    replay_ = how;
    // The step is created here instead, under the old name, so that the replay itself becomes the
    // opposite step.
    if (history_) step_ = std::make_unique<CUndoTransaction>(root_, step.name);

    auto live = [&](const RecordCore& record) -> RecordCore* {
        if (record.Kind() == kKindProperties) return &root_.Properties();
        CRecordList* list = root_.ListOf(record.Kind());
        // The live record is found in its kind's list by id.
        return list ? list->FindById(record.RecordId()) : nullptr;
    };
    for (const auto& copy : step.changed) {
        RecordCore* record = live(*copy);
        // If any changed record no longer exists, the whole replay is rolled back and refused.
        if (!record) {
            root_.CancelTransaction();
            return kDataRefused;
        }
        // BeginChange comes first, so the new step's backup holds the current values and the step
        // undoes this replay.
        BeginChange(*record);
        record->AssignFrom(*copy);
    }
    for (RecordCore* record : step.added) {
        // All added records must still be the live ones before any is deleted, so a refusal here
        // leaves nothing half done.
        if (live(*record) != record) {
            root_.CancelTransaction();
            return kDataRefused;
        }
    }
    for (RecordCore* record : step.added) {
        int32_t result = record->DeleteWithCascades();
        // Keeps the first failure but goes on deleting the others.
        if (result != kDataOk && status == kDataOk) status = result;
    }
    for (RecordCore* record : step.deleted) {
        record->deleted = false;
        // Re-added as new records, so at commit they join their collections again.
        RegisterAdded(*record);
    }
    // The old step gives up these records, since they now belong to the transaction.
    step.deleted.clear();
    root_.CommitTransaction();
    return status;
}

int32_t CUndoManager::UndoStep(void* step) {
    auto* transaction = static_cast<CUndoTransaction*>(step);
    // The step reaches its own manager through the root it was made for.
    return transaction->root.Undo().ReplayStep(*transaction, Replay::Undo);
}

int32_t CUndoManager::RedoStep(void* step) {
    auto* transaction = static_cast<CUndoTransaction*>(step);
    return transaction->root.Undo().ReplayStep(*transaction, Replay::Redo);
}

int32_t CUndoManager::ReleaseStep(void* step) {
    // The history calls this when it drops an entry; the step's destructor frees the records it
    // still holds.
    delete static_cast<CUndoTransaction*>(step);
    return 0;
}
