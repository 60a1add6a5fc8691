#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

// A path in the temporary folder that no other test process uses at the same time (tests run
// side by side, and several builds may run them at once). The name keeps its extension.
inline std::filesystem::path scratchPath(const std::string& name) {
    const std::filesystem::path given(name);
    return std::filesystem::temp_directory_path() /
           (given.stem().string() + "-" + std::to_string(::getpid()) + given.extension().string());
}
