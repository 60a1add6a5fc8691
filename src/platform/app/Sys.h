#pragma once
#include <string>

class Sys {
public:
    // The running program's directory, absolute, ending with '/', whatever the current directory.
    static std::string programDirectory();
};
