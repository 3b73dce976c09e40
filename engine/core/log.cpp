/*
 * Prints log lines to stderr and hands each entry to the registered sinks. The settings and the
 * sink list live in one shared state behind one mutex, so any thread may log or reconfigure. Write
 * holds that mutex only while printing and copying the sinks, then calls them unlocked.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    bool console = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// Built on first use, so logging works even from another file's static initialiser.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        default:
            return "";
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::vector<Sink> sinks;
    {
        // Printing under the lock keeps lines from different threads whole. The precision in %.*s
        // is needed because a string_view need not end in a null.
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.console && level >= s.level) {
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                         message.data());
        }
        // Sinks run from this copy after the lock is released, since a sink that logs would
        // otherwise deadlock on the non-recursive mutex. A sink removed meanwhile by another
        // thread can still get this one entry.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    LogEntry entry{level, std::string(message)};
    for (auto& sink : sinks) sink(entry);
}

void Log::SetLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().level = level;
}

LogLevel Log::Level() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().level;
}

// Matches exact lower-case names; on false, out keeps its old value.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    if (text == "debug")
        out = LogLevel::Debug;
    else if (text == "info")
        out = LogLevel::Info;
    else if (text == "warning")
        out = LogLevel::Warning;
    else if (text == "error")
        out = LogLevel::Error;
    else if (text == "none")
        out = LogLevel::None;
    else
        return false;
    return true;
}

int Log::AddSink(Sink sink) {
    std::lock_guard<std::mutex> lock(State().mutex);
    // Ids only count up, so a removed sink's id is not handed out again.
    int id = State().nextId++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard<std::mutex> lock(State().mutex);
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->first == id) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetConsole(bool on) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().console = on;
}

}  // namespace engine
