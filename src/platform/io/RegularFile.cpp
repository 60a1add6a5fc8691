/*
 * Reads whole files after stat has shown the path to be a regular file: it is opened, its size
 * taken from fstat on the same descriptor and checked against the caller's limit, and exactly that
 * many bytes read. read and readText share readAs and differ only in the container returned. Every
 * error becomes a std::runtime_error built by failure, which names the file.
 */
#include "platform/io/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

std::runtime_error failure(const std::string& file, const std::string& why) {
    return std::runtime_error("cannot read \"" + file + "\": " + why);
}

// The size is taken from the open file and checked before anything is read into memory.
template <class Bytes>
Bytes readAs(const std::string& file, std::uint64_t mostBytes) {
    // Folders, pipes and devices are refused here, before open, which could block on a pipe.
    RegularFile::require(file);
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw failure(file, std::strerror(errno));
    // Closes the descriptor on every way out, thrown or returned.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat st;
    if (fstat(fd, &st) != 0) throw failure(file, std::strerror(errno));
    // The size of the descriptor actually read, not of whatever the path named at require.
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > mostBytes)
        throw failure(file, std::to_string(size) + " bytes, more than the " + std::to_string(mostBytes) +
                                " such a file may hold");
    Bytes bytes(static_cast<std::size_t>(size), 0);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        // A read interrupted by a signal is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw failure(file, std::strerror(errno));
        // End of file before the size fstat gave: the file shrank while it was read.
        if (got == 0) throw failure(file, "it was cut short while it was read");
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

}  // namespace

void RegularFile::require(const std::string& file) {
    struct stat st;
    if (stat(file.c_str(), &st) != 0) {
        // A missing file gets a plain phrase, any other error strerror's text.
        const std::string why = errno == ENOENT ? "no such file" : std::strerror(errno);
        throw failure(file, why);
    }
    if (S_ISREG(st.st_mode)) return;
    // What is neither regular, folder, pipe nor socket is called a device; stat follows links, so
    // a link is judged by its target.
    const char* what = S_ISDIR(st.st_mode)    ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a named pipe"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "a device";
    throw failure(file, std::string("it is ") + what + ", not a regular file");
}

std::vector<std::uint8_t> RegularFile::read(const std::string& file, std::uint64_t mostBytes) {
    return readAs<std::vector<std::uint8_t>>(file, mostBytes);
}

std::string RegularFile::readText(const std::string& file, std::uint64_t mostBytes) {
    return readAs<std::string>(file, mostBytes);
}
