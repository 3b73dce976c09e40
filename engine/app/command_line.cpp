/*
 * Reads the arguments from left to right in a single pass and stores them in the CommandLine's
 * fields. Parsing stops at the first bad argument with a message in error, and fields set by then
 * keep their values. An option given twice keeps its last value. Numbers go through ToInt, which
 * separates malformed text from values out of range; paths, scene names and language codes are
 * stored as they come, to be judged by whoever uses them.
 */
#include "engine/app/command_line.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace engine {

// This text is independent of the chain of comparisons in Parse, so a new option has to be added
// in both places.
const char* CommandLine::Usage() {
    return "usage: thundrove [options]\n"
           "  --help                 show this text\n"
           "  --headless             no window, no audio device; fixed frame time, as fast as possible\n"
           "  --fixed-fps N          frames per second of game time (default 60 headless); in a window it\n"
           "                         makes the frame time fixed and unpaced (scripted screenshots)\n"
           "  --frames N             stop after N frames\n"
           "  --seed N               seed of the random numbers\n"
           "  --data-dir DIR         where preferences and the cache live\n"
           "  --scene NAME           the scene to start with\n"
           "  --language CODE        the device language (en, es, ko, de, pt, it, ru, tr, zh-Hant, zh-Hans, "
           "ja ...)\n"
           "  --log-level LEVEL      debug, info, warning, error or none\n"
           "  --input-script FILE    play timed input events from FILE\n"
           "  --window WxH           window size (default 1280x720)\n"
           "  --portrait             a phone-shaped portrait window\n"
           "  --fullscreen           start in full screen\n"
           "  --no-audio             run silent\n"
           "  --screenshot FILE[@N]  write a PNG of frame N (default: the last frame)\n"
           "  --print-fps            print the frame rate once a second\n"
           "  --autopilot            let the built-in autopilot play (jumps over gaps, starts runs)\n"
           "  --level N|Endless      start the game at level N (or the endless level) as if stored\n";
}

// A whole number within [min, max]; otherwise false with the reason.
static bool ToInt(const std::string& s, long long min, long long max, long long& out, std::string& why) {
    long long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end pointer catches trailing text, as in "12x". The error code catches an empty string,
    // where the pointer is already at the end. An overflowing number is let through to get the
    // range message instead.
    if (r.ptr != s.data() + s.size() || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) {
        why = "'" + s + "' is not a whole number";
        return false;
    }
    // On overflow from_chars leaves v at 0, which may lie within the range. Without the test of
    // the error code, --frames 99999999999999999999 would be accepted as 0.
    if (r.ec == std::errc::result_out_of_range || v < min || v > max) {
        why = "'" + s + "' is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
        return false;
    }
    out = v;
    return true;
}

bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    constexpr long long kNoLimit = std::numeric_limits<long long>::max();
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound to the option itself, so messages built after value() has moved i on still name
        // the option and not its value.
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Advancing i makes the loop skip the value. The next argument is taken whatever it
            // looks like, so --frames -1 reaches the range check rather than being read as an
            // option.
            out = args[++i];
            return true;
        };
        // Returns false with error already set, whether the value is absent, malformed or out of
        // range, so callers can return at once. In those cases out is unchanged.
        auto number = [&](long long& out, long long min, long long max) {
            std::string v, why;
            if (!value(v)) return false;
            if (!ToInt(v, min, max, out, why)) {
                error = a + ": " + why;
                return false;
            }
            return true;
        };
        long long n = 0;
        if (a == "--help" || a == "-h")
            help = true;
        else if (a == "--headless")
            headless = true;
        else if (a == "--fixed-fps") {
            // The lower limit of 1 matters: HeadlessBackend divides by this number.
            if (!number(n, 1, kMaxFixedFps)) return false;
            fixedFps = static_cast<int>(n);
            // Needed because fixedFps is 60 by default, which can't be told from an explicit
            // --fixed-fps 60.
            fixedFpsGiven = true;
        } else if (a == "--frames") {
            // 0 is a valid count; -1 can't be entered and stays reserved for running until quit.
            if (!number(n, 0, kNoLimit)) return false;
            frames = n;
        } else if (a == "--seed") {
            // The upper limit is that of 32 bits, so the cast to unsigned below loses nothing.
            if (!number(n, 0, std::numeric_limits<uint32_t>::max())) return false;
            seed = static_cast<unsigned>(n);
        } else if (a == "--data-dir") {
            if (!value(dataDir)) return false;
        } else if (a == "--scene") {
            if (!value(scene)) return false;
        } else if (a == "--language") {
            if (!value(language)) return false;
        } else if (a == "--log-level") {
            if (!value(logLevel)) return false;
            // The comparison is exact, so "Debug" is refused.
            if (logLevel != "debug" && logLevel != "info" && logLevel != "warning" && logLevel != "error" &&
                logLevel != "none") {
                error = "--log-level: '" + logLevel + "' is not one of debug, info, warning, error, none";
                return false;
            }
        } else if (a == "--input-script") {
            if (!value(inputScript)) return false;
        } else if (a == "--window") {
            std::string v;
            if (!value(v)) return false;
            // Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails
            // because "720x2" isn't a number.
            size_t x = v.find('x');
            long long w = 0, h = 0;
            std::string why;
            if (x == std::string::npos || !ToInt(v.substr(0, x), 64, kMaxWindowSide, w, why) ||
                !ToInt(v.substr(x + 1), 64, kMaxWindowSide, h, why)) {
                // Replaces the reason from ToInt, since one message covers a missing 'x' and a bad
                // side alike.
                error = "--window: '" + v + "' is not a size such as 1280x720 (each side 64 to " +
                        std::to_string(kMaxWindowSide) + ")";
                return false;
            }
            // Assigned after both sides have passed, so a bad height doesn't leave a new width
            // behind.
            windowWidth = static_cast<int>(w);
            windowHeight = static_cast<int>(h);
        } else if (a == "--portrait")
            portrait = true;
        else if (a == "--fullscreen")
            fullscreen = true;
        else if (a == "--no-audio")
            noAudio = true;
        else if (a == "--print-fps")
            printFps = true;
        else if (a == "--autopilot")
            autopilot = true;
        else if (a == "--level") {
            if (!value(level)) return false;
            std::string why;
            // The number is checked and then dropped; level keeps the text as typed, so "007"
            // passes and stays "007".
            if (level != "Endless" && !ToInt(level, 1, 1000000, n, why)) {
                error = "--level: '" + level + "' is neither a level number from 1 to 1000000 nor Endless";
                return false;
            }
        } else if (a == "--screenshot") {
            std::string v;
            if (!value(v)) return false;
            size_t at = v.rfind('@');
            if (at != std::string::npos) {
                std::string why;
                if (!ToInt(v.substr(at + 1), 0, kNoLimit, screenshotFrame, why)) {
                    error = "--screenshot: " + why + ": not a frame number";
                    return false;
                }
                v = v.substr(0, at);
            }
            // Tested after the suffix is cut off, so that "@5", a frame without a file, is caught
            // as well.
            if (v.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            screenshotFile = v;
        } else {
            // Stray words without dashes end up here too, as there are no positional arguments.
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    return true;
}

}  // namespace engine
