#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/app/WindowConfig.h"

// The start-up configuration handed to Application::create.
struct AppConfig {
    std::string name;
    std::string file;
    std::string packageName;
    std::string version;
    std::string build;
    std::string company;
    int fps = 60;
    std::string orientation;
    std::vector<WindowConfig> windows;
    // The folder asset paths are relative to; unset means beside the program.
    std::optional<std::string> rootPath;
};
