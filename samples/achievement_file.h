#pragma once
// The local achievements' save file: a fixed schema of our own.
//
//   "TBACH1\n"                          magic, 7 bytes
//   count                               uint32, little endian, at most kMaxRecords
//   count times:
//     id length                         uint16, little endian, at most kMaxIdBytes
//     id                                UTF-8 bytes
//     unlocked                          one byte, 0 or 1
//     progress                          int32, little endian
//
// The reader accepts exactly this and nothing else: wrong magic, counts or lengths beyond the
// bytes present, an id that is not UTF-8, a flag other than 0 or 1, or bytes left over are errors.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SerializedHFAchievement {
    std::string AchievementID;
    bool UnlockedStatus = false;
    int32_t ProgressCurrent = 0;
};

struct SerializedHFAchievementManager {
    std::vector<SerializedHFAchievement> Achievements;
};

namespace achievement_file {

constexpr std::string_view kMagic = "TBACH1\n";
constexpr uint32_t kMaxRecords = 100000;
constexpr uint32_t kMaxIdBytes = 1024;
constexpr size_t kMaxFileBytes = 8u << 20;

std::string Write(const SerializedHFAchievementManager& record);
// False, with the reason in `error`, for anything but a well-formed file.
bool Read(std::string_view bytes, SerializedHFAchievementManager& out, std::string& error);

// A plain file or folder name: letters, digits, "_", "-", "." only, not "." or "..". Empty is
// allowed only where the caller says so.
bool IsPlainName(const std::string& name, bool allowEmpty);

}  // namespace achievement_file
