/*
 * Checks that a path names a regular file, and otherwise throws std::runtime_error carrying the
 * path and a reason.
 */
#include "app/RegularFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

void RegularFile::require(const std::string& file) {
    struct stat st;
    if (stat(file.c_str(), &st) != 0) {
        const std::string why = errno == ENOENT ? "no such file" : std::strerror(errno);
        throw std::runtime_error("cannot read \"" + file + "\": " + why);
    }
    if (S_ISREG(st.st_mode)) return;
    // stat follows symbolic links, so whatever is not a folder, pipe or socket is reported as a
    // device.
    const char* what = S_ISDIR(st.st_mode)    ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a named pipe"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "a device";
    throw std::runtime_error("cannot read \"" + file + "\": it is " + what + ", not a regular file");
}
