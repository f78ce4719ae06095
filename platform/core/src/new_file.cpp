/*
 * Implements NewFile and PutInPlace. Create opens an unnamed O_TMPFILE in the target's folder, or
 * the hidden staging name when that fails, and Write appends through WriteAll while pushing each
 * further 8 MiB toward the disk. Commit flushes, lets Name link the file to its staging name and
 * close it, then renames it over the target; Stage stops after Name so PutInPlace can flush once
 * for many files. fd_ of -1 marks a file closed or lost, and failure_ keeps the first reason for
 * every later call.
 */
#include "plat/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "plat/files.h"

namespace plat {
namespace {

// Byte limit of the test hook, read on each WriteAll; -1 means no limit.
std::atomic<std::int64_t> g_failWritesAfter{-1};

// Past this much unflushed data a large file starts going to the disk while
// the rest is made, so that the final flush finds little left to do.
constexpr std::int64_t kFlushAhead = 8 << 20;

std::string ErrorText(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Writes everything, the file holding `before` bytes already, honouring the
// failure hook; errno is set on failure.
bool WriteAll(int fd, std::int64_t before, std::string_view bytes) {
    const std::int64_t limit = g_failWritesAfter.load();
    const auto size = static_cast<std::int64_t>(bytes.size());
    // Only the bytes below the limit are written, then the call fails with EIO: with a limit of
    // 10, a file holding 6 and a write of 6 gets 4 bytes in and fails.
    const auto allowed =
        static_cast<std::size_t>(limit >= 0 ? std::clamp<std::int64_t>(limit - before, 0, size) : size);
    std::size_t done = 0;
    while (done < allowed) {
        const ssize_t n = ::write(fd, bytes.data() + done, allowed - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (allowed < bytes.size()) {
        errno = EIO;
        return false;
    }
    return true;
}

void SyncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

NewFile::~NewFile() { Abandon(); }

// An unnamed file vanishes with its descriptor, a named one is unlinked; Name sets fd_ to -1
// first, so a staged file survives the destructor.
void NewFile::Abandon() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    if (!unnamed_) ::unlink(staging_.c_str());
}

bool NewFile::Fail(const std::string& what, const std::string& path, int error, std::string* text) {
    if (failure_.empty()) failure_ = ErrorText(what, path, error);
    Abandon();
    if (text != nullptr) *text = failure_;
    return false;
}

bool NewFile::Create(const std::string& path, std::string* error) {
    Abandon();
    failure_.clear();
    written_ = flushStarted_ = 0;
    // Replace the file a symbolic link points to, not the link.
    target_ = path;
    char resolved[PATH_MAX];
    // realpath fails when the target does not exist yet, and path is then used as given.
    if (::realpath(path.c_str(), resolved) != nullptr) target_ = resolved;
    directory_ = DirectoryOf(target_);
    const std::size_t slash = target_.rfind('/');
    // For "/data/export.csv" this gives "/data/.export.csv.saving".
    staging_ = directory_ + "/." + target_.substr(slash == std::string::npos ? 0 : slash + 1) + ".saving";

    const auto mode = static_cast<mode_t>(NewFileMode(target_));
    fd_ = ::open(directory_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    // Without O_TMPFILE the staging name is created instead, truncating any leftover of an earlier
    // write.
    unnamed_ = fd_ >= 0;
    if (!unnamed_) fd_ = ::open(staging_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd_ < 0) return Fail("cannot create a temporary file in", directory_, errno, error);
    ::fchmod(fd_, mode);
    return true;
}

bool NewFile::Write(std::string_view bytes, std::string* error) {
    if (fd_ < 0) {
        if (error != nullptr) *error = failure_.empty() ? "the file is not open" : failure_;
        return false;
    }
    if (!WriteAll(fd_, written_, bytes)) return Fail("cannot write", staging_, errno, error);
    written_ += static_cast<std::int64_t>(bytes.size());
    if (written_ - flushStarted_ >= kFlushAhead) {
        ::sync_file_range(fd_, flushStarted_, written_ - flushStarted_, SYNC_FILE_RANGE_WRITE);
        flushStarted_ = written_;
    }
    return true;
}

// Gives the unnamed file its staging name and closes it.
bool NewFile::Name(std::string* error) {
    if (unnamed_) {
        // Linking through /proc/self/fd with AT_SYMLINK_FOLLOW names the unnamed file; a leftover
        // staging file (EEXIST) is removed and the link tried once more.
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        const auto link = [&] {
            return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, staging_.c_str(), AT_SYMLINK_FOLLOW) == 0;
        };
        if (!link() && !(errno == EEXIST && ::unlink(staging_.c_str()) == 0 && link()))
            return Fail("cannot name", staging_, errno, error);
        unnamed_ = false;
    }
    // fd_ is cleared before close so the descriptor is never closed twice; close can still report
    // a delayed write error, and the named file is then removed.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(staging_.c_str());
        if (failure_.empty()) failure_ = ErrorText("cannot close", staging_, saved);
        if (error != nullptr) *error = failure_;
        return false;
    }
    return true;
}

bool NewFile::Commit(std::string* error) {
    // An empty Write fails with the stored reason when the file was lost and writes nothing
    // otherwise.
    if (!Write({}, error)) return false;
    // The data must be on disk before the rename, or a crash could leave the target name on an
    // incomplete file.
    if (::fsync(fd_) != 0) return Fail("cannot flush", staging_, errno, error);
    if (!Name(error)) return false;
    if (::rename(staging_.c_str(), target_.c_str()) != 0) {
        const int saved = errno;
        ::unlink(staging_.c_str());
        failure_ = ErrorText("cannot replace", target_, saved);
        if (error != nullptr) *error = failure_;
        return false;
    }
    SyncDirectory(directory_);
    return true;
}

bool NewFile::Stage(std::string* error) {
    if (!Write({}, error)) return false;
    // Start the data on its way; PutInPlace waits for it.
    ::sync_file_range(fd_, flushStarted_, 0, SYNC_FILE_RANGE_WRITE);
    return Name(error);
}

bool PutInPlace(const std::vector<StagedFile>& files, std::size_t& placed, std::string* error) {
    placed = 0;
    std::vector<std::string> directories;
    for (const StagedFile& file : files) {
        std::string directory = DirectoryOf(file.staging);
        if (std::find(directories.begin(), directories.end(), directory) == directories.end())
            directories.push_back(std::move(directory));
    }
    for (const std::string& directory : directories) {
        const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // syncfs flushes the whole file system holding the folder, so all staged data is on disk
        // before any rename; errno is taken at once, from open or from syncfs.
        const bool synced = fd >= 0 && ::syncfs(fd) == 0;
        const int saved = errno;
        if (fd >= 0) ::close(fd);
        if (!synced) {
            if (error != nullptr) *error = ErrorText("cannot flush", directory, saved);
            return false;
        }
    }
    for (const StagedFile& file : files) {
        if (::rename(file.staging.c_str(), file.target.c_str()) != 0) {
            if (error != nullptr) *error = ErrorText("cannot replace", file.target, errno);
            return false;
        }
        ++placed;
    }
    for (const std::string& directory : directories) SyncDirectory(directory);
    return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    NewFile file;
    return file.Create(path, error) && file.Write(bytes, error) && file.Commit(error);
}

void SetWriteFailureForTesting(std::int64_t afterBytes) { g_failWritesAfter.store(afterBytes); }

}  // namespace plat
