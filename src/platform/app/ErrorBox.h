#pragma once
#include <string>

// The last word of a failed start: the message on stderr, then a message box titled "Error".
// Nobody may be there to answer the box: without a display it gives up at once, and a
// termination request (SIGTERM, SIGINT) while it is open ends the process at once, together
// with the processes it started to show the box.
class ErrorBox {
public:
    using Box = void (*)(const std::string& message);

    // Returns once the box is closed or could not be shown; a termination request while it is
    // open ends the process with exitCode.
    static void show(const std::string& message, int exitCode);
    // The same with another way of showing the box.
    static void show(const std::string& message, int exitCode, Box box);
};
