#pragma once
// A temporary folder of this test process: other checkouts run the same tests at the same time.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace samples_test {

inline std::filesystem::path TempFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("tb_" + name + "_" + std::to_string(::getpid()));
}

}  // namespace samples_test
