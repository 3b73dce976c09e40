/*
 * Writes a log line stamped with game time; the colour tags enclose the time as well.
 */
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "run/base/hf_debug.h"

using namespace engine;

void HFDebug::DebugLogTime(const std::string& message, const std::string& color) {
    std::string line = Str(Time::time(), " ", message);
    if (!color.empty()) line = "<color=" + color + ">" + line + "</color>";
    Log::Info(line);
}
