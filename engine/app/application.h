#pragma once
#include <string>
#include <vector>

namespace engine {
// Runs the game with the given command line (without the program name); returns the exit code:
// 0 done, 1 a start-up failure, 2 a bad command line or input script.
int RunApplication(const std::vector<std::string>& args);
}  // namespace engine
