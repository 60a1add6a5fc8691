#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Asset files are opened only when they are plain files: a folder fails with a read error that
// names nothing, and opening a named pipe or a device can block the start for ever. Each kind
// of file has a size it may not pass, checked before a byte is read: a damaged or sparse file
// of gigabytes is refused at once instead of being held whole.
class RegularFile {
public:
    // Throws std::runtime_error naming the file when it is missing or is not a regular file.
    static void require(const std::string& file);
    // The whole file, read at its size once require has passed; throws std::runtime_error
    // naming the file when it cannot be read or holds more than mostBytes.
    static std::vector<std::uint8_t> read(const std::string& file, std::uint64_t mostBytes);
    // The same, as text.
    static std::string readText(const std::string& file, std::uint64_t mostBytes);
};
