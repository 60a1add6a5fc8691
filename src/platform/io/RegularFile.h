#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Asset files are opened only when they are plain files: a folder fails with a read error that
// names nothing, and opening a named pipe or a device can block the start for ever.
class RegularFile {
public:
    // Throws std::runtime_error naming the file when it is missing or is not a regular file.
    static void require(const std::string& file);
    // The whole file, read at its size once require has passed; throws std::runtime_error
    // naming the file when it cannot be read.
    static std::vector<std::uint8_t> read(const std::string& file);
};
