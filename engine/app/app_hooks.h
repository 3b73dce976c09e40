#pragma once
// Hooks through which a linked-in tool joins the application's run without the engine knowing
// it: before the first scene loads (to set up preferences from the command line), after it has
// loaded, and at the end of a headless run (to add to the summary line).

#include <functional>
#include <string>

namespace engine {

class World;
struct CommandLine;

struct AppHook {
    std::function<void(const CommandLine&)> beforeFirstScene;
    std::function<void(World&, const CommandLine&)> afterFirstScene;
    // Words appended to the headless summary line ("key=value ..."); empty adds nothing.
    std::function<std::string()> summary;
};

// Called from static initialisers of the tool's library; hooks run in registration order.
void RegisterAppHook(AppHook hook);
void ForEachAppHook(const std::function<void(const AppHook&)>& visit);

}  // namespace engine
