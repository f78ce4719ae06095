#pragma once

// Files that appear whole or not at all. A new file is written unnamed
// (O_TMPFILE) in the folder of the file it replaces and takes that name only
// when it is complete, so a writer that fails or is killed half way leaves
// the older file as it was and nothing beside it. Only where the file
// system lacks unnamed files, or in the instant between naming and
// renaming, can a hidden ".<name>.saving" remain; the next write of that
// name takes it over.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class NewFile {
public:
    NewFile() = default;
    // A file neither committed nor staged is removed.
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Starts the file that is to replace path (the file a symbolic link
    // points to, not the link), with the permissions of the file it
    // replaces. False, with the reason, when no file can be made in path's
    // folder. Reads the process's umask, so call it from one thread at a time.
    bool Create(const std::string& path, std::string* error);
    // Appends bytes. After a failure (a full disk) the file is lost: later
    // writes, Commit and Stage fail with the first reason.
    bool Write(std::string_view bytes, std::string* error);
    // Flushes the file to disk, renames it over the target and flushes the
    // folder.
    bool Commit(std::string* error);
    // Closes the complete file under its staging name (hidden, beside the
    // target) without waiting for the disk; PutInPlace then makes several
    // staged files durable together and gives them their names.
    bool Stage(std::string* error);

    const std::string& Target() const { return target_; }
    const std::string& StagingPath() const { return staging_; }

private:
    bool Fail(const std::string& what, const std::string& path, int error, std::string* text);
    bool Name(std::string* error);
    void Abandon();

    std::string target_;
    std::string directory_;
    std::string staging_;
    std::string failure_;
    int fd_ = -1;
    bool unnamed_ = false;
    std::int64_t written_ = 0;
    std::int64_t flushStarted_ = 0;   // bytes handed to the disk so far
};

struct StagedFile {
    std::string staging;
    std::string target;
};

// Makes the staged files durable with one flush of the file system that
// holds them, renames each over its target in order and flushes their
// folders. Stops at the first failure with the reason; placed counts the
// files renamed. Files not renamed stay under their staging names.
bool PutInPlace(const std::vector<StagedFile>& files, std::size_t& placed, std::string* error);

// Writes bytes to a NewFile for path and commits it. On failure the old
// file is untouched and error says why.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error);

// Test hook: makes writes of new files fail once a file holds this many
// bytes (-1 turns it off).
void SetWriteFailureForTesting(std::int64_t afterBytes);

}  // namespace plat
