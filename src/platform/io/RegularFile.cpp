#include "platform/io/RegularFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

void RegularFile::require(const std::string& file) {
    struct stat st;
    if (stat(file.c_str(), &st) != 0) {
        const std::string why = errno == ENOENT ? "no such file" : std::strerror(errno);
        throw std::runtime_error("cannot read \"" + file + "\": " + why);
    }
    if (S_ISREG(st.st_mode)) return;
    const char* what = S_ISDIR(st.st_mode)    ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a named pipe"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "a device";
    throw std::runtime_error("cannot read \"" + file + "\": it is " + what + ", not a regular file");
}

std::vector<std::uint8_t> RegularFile::read(const std::string& file) {
    require(file);
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("cannot read \"" + file + "\": " + std::strerror(errno));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error("cannot read \"" + file + "\"");
    return bytes;
}
