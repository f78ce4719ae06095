/*
 * The concrete CPlanData behind the public interface. It owns the properties record, six record
 * collections, the commit log, the undo manager and the data file, and hands them out as
 * references to records and collections that need their root. The members are destroyed in reverse
 * order of declaration, so file_ and undo_ go before the collections they were built beside.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collections.h"
#include "commit_log.h"
#include "data_file.h"
#include "plan_data.h"
#include "records.h"
#include "undo_manager.h"

class PlanRoot final : public CPlanData {
public:
    explicit PlanRoot(CUndoHistory* history);
    ~PlanRoot() override;

    int32_t Open(const char* path, bool readOnly, const char* password, bool havePassword) override;
    int32_t Save(const char* path) override;
    int32_t Reload(const char* password, bool havePassword) override;
    void Close() override;
    std::string GetFileName() override;
    bool IsReadOnly() override;
    // The modified state lives in the undo manager, and Save, Close and LoadDocument reset it
    // there.
    bool IsModified() override { return undo_.IsModified(); }
    int32_t BeginTransaction(const char* name) override;
    int32_t CancelTransaction() override;
    int32_t CommitTransaction() override;
    bool AddListener(DataListener listener) override;
    int32_t Control(int32_t code, void* out) override;
    void Write(CMemArchive* archive) override;
    int32_t Read(CMemArchive* archive) override;

    // Each accessor returns a reference to an object owned by this PlanRoot, valid for as long as
    // the PlanRoot lives.
    CUndoManager& Undo() { return undo_; }
    CommitLog& Commits() { return commits_; }
    PropertiesRecord& Properties() { return *properties_; }
    ResourceGroupCollection& ResourceGroupList() { return *resourceGroups_; }
    ResourceCollection& ResourceList() { return *resources_; }
    TaskGroupCollection& TaskGroupList() { return *taskGroups_; }
    TaskCollection& TaskList() { return *tasks_; }
    BookingCollection& BookingList() { return *bookings_; }
    FilterCollection& FilterList() { return *filters_; }
    CDataFile& File() { return file_; }

    // The collections in kind order, 2 to 7.
    const std::array<CRecordList*, 6>& Lists() const { return lists_; }
    // Returns nullptr for any kind outside kKindResourceGroup to kKindFilter.
    CRecordList* ListOf(RecordKind kind) const;

    // A deleted group, resource or task leaves every saved filter.
    template <class Record>
    void ForgetInFilters(const Record* record) {
        // Each filter opens a change only when it names the record, so filters that do not name it
        // stay out of the transaction.
        for (FilterRecord* filter : filters_->Items()) filter->Forget(record);
    }

    // Replaces the document by what readBody reads, inside one load
    // transaction; on failure the document stays as it was.
    int32_t LoadDocument(const std::function<int32_t()>& readBody);

private:
    // A zero mask does nothing. Otherwise the commit log is told first, then the listeners present
    // at the start of the call.
    void Notify(uint32_t mask);

    std::unique_ptr<PropertiesRecord> properties_;
    std::unique_ptr<ResourceGroupCollection> resourceGroups_;
    std::unique_ptr<ResourceCollection> resources_;
    std::unique_ptr<TaskGroupCollection> taskGroups_;
    std::unique_ptr<TaskCollection> tasks_;
    std::unique_ptr<BookingCollection> bookings_;
    std::unique_ptr<FilterCollection> filters_;
    // Non-owning pointers to the same collections as the unique_ptrs above, in kind order.
    std::array<CRecordList*, 6> lists_{};
    std::vector<DataListener> listeners_;
    // Set by LoadDocument and cleared by Open or Reload when they announce it.
    uint32_t loadedMask_ = 0;   // of a load not yet announced
    CommitLog commits_;
    // Declared after the collections, so it is constructed after them and destroyed before them.
    CUndoManager undo_;
    CDataFile file_;
};
