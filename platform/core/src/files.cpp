/*
 * Wraps the POSIX calls the program uses for paths and plain files: a path's kind, a sorted folder
 * listing, the running program's own path, and a move-only File that owns one descriptor for
 * positional reads, sizing and whole-file locks. File::Open checks what it opened before keeping
 * it, so a File holding a descriptor holds a regular file. NewFileMode gives the permission bits a
 * replacing file should carry.
 */
#include "plat/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace plat {

// stat follows symbolic links, so a dangling link is Missing; anything existing that is not a
// folder, such as a pipe or device, counts as File.
PathKind GetPathKind(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return PathKind::Missing;
    return S_ISDIR(st.st_mode) ? PathKind::Directory : PathKind::File;
}

std::vector<DirEntry> ReadDirectory(const std::string& path) {
    std::vector<DirEntry> entries;
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) return entries;
    const std::string prefix = path.empty() || path.back() == '/' ? path : path + "/";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        bool isDirectory = entry->d_type == DT_DIR;
        // Some file systems leave the type unknown; lstat then decides, so a symbolic link to a
        // folder is not counted as a folder.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            isDirectory = ::lstat((prefix + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back(DirEntry{name, isDirectory});
    }
    ::closedir(dir);
    // readdir gives no fixed order, so names are sorted; a folder that cannot be opened yields the
    // same empty list as an empty one.
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return entries;
}

std::string ProgramPath() {
    char resolved[PATH_MAX];
    if (::realpath("/proc/self/exe", resolved) == nullptr) return {};
    return resolved;
}

std::string ProgramDirectory() {
    const std::string path = ProgramPath();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "./";
    return path.substr(0, slash + 1);
}

File::~File() { Close(); }

File::File(File&& other) noexcept : fd_(other.fd_), writable_(other.writable_) {
    other.fd_ = -1;
    other.writable_ = false;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        writable_ = other.writable_;
        other.fd_ = -1;
        other.writable_ = false;
    }
    return *this;
}

int File::Open(const std::string& path, bool writable) {
    Close();
    // Non-blocking, so that a named pipe cannot hang the open; only regular
    // files are kept.
    const int fd = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    struct stat st {};
    int kindError = 0;
    if (::fstat(fd, &st) != 0) {
        kindError = errno;
    } else if (S_ISDIR(st.st_mode)) {
        kindError = EISDIR;
    } else if (!S_ISREG(st.st_mode)) {
        kindError = EINVAL;
    }
    if (kindError != 0) {
        ::close(fd);
        return kindError;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    writable_ = writable;
    return 0;
}

void File::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    writable_ = false;
}

// The lock belongs to this open file description, not the process, so two Files in one process on
// one file exclude each other; F_SETLK fails at once instead of waiting, and l_len 0 covers the
// whole file.
bool File::TryLockWrite() {
    if (fd_ < 0) return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
}

void File::Unlock() {
    if (fd_ < 0) return;
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    ::fcntl(fd_, F_OFD_SETLK, &lock);
}

std::int64_t File::Size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return st.st_size;
}

bool File::ReadAll(std::string& out) const {
    out.clear();
    if (fd_ < 0) return false;
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(fd_, buffer, sizeof buffer, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buffer, static_cast<std::size_t>(n));
        offset += n;
    }
}

// Succeeds only when all n bytes exist: in a 100-byte file, offset 90 with n 20 reads 10 bytes,
// then pread returns 0 and the call fails.
bool File::ReadAt(std::int64_t offset, void* out, std::size_t n) const {
    if (fd_ < 0) return false;
    auto* bytes = static_cast<char*>(out);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd_, bytes + done, n - done, static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// An existing file keeps its own bits, setuid, setgid and sticky included; otherwise the umask,
// readable only by setting it, is swapped and restored, so umask 022 gives 0644.
unsigned NewFileMode(const std::string& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace plat
