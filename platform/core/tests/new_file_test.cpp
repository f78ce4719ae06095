#include "plat/new_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "plat/files.h"
#include "testing/temp_directory.h"

namespace {

using testing::ReadFile;

class NewFileTest : public testing::Test {
protected:
    void TearDown() override { plat::SetWriteFailureForTesting(-1); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const plat::DirEntry& entry : plat::ReadDirectory(dir_.path())) names.push_back(entry.name);
        return names;
    }

    testing::TempDirectory dir_;
};

// Written piece by piece, more than the part sent to the disk ahead: the
// older file stays whole and alone until the commit puts the new one in
// its place, with its permissions.
TEST_F(NewFileTest, AFileWrittenInPiecesAppearsWholeOnlyWhenCommitted) {
    const std::string path = dir_.Write("export.csv", "older");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    plat::NewFile file;
    std::string error;
    ASSERT_TRUE(file.Create(path, &error)) << error;
    std::string expected;
    for (int i = 0; i < 10; ++i) {
        const std::string piece(1 << 20, static_cast<char>('a' + i));
        ASSERT_TRUE(file.Write(piece, &error)) << error;
        expected += piece;
        EXPECT_EQ(Names(), std::vector<std::string>{"export.csv"});
    }
    EXPECT_EQ(ReadFile(path), "older");
    ASSERT_TRUE(file.Commit(&error)) << error;
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_EQ(Names(), std::vector<std::string>{"export.csv"});
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A write that fails half way (a full disk) loses the file: later writes
// and the commit fail with the first reason, and nothing new is left. A
// file given up without a commit leaves nothing either.
TEST_F(NewFileTest, AFailedOrAbandonedFileLeavesOnlyTheOlderOne) {
    const std::string path = dir_.Write("export.csv", "older");
    {
        plat::NewFile file;
        std::string error;
        ASSERT_TRUE(file.Create(path, &error)) << error;
        plat::SetWriteFailureForTesting(10);
        EXPECT_TRUE(file.Write("123456", &error)) << error;
        EXPECT_FALSE(file.Write("7890ab", &error));
        const std::string reason = error;
        EXPECT_NE(reason.find("cannot write"), std::string::npos) << reason;
        EXPECT_FALSE(file.Write("c", &error));
        EXPECT_EQ(error, reason);
        EXPECT_FALSE(file.Commit(&error));
        EXPECT_EQ(error, reason);
        EXPECT_FALSE(file.Stage(&error));
    }
    plat::SetWriteFailureForTesting(-1);
    {
        plat::NewFile file;
        ASSERT_TRUE(file.Create(path, nullptr));
        ASSERT_TRUE(file.Write("never committed", nullptr));
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"export.csv"});
    EXPECT_EQ(ReadFile(path), "older");
}

// Staged files wait under hidden names and take theirs together, in order.
TEST_F(NewFileTest, StagedFilesArePutInPlaceTogether) {
    dir_.Write("b.png", "older b");
    std::vector<plat::StagedFile> staged;
    for (const char* name : {"a.png", "b.png", "page.html"}) {
        plat::NewFile file;
        std::string error;
        ASSERT_TRUE(file.Create(dir_.File(name), &error)) << error;
        ASSERT_TRUE(file.Write(std::string("new ") + name, &error)) << error;
        ASSERT_TRUE(file.Stage(&error)) << error;
        EXPECT_EQ(file.StagingPath(), dir_.File(std::string(".") + name + ".saving"));
        staged.push_back({file.StagingPath(), file.Target()});
    }
    EXPECT_EQ(ReadFile(dir_.File("b.png")), "older b");
    EXPECT_EQ(plat::GetPathKind(dir_.File("a.png")), plat::PathKind::Missing);

    std::size_t placed = 0;
    std::string error;
    ASSERT_TRUE(plat::PutInPlace(staged, placed, &error)) << error;
    EXPECT_EQ(placed, 3u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.png", "b.png", "page.html"}));
    for (const char* name : {"a.png", "b.png", "page.html"})
        EXPECT_EQ(ReadFile(dir_.File(name)), std::string("new ") + name);
}

// A staged file gone missing stops the renaming there: what came before is
// in place, what comes after still waits under its staging name.
TEST_F(NewFileTest, PuttingInPlaceStopsAtTheFirstFailure) {
    std::vector<plat::StagedFile> staged;
    for (const char* name : {"a.png", "b.png", "c.png"})
        staged.push_back({dir_.Write(std::string(".") + name + ".saving", name), dir_.File(name)});
    ASSERT_EQ(std::remove(staged[1].staging.c_str()), 0);
    std::size_t placed = 0;
    std::string error;
    EXPECT_FALSE(plat::PutInPlace(staged, placed, &error));
    EXPECT_EQ(placed, 1u);
    EXPECT_NE(error.find("b.png"), std::string::npos) << error;
    EXPECT_EQ(Names(), (std::vector<std::string>{".c.png.saving", "a.png"}));
}

}  // namespace
