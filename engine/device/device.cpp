/*
 * Works out the device's language, platform and network state, and hands links to an outside
 * program. The setters and getters of Device meet in one process-wide state behind a mutex: an
 * override stored there wins, otherwise the language is read from the environment and the network
 * from the interface list on each call, with nothing cached. Locale codes and language names both
 * end in the same enum, through two tables that must stay in step with it. OpenURL vets a link
 * first, then runs the opener in a detached process, so the game does not wait for it.
 */
#include "engine/device/device.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/core/log.h"

namespace engine {
namespace {

// Codes are stored in lower case because LanguageFromCode lowers its input and compares for
// equality. Several codes may lead to one language, such as "iw" and "he" to Hebrew. The
// simplified and traditional forms of Chinese have no entry, as they depend on script or
// territory, not on the language code.
struct LanguageEntry {
    const char* code;
    SystemLanguage language;
};

// ISO 639-1 codes (and a few old or alternative ones) to languages.
constexpr LanguageEntry kLanguages[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},
};

// Indexed by the enum's value, so the order must match SystemLanguage exactly. A new language has
// to be inserted at the same position in both.
constexpr const char* kLanguageNames[] = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Hindi",
    "Unknown",
};
// Checks the count only, and relies on Unknown staying the last enumerator. Two swapped names
// would still compile.
static_assert(sizeof kLanguageNames / sizeof kLanguageNames[0] ==
              static_cast<size_t>(SystemLanguage::Unknown) + 1);

// Touches ASCII letters only and ignores the C locale, so codes compare the same on every device;
// other bytes pass through.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The mutex guards all the other fields. It is not recursive, so code holding it must not call a
// Device method that locks it again.
struct DeviceState {
    std::mutex mutex;
    std::optional<SystemLanguage> languageOverride;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::optional<NetworkReachability> reachabilityOverride;
    std::shared_ptr<DeviceServices> services = std::make_shared<DesktopServices>();
};

// Built on first use, which makes it usable from other static initialisers; the language makes
// that first construction thread-safe.
DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace

// An out-of-range value, negative ones included once cast to size_t, gives "Unknown" instead of
// reading past the table.
const char* Device::LanguageName(SystemLanguage language) {
    auto i = static_cast<size_t>(language);
    return i < sizeof kLanguageNames / sizeof kLanguageNames[0] ? kLanguageNames[i] : "Unknown";
}

SystemLanguage Device::LanguageFromCode(std::string_view code) {
    // language[_territory][.codeset][@modifier], or a tag such as zh-Hant-TW.
    std::string text = Lower(code);
    // With neither mark present, find_first_of gives npos and the whole text is kept.
    // "pt_BR.UTF-8" becomes "pt_br", then "pt-br", then the parts "pt" and "br", and ends as
    // Portuguese.
    text = text.substr(0, text.find_first_of(".@"));
    // Tested after the codeset is cut, so "C.UTF-8" counts as "c" too.
    if (text.empty() || text == "c" || text == "posix") return SystemLanguage::Unknown;
    for (char& c : text)
        if (c == '_') c = '-';
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t dash = text.find('-', start);
        // For the last part dash is npos; the length is then huge and substr clamps it to the end.
        // The loop pushes at least one part, so parts[0] exists.
        parts.push_back(text.substr(start, dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    const std::string& lang = parts[0];
    if (lang == "zh") {
        // The script says it best; otherwise the territory.
        for (size_t i = 1; i < parts.size(); ++i) {
            if (parts[i] == "hans") return SystemLanguage::ChineseSimplified;
            if (parts[i] == "hant") return SystemLanguage::ChineseTraditional;
        }
        for (size_t i = 1; i < parts.size(); ++i) {
            if (parts[i] == "cn" || parts[i] == "sg" || parts[i] == "my")
                return SystemLanguage::ChineseSimplified;
            if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo")
                return SystemLanguage::ChineseTraditional;
        }
        return SystemLanguage::Chinese;
    }
    for (const auto& entry : kLanguages)
        if (lang == entry.code) return entry.language;
    return SystemLanguage::Unknown;
}

// The first variable that is set and not empty decides even if it names no language: LANG is not
// consulted when LC_ALL is "C", and the result is Unknown.
SystemLanguage Device::LanguageFromEnvironment() {
    if (const char* language = std::getenv("LANGUAGE"); language && language[0]) {
        std::string_view list(language);
        // The first non-empty entry of the colon-separated list.
        for (size_t start = 0; start <= list.size();) {
            size_t colon = list.find(':', start);
            std::string_view entry =
                list.substr(start, colon == std::string_view::npos ? list.npos : colon - start);
            if (!entry.empty()) return LanguageFromCode(entry);
            if (colon == std::string_view::npos) break;
            start = colon + 1;
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && value[0]) return LanguageFromCode(value);
    }
    return SystemLanguage::Unknown;
}

SystemLanguage Device::systemLanguage() {
    {
        // The lock covers only the look at the override and is released before the environment is
        // read.
        std::lock_guard lock(State().mutex);
        if (State().languageOverride) return *State().languageOverride;
    }
    return LanguageFromEnvironment();
}

bool Device::SetLanguageOverride(std::string_view code) {
    std::optional<SystemLanguage> language;
    // An empty code leaves the optional empty, and storing that below clears the override.
    if (!code.empty()) {
        std::string lower = Lower(code);
        // Names are tried before codes, ignoring case. "Unknown" is a name as well, so it can be
        // forced as an override, whereas a code that resolves to Unknown is refused.
        for (size_t i = 0; i <= static_cast<size_t>(SystemLanguage::Unknown); ++i)
            if (lower == Lower(kLanguageNames[i])) language = static_cast<SystemLanguage>(i);
        if (!language) {
            SystemLanguage fromCode = LanguageFromCode(code);
            if (fromCode == SystemLanguage::Unknown) {
                Log::Warning(Str("Device: \"", code, "\" names no language"));
                return false;
            }
            language = fromCode;
        }
    }
    std::lock_guard lock(State().mutex);
    State().languageOverride = language;
    return true;
}

RuntimePlatform Device::platform() {
    std::lock_guard lock(State().mutex);
    return State().platform;
}

void Device::SetPlatform(RuntimePlatform platform) {
    std::lock_guard lock(State().mutex);
    State().platform = platform;
}

NetworkReachability Device::internetReachability() {
    {
        std::lock_guard lock(State().mutex);
        if (State().reachabilityOverride) return *State().reachabilityOverride;
    }
    ifaddrs* list = nullptr;
    // If the interfaces cannot be listed, the answer is the same as having no network.
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // getifaddrs may return entries without an address, so the pointer is tested before
        // sa_family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
            !(a->ifa_flags & IFF_RUNNING))
            continue;
        int family = a->ifa_addr->sa_family;
        // Only IPv4 and IPv6 addresses count; an interface listed just with its link-layer address
        // does not. This shows that an interface is up, not that the internet answers.
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Device::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    std::lock_guard lock(State().mutex);
    State().reachabilityOverride = reachability;
}

DeviceServices& Device::Services() {
    std::lock_guard lock(State().mutex);
    return *State().services;
}

void Device::SetServices(std::shared_ptr<DeviceServices> services) {
    std::lock_guard lock(State().mutex);
    // Null installs a new DesktopServices, so a quit flag raised on an earlier one is not carried
    // over.
    State().services = services ? std::move(services) : std::make_shared<DesktopServices>();
}

bool DesktopServices::IsOpenableUrl(std::string_view url) {
    std::string lower = Lower(url.substr(0, 8));
    bool scheme =
        lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
    if (!scheme) return false;
    // The unsigned type matters: with a signed char, UTF-8 bytes would be negative and be refused
    // as control characters.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

void DesktopServices::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Info(Str("Device: not opening \"", url, "\" on this platform"));
        return;
    }
    Log::Info(Str("Device: opening ", url));
    // Everything the child needs is prepared before fork. The link is one argument; no shell.
    std::vector<char*> argv = {opener_.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = fork();
    if (child < 0) {
        Log::Error(Str("Device: cannot start ", opener_, ": ", std::strerror(errno)));
        return;
    }
    if (child == 0) {
        // A grandchild runs the opener, so nothing is left for us to reap.
        setsid();
        // The middle process exits at once and the opener is adopted by another process, which
        // reaps it in our place.
        if (fork() == 0) {
            int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, 0);
                dup2(null, 1);
                dup2(null, 2);
            }
            execvp(argv[0], argv.data());
            // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers
            // copied from the game, which must not run twice.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // Waits just for the short-lived middle process; a signal that interrupts the wait starts it
    // again.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

void DesktopServices::Share(const std::string& imagePath, const std::string& subject,
                            const std::string& text) {
    Log::Info(Str("Device: share \"", subject, "\" (", imagePath, "): no share sheet on this platform"));
}

}  // namespace engine
