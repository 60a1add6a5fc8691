#pragma once
#include <string>

// The last word of a failed start: a message box titled "Error" and the same text on stderr.
class ErrorBox {
public:
    static void show(const std::string& message);
};
