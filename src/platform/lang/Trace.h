#pragma once
#include <string>

// Debug lines on standard output: "File.cpp:42: message".
class Trace {
public:
    static void print(const char* file, int line, const std::string& message);
};

#define trace(message) Trace::print(__FILE__, __LINE__, (message))
