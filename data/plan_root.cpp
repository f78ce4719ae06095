/*
 * PlanRoot owns the open plan: the properties record and six record collections, a commit log, an
 * undo manager and a data file. The constructor creates the collections and lists them in kind
 * order in lists_, which ListOf indexes and every teardown walks backwards. Begin, cancel and
 * commit go to the undo manager, and the mask a commit returns goes first to the commit log and
 * then to the listeners. A load runs as one transaction in LoadDocument, but its mask waits in
 * loadedMask_ until Open or Reload has finished with the file, and only then is it announced.
 */
#include "plan_root.h"

#include <cstring>
#include <utility>

#include "plat/utf8.h"

// The static_cast holds only when every CPlanData passed here is a PlanRoot.
PlanRoot& RootOf(CPlanData* root) { return *static_cast<PlanRoot*>(root); }

// undo_ and file_ are built with a reference to this before the body runs, so the collections do
// not exist yet while they are constructed.
PlanRoot::PlanRoot(CUndoHistory* history) : undo_(*this), file_(*this) {
    properties_ = std::make_unique<PropertiesRecord>(this);
    resourceGroups_ = std::make_unique<ResourceGroupCollection>(this, kKindResourceGroup);
    resources_ = std::make_unique<ResourceCollection>(this, kKindResource);
    taskGroups_ = std::make_unique<TaskGroupCollection>(this, kKindTaskGroup);
    tasks_ = std::make_unique<TaskCollection>(this, kKindTask);
    bookings_ = std::make_unique<BookingCollection>(this);
    filters_ = std::make_unique<FilterCollection>(this, kKindFilter);
    // The public CPlanData fields point at the same objects the unique_ptrs own, so they stay
    // valid until the PlanRoot is destroyed.
    properties = properties_.get();
    resourceGroups = resourceGroups_.get();
    resources = resources_.get();
    taskGroups = taskGroups_.get();
    tasks = tasks_.get();
    bookings = bookings_.get();
    filters = filters_.get();
    // The order must follow RecordKind from kKindResourceGroup to kKindFilter, because ListOf uses
    // kind - kKindResourceGroup as the index.
    lists_ = {resourceGroups_.get(), resources_.get(), taskGroups_.get(),
              tasks_.get(),          bookings_.get(),  filters_.get()};
    undo_.SetHistory(history);
}

PlanRoot::~PlanRoot() {
    // Any open transaction is cancelled before a single record is freed.
    undo_.Cancel();
    // Filters and bookings point at the other records; free them first.
    for (auto it = lists_.rbegin(); it != lists_.rend(); ++it) (*it)->FreeAll();
}

CRecordList* PlanRoot::ListOf(RecordKind kind) const {
    if (kind < kKindResourceGroup || kind > kKindFilter) return nullptr;
    // With kinds 2 to 7, a task (kind 5) gives index 3, which is tasks_.
    return lists_[static_cast<std::size_t>(kind - kKindResourceGroup)];
}

void PlanRoot::Notify(uint32_t mask) {
    // A zero mask reaches neither the commit log nor any listener.
    if (mask == 0) return;
    commits_.Announce(mask);
    // A listener may add another; call the ones present now.
    std::vector<DataListener> listeners = listeners_;
    for (DataListener listener : listeners) listener(mask);
}

bool PlanRoot::AddListener(DataListener listener) {
    // A null listener is refused. Duplicates are not checked, so a listener added twice is called
    // twice per commit.
    if (!listener) return false;
    listeners_.push_back(listener);
    return true;
}

int32_t PlanRoot::BeginTransaction(const char* name) {
    // A second Begin while one is open cancels the open transaction as well, so both are lost and
    // the caller gets kDataRefused.
    if (undo_.IsOpen()) {
        undo_.Cancel();
        return kDataRefused;
    }
    return undo_.Begin(name);
}

int32_t PlanRoot::CancelTransaction() {
    undo_.Cancel();
    return kDataOk;
}

int32_t PlanRoot::CommitTransaction() {
    // Listeners run before FreeReleased, and the mask is announced even when it is zero, in which
    // case Notify returns at once.
    Notify(undo_.Commit());
    undo_.FreeReleased();
    return kDataOk;
}

int32_t PlanRoot::LoadDocument(const std::function<int32_t()>& readBody) {
    // A load drops any open transaction and begins an unnamed one, marked as loading, that
    // readBody fills.
    if (undo_.IsOpen()) undo_.Cancel();
    undo_.Begin(nullptr);
    undo_.MarkLoading();
    int32_t status = readBody();
    // On failure the load transaction is cancelled, and the history and the old records are left
    // untouched.
    if (status != kDataOk) {
        undo_.Cancel();
        return status;
    }
    // The previous document goes: first the steps that point into it.
    if (CUndoHistory* history = undo_.History()) history->Clear();
    for (auto it = lists_.rbegin(); it != lists_.rend(); ++it) (*it)->FreeAll();
    // Listeners hear of the new document once its file state is settled.
    loadedMask_ = undo_.Commit();
    // A freshly loaded document counts as unmodified.
    undo_.SetModified(false);
    return kDataOk;
}

int32_t PlanRoot::Open(const char* path, bool readOnly, const char* password, bool havePassword) {
    int32_t status = file_.Open(path, readOnly, password, havePassword);
    // The exchange clears loadedMask_, so a load is announced at most once. It is announced
    // whatever status Open returns, and with nothing loaded the mask is 0 and Notify does nothing.
    Notify(std::exchange(loadedMask_, 0));
    return status;
}

int32_t PlanRoot::Save(const char* path) {
    // Saving is refused while a transaction is open.
    if (undo_.IsOpen()) return kDataRefused;
    int32_t status = file_.Save(path);
    // Only a successful save clears the modified state.
    if (status == kDataOk) undo_.SetModified(false);
    return status;
}

int32_t PlanRoot::Reload(const char* password, bool havePassword) {
    int32_t status = file_.Reload(password, havePassword);
    Notify(std::exchange(loadedMask_, 0));
    return status;
}

void PlanRoot::Close() {
    undo_.Cancel();
    if (CUndoHistory* history = undo_.History()) history->Clear();
    for (auto it = lists_.rbegin(); it != lists_.rend(); ++it) (*it)->FreeAll();
    properties_->ClearProtection();
    file_.Close();
    undo_.SetModified(false);
    // Listeners hear kChangeDocumentReplaced on every Close, even when no file was open.
    Notify(kChangeDocumentReplaced);
}

// Gives an empty string when no file is open.
std::string PlanRoot::GetFileName() { return file_.IsOpen() ? file_.Path() : std::string(); }

bool PlanRoot::IsReadOnly() { return file_.IsReadOnly(); }

int32_t PlanRoot::Control(int32_t code, void* out) {
    if (code != kControlPasswordDigests && code != kControlOlderFormat && code != kControlTextsShortened &&
        code != kControlLastCommit)
        return kDataUnknownControl;
    // A known code with a null out is refused and writes nothing.
    if (!out) return kDataRefused;
    if (code == kControlLastCommit) {
        *static_cast<const CommitRecord**>(out) = &commits_.Last();
    } else if (code == kControlPasswordDigests) {
        // out must have room for 32 bytes.
        uint8_t digests[32];
        file_.CopyDigests(digests);
        std::memcpy(out, digests, sizeof digests);
    } else {
        // Either flag is written as a single byte, 0 or 1.
        bool set = code == kControlOlderFormat ? file_.IsOlderFormat() : file_.TextsShortened();
        *static_cast<uint8_t*>(out) = set ? 1 : 0;
    }
    return kDataOk;
}
