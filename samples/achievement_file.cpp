// The local achievements' save file: writer and strict reader.

#include "samples/achievement_file.h"

#include "engine/core/utf8.h"

namespace achievement_file {

namespace {

// Shifts and masks fix the byte order whatever the machine's own: 300 (0x012C) is written as 2C
// 01.
void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A cursor over the caller's bytes, which must outlive it and every view Take hands out. All reads
// go through Take, so the bounds check sits in one place, and a failed read leaves the position
// where it was.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool Take(size_t n, std::string_view& out) {
        // at_ never passes the size, so the subtraction cannot wrap; at_ + n could for a huge n.
        if (bytes_.size() - at_ < n) return false;
        out = bytes_.substr(at_, n);
        at_ += n;
        return true;
    }
    bool U8(uint8_t& v) {
        std::string_view s;
        if (!Take(1, s)) return false;
        v = static_cast<uint8_t>(s[0]);
        return true;
    }
    bool U16(uint16_t& v) {
        std::string_view s;
        if (!Take(2, s)) return false;
        // Each char goes through uint8_t first: where char is signed, a byte such as 0xFF would
        // otherwise widen to -1 and set the high bits as well.
        v = static_cast<uint16_t>(static_cast<uint8_t>(s[0]) | (static_cast<uint8_t>(s[1]) << 8));
        return true;
    }
    bool U32(uint32_t& v) {
        std::string_view s;
        if (!Take(4, s)) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(s[i])) << (8 * i);
        return true;
    }
    size_t left() const { return bytes_.size() - at_; }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

}  // namespace

// Record layout and order must match Read. Id "a1", unlocked, progress 5 becomes 02 00, 61 31, 01,
// 05 00 00 00: nine bytes, seven fixed and two of id. A negative progress is stored as its two's
// complement bits, which Read casts back.
std::string Write(const SerializedHFAchievementManager& record) {
    std::string out(kMagic);
    PutU32(out, static_cast<uint32_t>(record.Achievements.size()));
    for (const SerializedHFAchievement& a : record.Achievements) {
        PutU16(out, static_cast<uint16_t>(a.AchievementID.size()));
        out += a.AchievementID;
        out.push_back(a.UnlockedStatus ? 1 : 0);
        PutU32(out, static_cast<uint32_t>(a.ProgressCurrent));
    }
    return out;
}

// Parses into a local result and moves it to `out` only at the very end, so a refused file leaves
// the caller's record untouched.
bool Read(std::string_view bytes, SerializedHFAchievementManager& out, std::string& error) {
    if (bytes.size() > kMaxFileBytes) {
        error = "the file is larger than any achievement list";
        return false;
    }
    Reader r(bytes);
    std::string_view magic;
    if (!r.Take(kMagic.size(), magic) || magic != kMagic) {
        error = "not an achievements file";
        return false;
    }
    uint32_t count = 0;
    if (!r.U32(count) || count > kMaxRecords) {
        error = "the record count is missing or too large";
        return false;
    }
    // Each record takes at least 7 bytes: a count beyond what is there is a lie.
    if (static_cast<uint64_t>(count) * 7 > r.left()) {
        error = "the file is shorter than its record count";
        return false;
    }
    SerializedHFAchievementManager result;
    // The count has by now been held to kMaxRecords and to the bytes present, so a tiny file with
    // a big count cannot cause a large reservation.
    result.Achievements.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t idLength = 0;
        std::string_view id;
        uint8_t unlocked = 0;
        uint32_t progress = 0;
        // The short-circuit order matters: the id's length is read and limited before that many
        // bytes are taken. An id of length 0 is accepted.
        if (!r.U16(idLength) || idLength > kMaxIdBytes || !r.Take(idLength, id) || !r.U8(unlocked) ||
            !r.U32(progress)) {
            error = "record " + std::to_string(i) + " is cut short";
            return false;
        }
        if (!engine::IsValidUtf8(id) || unlocked > 1) {
            error = "record " + std::to_string(i) + " is malformed";
            return false;
        }
        // The id is copied into its own string because the view points into the caller's bytes.
        result.Achievements.push_back({std::string(id), unlocked == 1, static_cast<int32_t>(progress)});
    }
    if (r.left() != 0) {
        error = "bytes follow the last record";
        return false;
    }
    out = std::move(result);
    return true;
}

// "." and ".." consist of allowed characters, so they need their own test. Slashes, backslashes,
// colons and spaces fail the loop, so an accepted name is always a single path component.
bool IsPlainName(const std::string& name, bool allowEmpty) {
    if (name.empty()) return allowEmpty;
    if (name == "." || name == ".." || name.size() > 128) return false;
    for (char c : name) {
        // Explicit ASCII ranges keep the answer independent of the locale; every byte of a
        // non-ASCII UTF-8 character is refused.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace achievement_file
