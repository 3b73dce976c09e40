#pragma once
// The command line of the thundrove executable.

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
    static constexpr long long kMaxFixedFps = 1000;
    static constexpr long long kMaxWindowSide = 16384;

    bool help = false;
    bool headless = false;
    int fixedFps = 60;
    // --fixed-fps was given: a window run then steps that frame time too, as fast as it can.
    bool fixedFpsGiven = false;
    long long frames = -1;  // -1: until quit
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string scene;
    std::string logLevel;
    std::string inputScript;
    std::string language;
    int windowWidth = 0;
    int windowHeight = 0;
    bool portrait = false;
    bool fullscreen = false;
    bool noAudio = false;
    std::string screenshotFile;
    long long screenshotFrame = -1;
    bool printFps = false;
    bool autopilot = false;
    std::string level;  // a level number or "Endless"; empty: the stored level

    // Parses argv; on a bad flag returns false with the message in error.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace engine
