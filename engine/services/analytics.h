#pragma once
// The two analytics channels the game reports to, as local stand-ins that keep every event:
// the engine's own analytics service (custom events with integer, boolean and text values) and
// the mobile analytics SDK (events with an ordered list of 64-bit integer or text parameters,
// plus its collection and session settings).
//
// Both channels append to one AnalyticsLog: an in-memory journal, and, once a file is set (the
// application sets "<data folder>/analytics.jsonl"), one JSON line per event:
//   {"channel":"sdk","name":"level_start","parameters":[{"name":"level","type":"int","value":3}]}
// Types are "int", "bool" and "text". Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<int64_t, bool, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;

    AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
    AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, bool v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
};

enum class AnalyticsChannel { Engine, Sdk };

struct AnalyticsEvent {
    AnalyticsChannel channel = AnalyticsChannel::Engine;
    std::string name;
    std::vector<AnalyticsParameter> parameters;

    // The parameter of that name, or null.
    const AnalyticsValue* Find(const std::string& parameterName) const;
};

class AnalyticsLog {
public:
    // The journal keeps at most this many events (the older half goes first).
    static constexpr size_t kJournalLimit = 4096;
    // Every event of both channels since the last Clear, in order.
    static const std::vector<AnalyticsEvent>& events();
    static void Clear();
    // Appends each later event as a JSON line to `path` (created when missing); "" stops that.
    // A file that cannot be opened is logged once and the events stay in memory only.
    static void SetFile(const std::string& path);
    static std::string JsonLine(const AnalyticsEvent& event);

    static void Append(AnalyticsEvent event);
};

// The engine's analytics service.
class EngineAnalytics {
public:
    // Sent at once; the answer is not reported. Texts, integers and booleans.
    static void CustomEvent(const std::string& name, std::vector<AnalyticsParameter> parameters);
};

// The mobile analytics SDK. Events carry integers and texts only: a boolean parameter is sent as
// the integer 1 or 0. While collection is off, events are dropped.
class AnalyticsSdk {
public:
    // The SDK's predefined names.
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kEventLevelEnd = "level_end";
    static constexpr const char* kEventLevelUp = "level_up";
    static constexpr const char* kEventPostScore = "post_score";
    static constexpr const char* kEventShare = "share";
    static constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kParameterScore = "score";
    static constexpr const char* kParameterPrice = "price";
    static constexpr const char* kParameterCharacter = "character";
    static constexpr const char* kParameterLocation = "location";
    static constexpr const char* kParameterValue = "value";
    static constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

    struct Settings {
        bool collectionEnabled = false;
        std::vector<std::pair<std::string, std::string>> userProperties;  // in the order set
        int64_t minimumSessionMs = -1;                                    // -1: never set
        int64_t sessionTimeoutMs = -1;
        std::vector<std::string> calls;  // "collection", "userProperty", "minimumSession", "sessionTimeout"
    };

    static AnalyticsSdk& Instance();

    void SetAnalyticsCollectionEnabled(bool enabled);
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetMinimumSessionDuration(int64_t milliseconds);
    void SetSessionTimeoutDuration(int64_t milliseconds);
    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters);

    const Settings& settings() const { return settings_; }
    // Back to an SDK that was never set up (collection off); the log is not cleared.
    void Reset() { settings_ = Settings{}; }

private:
    Settings settings_;
};

}  // namespace engine
