#pragma once
#include <stdexcept>
#include <string>

// Says where an error happened: what fn raises comes out as a std::runtime_error whose message
// begins with where (a file, a data set), so that the person who reads it knows what to mend.
class ErrorContext {
public:
    template <class Fn>
    static auto within(const std::string& where, Fn&& fn) -> decltype(fn()) {
        try {
            return fn();
        } catch (const std::exception& error) {
            throw std::runtime_error(where + ": " + error.what());
        }
    }
};
