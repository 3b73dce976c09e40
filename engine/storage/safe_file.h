#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go to a temporary file
// in the same folder, which is synced and renamed over the old file, and then the folder is synced.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class SafeFileStep { Open, Write, Sync, Rename, DirSync };

const char* SafeFileStepName(SafeFileStep step);

class SafeFile {
  public:
    // Replaces `path` with `bytes`. On failure before the rename the old file is untouched and the
    // temporary file is gone; a failure to sync the folder comes after the rename, so the file then
    // holds the new bytes, but their durability is not confirmed and false is returned. Every
    // failure is logged with the path and the system's reason.
    static bool Write(const std::string& path, std::string_view bytes);

    // Reads a whole file. On failure returns false and, when `error` is given, the errno value.
    static bool Read(const std::string& path, std::string& out, int* error = nullptr);

    // Tests make a step fail: the hook is asked before each step and returns the errno to
    // simulate, or 0 to let the step run.
    using FailureHook = std::function<int(SafeFileStep step, const std::string& path)>;
    static inline FailureHook failureHook;
};

}  // namespace engine
