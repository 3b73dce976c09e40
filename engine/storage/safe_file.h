#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go to a temporary file
// in the same folder, which is synced and renamed over the old file, and then the folder is synced.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class SafeFileStep { Open, Write, Sync, Rename, DirSync, Link, Read };

const char* SafeFileStepName(SafeFileStep step);

class SafeFile {
public:
    // Replaces `path` with `bytes`. On failure before the rename the old file is untouched and the
    // temporary file is gone; a failure to sync the folder comes after the rename, so the file then
    // holds the new bytes, but their durability is not confirmed and false is returned. Every
    // failure is logged with the path and the system's reason.
    static bool Write(const std::string& path, std::string_view bytes);

    // Reads a whole file. On failure returns false and, when `error` is given, the errno value;
    // a file longer than `maxBytes` is not read and fails with EFBIG.
    static bool Read(const std::string& path, std::string& out, int* error = nullptr,
                     size_t maxBytes = static_cast<size_t>(-1));

    // Makes `path` a second name of the file `existing` (a hard link, no copy), replacing what
    // `path` named in one step. On failure `path` is untouched, false is returned and `error`
    // holds the errno value (ENOENT when `existing` is missing). Not synced: the next Write in
    // the same folder syncs the folder.
    static bool Link(const std::string& existing, const std::string& path, int* error = nullptr);

    // Removes the temporary files that writes of `path` left behind when the process was killed
    // in the middle; returns how many.
    static int RemoveTemporaries(const std::string& path);

    // Tests make a step fail: the hook is asked before each step and returns the errno to
    // simulate, or 0 to let the step run.
    using FailureHook = std::function<int(SafeFileStep step, const std::string& path)>;
    static inline FailureHook failureHook;
};

}  // namespace engine
