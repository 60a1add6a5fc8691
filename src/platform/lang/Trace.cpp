/*
 * Prints a trace line with the file's base name, its line and the message, then flushes.
 */
#include "platform/lang/Trace.h"

#include <cstdio>
#include <cstring>

void Trace::print(const char* file, int line, const std::string& message) {
    // Only '/' is looked for; a path with other separators is printed whole.
    const char* slash = std::strrchr(file, '/');
    std::printf("%s:%d: %s\n", slash ? slash + 1 : file, line, message.c_str());
    // Flushed at once, so a line shows even if the process stops right after.
    std::fflush(stdout);
}
