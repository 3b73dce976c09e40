#pragma once
// What the game asks of the device: its language, its platform, whether a network is there, and
// the services that leave the game (open a link, share, quit).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Leaves the game: links, the share sheet, quitting.
class DeviceServices {
public:
    virtual ~DeviceServices() = default;
    virtual void OpenURL(const std::string& url) = 0;
    virtual void Share(const std::string& imagePath, const std::string& subject, const std::string& text) = 0;
    // Asks the app to quit at the end of the frame.
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
};

// The desktop: links open through xdg-open, sharing is only logged, Quit raises a flag.
class DesktopServices : public DeviceServices {
public:
    // `opener` is the program run with the link as its one argument.
    explicit DesktopServices(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
    // Only http, https and mailto links are handed on; anything else is logged and dropped.
    void OpenURL(const std::string& url) override;
    void Share(const std::string& imagePath, const std::string& subject, const std::string& text) override;
    void Quit() override { quitRequested_ = true; }
    bool QuitRequested() const override { return quitRequested_; }

    static bool IsOpenableUrl(std::string_view url);

private:
    std::string opener_;
    bool quitRequested_ = false;
};

// Records every call, does nothing else.
class RecordingServices : public DeviceServices {
public:
    struct Call {
        std::string kind;  // "OpenURL", "Share", "Quit"
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };
    void OpenURL(const std::string& url) override { calls.push_back({"OpenURL", {url}}); }
    void Share(const std::string& imagePath, const std::string& subject, const std::string& text) override {
        calls.push_back({"Share", {imagePath, subject, text}});
    }
    void Quit() override {
        calls.push_back({"Quit", {}});
        quitRequested = true;
    }
    bool QuitRequested() const override { return quitRequested; }

    std::vector<Call> calls;
    bool quitRequested = false;
};

class Device {
public:
    // The override (setting or --language), else the environment.
    static SystemLanguage systemLanguage();
    // A locale or language code ("de", "pt_BR", "zh-Hant") or a language name ("German"). Returns
    // false, changing nothing, when it names no language; an empty text clears the override.
    static bool SetLanguageOverride(std::string_view code);
    // "zh_CN.UTF-8", "zh-Hant", "de", "C", ... Unknown when it names no language.
    static SystemLanguage LanguageFromCode(std::string_view code);
    // LANGUAGE (its first entry), then LC_ALL, LC_MESSAGES, LANG: the first that is set decides.
    static SystemLanguage LanguageFromEnvironment();
    static const char* LanguageName(SystemLanguage language);

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);

    // Local area when a network interface other than loopback is up; a test override wins.
    static NetworkReachability internetReachability();
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);

    // Desktop services until set; null restores them.
    static DeviceServices& Services();
    static void SetServices(std::shared_ptr<DeviceServices> services);
};

}  // namespace engine
