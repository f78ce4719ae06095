// libData.so as the host binds it: by path, through its two exports.

#include <gtest/gtest.h>

#include "plan_data.h"
#include "plan_fixture.h"
#include "plat/dynlib.h"
#include "plat/version_block.h"

namespace {

TEST(LibraryEntry, TheHostGetsOneRootThroughTheExports) {
    // The library path comes from the build through QEL_DATA_LIBRARY; on failure the platform's
    // error text is shown.
    void* library = plat::LoadLibrary(QEL_DATA_LIBRARY);
    ASSERT_NE(library, nullptr) << plat::LastLibraryError();
    auto getData = reinterpret_cast<DllGetDataFn>(plat::GetSymbol(library, "DllGetData"));
    auto freeData = reinterpret_cast<DllFreeDataFn>(plat::GetSymbol(library, "DllFreeData"));
    ASSERT_NE(getData, nullptr);
    ASSERT_NE(freeData, nullptr);
    // A mangled internal function must not resolve, which shows that the library exports only its
    // entry points.
    EXPECT_EQ(plat::GetSymbol(library, "_Z6RootOfP9CPlanData"), nullptr);   // internals stay hidden
    EXPECT_EQ(plat::VersionValue(library, "ProductName"), "Data");

    {
        FakeHistory history;
        CPlanData* root = getData(&history);
        ASSERT_NE(root, nullptr);
        // A second call, even with no history, returns the root that already exists.
        EXPECT_EQ(getData(nullptr), root);
        const CommitRecord* record = root->LastCommit();
        ASSERT_NE(record, nullptr);
        const uint64_t serial = record->serial;
        ASSERT_EQ(root->BeginTransaction("Add"), kDataOk);
        CResource* resource = root->resources->Create();
        resource->SetName("Anna");
        ASSERT_EQ(root->resources->Add(resource), kDataOk);
        root->CommitTransaction();
        // The named transaction leaves one entry on the host's undo list.
        EXPECT_EQ(history.undoList.size(), 1u);
        // The record pointer stays the same across commits, and only its contents change.
        EXPECT_EQ(root->LastCommit(), record);
        EXPECT_EQ(record->serial, serial + 1);
        EXPECT_EQ(record->mask, kChangeResources);
        EXPECT_EQ(record->bookingCount, 0u);
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(root->resources->GetCount(), 0);
    }   // the host deletes its history before it frees the library's data
    // Called only after the block above has destroyed the history.
    freeData();
    plat::FreeLibrary(library);
}

}  // namespace
