/*
 * Checks the seeded random generator and the device layer: range ends, language codes, the
 * platform, network and language overrides, and the services that open links, share and quit. The
 * device tests work on static state, where an override hides the real answer until it is cleared.
 * A test that sets a platform, an override or a service therefore puts the default back before it
 * ends, and later tests rely on that.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/device/random.h"

using namespace engine;

namespace {

TEST(RandomTest, SameSeedSameSequenceOnEveryPlatform) {
    // PCG32's published first outputs for this seed: the generator must never depend on the library.
    RandomGenerator g(42);
    for (std::uint32_t expected : {2707161783u, 2068313097u, 3122475824u, 2211639955u, 3215226955u})
        EXPECT_EQ(g.NextUInt(), expected);

    // a and b must agree on every draw, so each is drawn exactly once per turn. c has to differ
    // only once in 100 draws, since two seeds can agree on single values out of 1000.
    RandomGenerator a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int va = a.Range(0, 1000);
        EXPECT_EQ(va, b.Range(0, 1000));
        // Once differs is true the || no longer draws from c, which changes nothing because c is
        // not compared again.
        differs = differs || va != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);

    Random::InitState(3);
    float first = Random::value();
    Random::InitState(3);
    EXPECT_EQ(Random::value(), first);
}

TEST(RandomTest, IntegerRangesExcludeTheMaximum) {
    RandomGenerator g(1);
    // Comparing the whole set shows both things at once: -2 can come up and 2 cannot. With 3000
    // draws over four values, missing one by chance is practically impossible.
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        int v = g.Range(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
    for (int i = 0; i < 1000; ++i) {
        int v = g.Range(700, 1400);
        ASSERT_GE(v, 700);
        ASSERT_LT(v, 1400);
    }
    // Empty and reversed integer ranges give back the first argument: Range(5, 3) is 5, not 3.
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 3), 5);
    // The width of this range, 4294967295, does not fit in an int, so it has to be worked out in a
    // wider or unsigned type.
    for (int i = 0; i < 100; ++i) EXPECT_LT(g.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, FloatRangesReachBothEnds) {
    // Seeds whose first draw is the lowest and the highest 24-bit value.
    RandomGenerator low(7926344), high(72881006);
    // Fresh generators are used here because value() draws a number and would move low and high
    // past the first draw that the next two checks need.
    EXPECT_EQ(RandomGenerator(7926344).value(), 0.0f);
    EXPECT_EQ(RandomGenerator(72881006).value(), 1.0f);
    // The ends are compared exactly. Scaling and adding floats can round to a neighbour of 0.7f,
    // and such a result would fail here.
    EXPECT_EQ(low.Range(0.1f, 0.7f), 0.1f);
    EXPECT_EQ(high.Range(0.1f, 0.7f), 0.7f);

    RandomGenerator g(9);
    for (int i = 0; i < 10000; ++i) {
        float v = g.Range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
        float r = g.Range(1.0f, -1.0f);  // reversed bounds still stay inside
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 1.0f);
    }
    for (int i = 0; i < 1000; ++i) {
        Vector3 s = g.insideUnitSphere();
        ASSERT_LE(s.SqrMagnitude(), 1.0f);
        Vector2 c = g.insideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
    }
}

// Clears the named environment variables for one test and restores them in the destructor, so an
// ASSERT that leaves the test early restores them too. Only the name pointers are kept, so the
// names must outlive the guard, as string literals do.
class EnvGuard {
public:
    explicit EnvGuard(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const char* v = std::getenv(n);
            // The value is copied because the pointer from getenv may not survive later changes to
            // the environment. nullopt keeps "not set" apart from "set but empty".
            saved_.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
            unsetenv(n);
        }
    }
    ~EnvGuard() {
        for (auto& [n, v] : saved_) v ? setenv(n, v->c_str(), 1) : unsetenv(n);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(DeviceTest, LanguageFromLocaleCodes) {
    using L = SystemLanguage;
    // Case and the separator do not matter, and an encoding or @ suffix is ignored. A script
    // outranks a region: zh-Hans-HK is simplified although zh_HK is traditional. A language's full
    // name is not a code, so "english" is unknown.
    const std::pair<const char*, L> cases[] = {
        {"zh_CN.UTF-8", L::ChineseSimplified},
        {"zh-Hans", L::ChineseSimplified},
        {"zh_SG", L::ChineseSimplified},
        {"zh-Hans-HK", L::ChineseSimplified},
        {"zh_TW", L::ChineseTraditional},
        {"zh_HK.Big5", L::ChineseTraditional},
        {"zh-Hant", L::ChineseTraditional},
        {"zh", L::Chinese},
        {"C", L::Unknown},
        {"POSIX", L::Unknown},
        {"", L::Unknown},
        {"C.UTF-8", L::Unknown},
        {"en_US.UTF-8", L::English},
        {"de_DE@euro", L::German},
        {"pt_BR", L::Portuguese},
        {"es-419", L::Spanish},
        {"nb_NO", L::Norwegian},
        {"sr_RS@latin", L::SerboCroatian},
        {"tr_TR", L::Turkish},
        {"ko_KR.eucKR", L::Korean},
        {"ja", L::Japanese},
        {"RU_ru", L::Russian},
        {"fr_CA", L::French},
        {"it", L::Italian},
        {"xx_YY", L::Unknown},
        {"english", L::Unknown},
    };
    for (auto [code, language] : cases)
        EXPECT_EQ(Device::LanguageFromCode(code), language)
            << "\"" << code << "\" gave " << Device::LanguageName(Device::LanguageFromCode(code));
}

TEST(DeviceTest, LanguageFromTheEnvironmentAndTheOverride) {
    EnvGuard guard({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"});
    EXPECT_EQ(Device::LanguageFromEnvironment(), SystemLanguage::Unknown);
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Device::LanguageFromEnvironment(), SystemLanguage::Japanese);
    // LANG still says Japanese here, so this shows that LC_MESSAGES outranks it.
    setenv("LC_MESSAGES", "it_IT", 1);
    EXPECT_EQ(Device::LanguageFromEnvironment(), SystemLanguage::Italian);
    setenv("LC_ALL", "", 1);  // set but empty: skipped
    EXPECT_EQ(Device::LanguageFromEnvironment(), SystemLanguage::Italian);
    // Unlike an empty value, "C" ends the search: the answer is Unknown although LC_MESSAGES still
    // says Italian.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(Device::LanguageFromEnvironment(), SystemLanguage::Unknown);
    // LANGUAGE is a list split at colons. Its empty first entry is skipped and pl, the next one,
    // wins, even with LC_ALL still set to "C".
    setenv("LANGUAGE", ":pl:de", 1);
    EXPECT_EQ(Device::LanguageFromEnvironment(), SystemLanguage::Polish);
    setenv("LANGUAGE", "zh_TW:en", 1);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::ChineseTraditional);

    Log::SetConsole(false);
    // An override can be a language name or a locale code, as "es" shows below.
    EXPECT_TRUE(Device::SetLanguageOverride("German"));
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::German);
    EXPECT_TRUE(Device::SetLanguageOverride("es"));
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Spanish);
    // A rejected override returns false and leaves the earlier one, Spanish, in force.
    EXPECT_FALSE(Device::SetLanguageOverride("klingon"));
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Spanish);
    // The empty string removes the override, so the answer comes from LANGUAGE again.
    EXPECT_TRUE(Device::SetLanguageOverride(""));
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::ChineseTraditional);
    Log::SetConsole(true);
}

TEST(DeviceTest, PlatformAndReachabilityCanBeSet) {
    EXPECT_EQ(Device::platform(), RuntimePlatform::LinuxPlayer);
    Device::SetPlatform(RuntimePlatform::Android);
    EXPECT_EQ(Device::platform(), RuntimePlatform::Android);
    Device::SetPlatform(RuntimePlatform::LinuxPlayer);

    Device::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
    Device::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    Device::SetReachabilityOverride(std::nullopt);
    NetworkReachability real = Device::internetReachability();  // whatever this machine has; never carrier
    EXPECT_NE(real, NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST(DeviceTest, DesktopOpensOnlyWebLinksAndPassesThemAsOneArgument) {
    for (auto [url, ok] : {std::pair{"https://example.org/privacy", true},
                           {"HTTP://example.org", true},
                           {"mailto:help@example.org", true},
                           {"market://details?id=com.x", false},
                           {"file:///etc/passwd", false},
                           {"-h", false},
                           {"javascript:alert(1)", false},
                           {"https://example.org/\nx", false}})
        EXPECT_EQ(DesktopServices::IsOpenableUrl(url), ok) << url;

    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tb-device-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string opener = dir + "/opener.sh";
    const std::string out = dir + "/args.txt";
    // The script writes its argument count and first argument to a temporary file and then renames
    // it, so the polling loop below finds either no file or a complete one.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << ".tmp' && mv '" << out
                          << ".tmp' '" << out << "'\n";
    chmod(opener.c_str(), 0755);

    Log::SetConsole(false);
    DesktopServices services(opener);
    // If a shell read this link, the space would split it and the $(touch ...) part would create
    // the file "pwned".
    const std::string url = "https://example.org/a b;$(touch " + dir + "/pwned)'\"&x=1";
    services.OpenURL(url);
    services.OpenURL("market://details?id=com.x");  // dropped, nothing run
    std::string text;
    // The opener may still be running when OpenURL returns, so this polls for up to 200 × 10 ms =
    // 2 s.
    for (int i = 0; i < 200 && text.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    EXPECT_EQ(text, "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/pwned"));

    EXPECT_FALSE(services.QuitRequested());
    services.Share("/tmp/shot.png", "subject", "text");
    services.Quit();
    EXPECT_TRUE(services.QuitRequested());
    Log::SetConsole(true);
    std::filesystem::remove_all(dir);
}

TEST(DeviceTest, RecordingServicesRecordEveryCall) {
    auto recording = std::make_shared<RecordingServices>();
    Device::SetServices(recording);
    // The recorder does no filtering: it keeps this market link, which DesktopServices drops.
    Device::Services().OpenURL("market://details?id=com.x");
    Device::Services().Share("shot.png", "subject", "text");
    Device::Services().Quit();
    using Call = RecordingServices::Call;
    EXPECT_EQ(recording->calls, (std::vector<Call>{{"OpenURL", {"market://details?id=com.x"}},
                                                   {"Share", {"shot.png", "subject", "text"}},
                                                   {"Quit", {}}}));
    EXPECT_TRUE(Device::Services().QuitRequested());
    // Without this the recorded Quit would still be seen by later tests.
    Device::SetServices(nullptr);
    EXPECT_FALSE(Device::Services().QuitRequested());
}

}  // namespace
