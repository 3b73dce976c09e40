/*
 * Feeds number options to the command line parser at and beyond their limits. Refused values are
 * tried twice, first through Parse for the error text and then through RunApplication for the exit
 * code and what reaches stderr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/command_line.h"

namespace engine {
namespace {

struct OptionCase {
    std::vector<std::string> args;
    // Matched as a substring, so an entry may leave out part of the text.
    const char* message;  // what stderr says after "thundrove: "
};

TEST(CommandLine, NumbersBeyondTheirRangeAreAClearMessageAndExitCodeTwo) {
    // Several values sit just past a limit or would wrap. 4294967296 is 2^32, one above the
    // largest seed. The width 4294968576 is 2^32 + 1280, which would become an ordinary 1280 if
    // cut to 32 bits. 12x starts with digits but is refused as a whole.
    const OptionCase cases[] = {
        {{"--fixed-fps", "99999999999"}, "--fixed-fps: '99999999999' is out of range (1 to 1000)"},
        {{"--fixed-fps", "0"}, "--fixed-fps: '0' is out of range (1 to 1000)"},
        {{"--seed", "4294967296"}, "--seed: '4294967296' is out of range (0 to 4294967295)"},
        {{"--seed", "-1"}, "--seed: '-1' is out of range (0 to 4294967295)"},
        {{"--frames", "99999999999999999999"},
         "--frames: '99999999999999999999' is out of range (0 to 9223372036854775807)"},
        {{"--frames", "12x"}, "--frames: '12x' is not a whole number"},
        {{"--window", "100000x720"},
         "--window: '100000x720' is not a size such as 1280x720 (each side 64 to 16384)"},
        {{"--window", "4294968576x720"}, "is not a size such as 1280x720"},
        {{"--screenshot", "a.png@99999999999999999999"},
         "--screenshot: '99999999999999999999' is out of range"},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        CommandLine cmd;
        std::string error;
        EXPECT_FALSE(cmd.Parse(c.args, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        ::testing::internal::CaptureStderr();
        const int code = RunApplication(c.args);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        // rfind with position 0 can match at the start alone, so the program name and the option
        // must open the output.
        EXPECT_EQ(err.rfind("thundrove: " + c.args[0], 0), 0u) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST(CommandLine, NumbersAtTheEdgesOfTheirRange) {
    CommandLine cmd;
    std::string error;
    // 4294967295 is 2^32 - 1, the largest seed. The window pairs the largest side with the
    // smallest, and 0 is the lowest frame count.
    ASSERT_TRUE(cmd.Parse(
        {"--seed", "4294967295", "--fixed-fps", "1000", "--window", "16384x64", "--frames", "0"}, error))
        << error;
    EXPECT_EQ(cmd.seed, 4294967295u);
    EXPECT_EQ(cmd.fixedFps, 1000);
    EXPECT_EQ(cmd.windowWidth, 16384);
    EXPECT_EQ(cmd.windowHeight, 64);
    EXPECT_EQ(cmd.frames, 0);
}

}  // namespace
}  // namespace engine
