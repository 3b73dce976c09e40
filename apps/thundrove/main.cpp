// thundrove: the game. `thundrove --help` lists the options.
#include <string>
#include <vector>

#include "engine/app/application.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return engine::RunApplication(args);
}
