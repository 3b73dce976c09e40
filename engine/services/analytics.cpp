/*
 * Keeps one process-wide journal of analytics events and, once a path is set, mirrors each
 * appended event to a file as a JSON line. Both channels build an event and hand it to the same
 * append step, which writes the line first and then stores the event. The SDK channel drops or
 * converts data before that step, while the engine channel passes its parameters through
 * unchanged. Journal, path and failure flag share one static state without a lock, so callers must
 * stay on one thread.
 */
#include "engine/services/analytics.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

namespace {

struct LogState {
    std::vector<AnalyticsEvent> events;
    std::string path;
    bool failed = false;  // the file could not be opened; said once
};

LogState& State() {
    static LogState state;
    return state;
}

void AppendLine(LogState& s, const std::string& line) {
    if (s.path.empty() || s.failed) return;
    // Opening and closing per event hands each line to the system before the next event. Append
    // mode keeps lines already in the file, and binary mode keeps the newline a single byte on
    // Windows.
    std::FILE* f = std::fopen(s.path.c_str(), "ab");
    if (!f) {
        s.failed = true;
        Log::Warning("analytics: the event file could not be opened; events stay in memory");
        return;
    }
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    std::fclose(f);
}

}  // namespace

// If a name occurs twice, the first one wins. The pointer aims into this event, so it must not
// outlive the event or a change to its parameters.
const AnalyticsValue* AnalyticsEvent::Find(const std::string& parameterName) const {
    for (const auto& p : parameters)
        if (p.name == parameterName) return &p.value;
    return nullptr;
}

const std::vector<AnalyticsEvent>& AnalyticsLog::events() {
    return State().events;
}

void AnalyticsLog::Clear() {
    State().events.clear();
}

void AnalyticsLog::SetFile(const std::string& path) {
    State().path = path;
    // Gives the new path a fresh attempt, and a fresh warning should that fail too.
    State().failed = false;
}

// The ordered JSON type keeps keys in the order they are added here. The dump uses no indentation
// and escapes newlines inside texts, so an event stays on one physical line.
std::string AnalyticsLog::JsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json line;
    line["channel"] = event.channel == AnalyticsChannel::Sdk ? "sdk" : "engine";
    line["name"] = event.name;
    auto params = nlohmann::ordered_json::array();
    for (const auto& p : event.parameters) {
        nlohmann::ordered_json item;
        item["name"] = p.name;
        if (const auto* i = std::get_if<int64_t>(&p.value)) {
            item["type"] = "int";
            item["value"] = *i;
        } else if (const auto* b = std::get_if<bool>(&p.value)) {
            item["type"] = "bool";
            item["value"] = *b;
        } else {
            item["type"] = "text";
            item["value"] = std::get<std::string>(p.value);
        }
        params.push_back(std::move(item));
    }
    line["parameters"] = std::move(params);
    // Invalid UTF-8 in a text is replaced rather than failing the line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsLog::Append(AnalyticsEvent event) {
    LogState& s = State();
    // Must come before the move into the journal below, which empties the event.
    AppendLine(s, JsonLine(event));
    // A long session must not grow the journal without end: the file keeps everything.
    if (s.events.size() >= kJournalLimit)
        s.events.erase(s.events.begin(), s.events.begin() + static_cast<std::ptrdiff_t>(kJournalLimit / 2));
    // With 4096 events held, the erase above removes the oldest 2048 and this push makes 2049.
    // Dropping half at a time spares a shift of the whole vector on each append.
    s.events.push_back(std::move(event));
}

void EngineAnalytics::CustomEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    AnalyticsLog::Append(AnalyticsEvent{AnalyticsChannel::Engine, name, std::move(parameters)});
}

AnalyticsSdk& AnalyticsSdk::Instance() {
    static AnalyticsSdk sdk;
    return sdk;
}

void AnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    settings_.collectionEnabled = enabled;
    settings_.calls.push_back("collection");
}

void AnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    settings_.userProperties.emplace_back(name, value);
    settings_.calls.push_back("userProperty");
}

void AnalyticsSdk::SetMinimumSessionDuration(int64_t milliseconds) {
    settings_.minimumSessionMs = milliseconds;
    settings_.calls.push_back("minimumSession");
}

void AnalyticsSdk::SetSessionTimeoutDuration(int64_t milliseconds) {
    settings_.sessionTimeoutMs = milliseconds;
    settings_.calls.push_back("sessionTimeout");
}

void AnalyticsSdk::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    if (!settings_.collectionEnabled) return;
    // Converting before the append means journal and file agree: true is stored as 1 and written
    // with type "int".
    for (auto& p : parameters)
        if (const auto* b = std::get_if<bool>(&p.value)) p.value = int64_t{*b ? 1 : 0};
    AnalyticsLog::Append(AnalyticsEvent{AnalyticsChannel::Sdk, name, std::move(parameters)});
}

}  // namespace engine
