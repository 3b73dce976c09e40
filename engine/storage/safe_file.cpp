/*
 * Replaces, reads and links whole files through POSIX calls, turning system errors into false plus
 * a log line or an errno value. Write and Link both prepare the result under a temporary name
 * beside the target and rename it into place, so a reader of the path finds the old file or the
 * new one. The mark in those names lets RemoveTemporaries recognise leftovers.
 */
#include "engine/storage/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/core/log.h"

namespace engine {
namespace {

int Injected(SafeFileStep step, const std::string& path) {
    return SafeFile::failureHook ? SafeFile::failureHook(step, path) : 0;
}

// The folder to sync or list: saves/prefs gives saves, /prefs gives / and a bare prefs gives a
// dot, the working directory.
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

constexpr std::string_view kTempMark = ".tmp-";

// The process id keeps processes apart and the atomic counter keeps calls within one process
// apart: saves/prefs in process 41 gives saves/prefs.tmp-41-0, then saves/prefs.tmp-41-1. The name
// stays in the target's folder because rename cannot cross file systems.
std::string TempName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return Str(path, kTempMark, getpid(), "-", counter.fetch_add(1));
}

void LogFailure(SafeFileStep step, const std::string& path, int err) {
    Log::Error(
        Str("SafeFile: cannot ", SafeFileStepName(step), " while saving ", path, ": ", std::strerror(err)));
}

}  // namespace

const char* SafeFileStepName(SafeFileStep step) {
    switch (step) {
        case SafeFileStep::Open:
            return "open the temporary file";
        case SafeFileStep::Write:
            return "write";
        case SafeFileStep::Sync:
            return "sync";
        case SafeFileStep::Rename:
            return "rename over the old file";
        case SafeFileStep::DirSync:
            return "sync the folder";
        case SafeFileStep::Link:
            return "link";
        case SafeFileStep::Read:
            return "read";
    }
    return "?";
}

bool SafeFile::Write(const std::string& path, std::string_view bytes) {
    std::string tmp;
    // After the rename the temporary name is gone, so a DirSync failure has nothing to unlink. The
    // errno value arrives as an argument, taken before close or unlink can overwrite it.
    auto fail = [&](SafeFileStep step, int err, int fd) {
        if (fd >= 0) close(fd);
        if (step != SafeFileStep::DirSync) unlink(tmp.c_str());
        LogFailure(step, path, err);
        return false;
    };

    if (int e = Injected(SafeFileStep::Open, path)) {
        LogFailure(SafeFileStep::Open, path, e);
        return false;
    }
    int fd = -1;
    // A temporary file left by a run that crashed may hold the name: take the next one.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        tmp = TempName(path);
        // Private by default: preferences may hold a player's name.
        fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        // Nothing was created, so there is nothing to remove.
        LogFailure(SafeFileStep::Open, path, errno);
        return false;
    }

    if (int e = Injected(SafeFileStep::Write, path)) return fail(SafeFileStep::Write, e, fd);
    size_t done = 0;
    while (done < bytes.size()) {
        // The system may accept only part: of 10000 bytes, a first call that takes 4096 leaves
        // done at 4096 and the next asks for 5904.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(SafeFileStep::Write, errno, fd);
        }
        done += static_cast<size_t>(n);
    }

    // The data must reach the disk before the rename; otherwise a power cut could leave the path
    // naming a file whose contents were never stored.
    if (int e = Injected(SafeFileStep::Sync, path)) return fail(SafeFileStep::Sync, e, fd);
    if (fsync(fd) != 0) return fail(SafeFileStep::Sync, errno, fd);
    // Some file systems report write errors only at close.
    if (close(fd) != 0) return fail(SafeFileStep::Sync, errno, -1);

    if (int e = Injected(SafeFileStep::Rename, path)) return fail(SafeFileStep::Rename, e, -1);
    if (rename(tmp.c_str(), path.c_str()) != 0) return fail(SafeFileStep::Rename, errno, -1);

    if (int e = Injected(SafeFileStep::DirSync, path)) return fail(SafeFileStep::DirSync, e, -1);
    // The rename changed the folder, not the file, so the folder needs its own sync for the new
    // name to survive a power cut.
    int dirFd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return fail(SafeFileStep::DirSync, errno, -1);
    if (fsync(dirFd) != 0) {
        int e = errno;
        // Folders on some file systems cannot be synced; the rename is still atomic there.
        if (e != EINVAL) return fail(SafeFileStep::DirSync, e, dirFd);
    }
    close(dirFd);
    return true;
}

bool SafeFile::Read(const std::string& path, std::string& out, int* error, size_t maxBytes) {
    out.clear();
    auto fail = [&](int e, int fd) {
        if (fd >= 0) close(fd);
        out.clear();
        if (error) *error = e;
        return false;
    };
    if (int e = Injected(SafeFileStep::Read, path)) return fail(e, -1);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(errno, -1);
    struct stat st {};
    // A folder can be opened read-only, so it is turned away here. If fstat fails, the loop below
    // still enforces maxBytes; a file of exactly maxBytes passes both tests.
    if (fstat(fd, &st) == 0) {
        if (S_ISDIR(st.st_mode)) return fail(EISDIR, fd);
        if (static_cast<unsigned long long>(st.st_size) > maxBytes) return fail(EFBIG, fd);
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno, fd);
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (out.size() + static_cast<size_t>(n) > maxBytes) return fail(EFBIG, fd);
        out.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    if (error) *error = 0;
    return true;
}

bool SafeFile::Link(const std::string& existing, const std::string& path, int* error) {
    auto fail = [&](int e) {
        if (error) *error = e;
        return false;
    };
    if (int e = Injected(SafeFileStep::Link, path)) return fail(e);
    std::string tmp;
    // link refuses a name that exists, so the new name is made under a temporary one and then
    // renamed over path. Clearing tmp after a clash lets an empty tmp mean that all 100 attempts
    // failed.
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = TempName(path);
        if (link(existing.c_str(), tmp.c_str()) == 0) break;
        if (errno != EEXIST) return fail(errno);
        tmp.clear();
    }
    if (tmp.empty()) return fail(EEXIST);
    if (rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        unlink(tmp.c_str());
        return fail(e);
    }
    if (error) *error = 0;
    return true;
}

// Matches by name prefix, whatever process made the file, so it must not run while a Write or Link
// of the same path is under way. For saves/prefs the prefix is prefs.tmp- and at least one more
// character must follow. A folder that cannot be opened gives 0.
int SafeFile::RemoveTemporaries(const std::string& path) {
    std::string folder = FolderOf(path);
    auto slash = path.find_last_of('/');
    std::string prefix = Str(slash == std::string::npos ? path : path.substr(slash + 1), kTempMark);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        std::string full = folder == "/" ? Str("/", name) : Str(folder, "/", name);
        struct stat st {};
        // Only plain files: a folder or a link of that name is not ours to remove.
        if (lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (unlink(full.c_str()) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}

}  // namespace engine
