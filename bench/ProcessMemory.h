#pragma once
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// A field of /proc/self/status, in kB.
inline long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

// Where this process's resident memory is, in MB: its mappings sorted by kind from
// /proc/self/smaps, and the allocator's own count (every arena).
struct ProcessMemory {
    double rss = 0;
    double mainHeap = 0;   // [heap]: the main arena
    double arenas = 0;     // the other arenas' heaps: anonymous mappings on a 64 MB boundary
    double otherAnon = 0;  // the rest of anonymous memory: malloc's own mappings of big blocks,
                           // the GL driver's, thread stacks, compiled shaders
    double files = 0;      // mapped files: libraries, fonts
    double shared = 0;     // shared memory: the X server's image segments, memfds, devices
    double mallocInUse = 0, mallocFree = 0, mallocMapped = 0;
    int arenaCount = 0;

    static ProcessMemory now() {
        ProcessMemory m;
        m.rss = statusKb("VmRSS") / 1024.0;
        std::ifstream smaps("/proc/self/smaps");
        std::string line;
        double* kind = nullptr;
        while (std::getline(smaps, line)) {
            std::istringstream fields(line);
            std::string range, perms, offset, device, path;
            long inode = -1;
            if (line.find('-') < line.find(' ') && (fields >> range >> perms >> offset >> device >> inode)) {
                std::getline(fields >> std::ws, path);
                const std::uint64_t start = std::stoull(range.substr(0, range.find('-')), nullptr, 16);
                constexpr std::uint64_t kArenaHeapAlign = 64u << 20;
                if (path == "[heap]")
                    kind = &m.mainHeap;
                else if (inode == 0 && path.empty())
                    kind = start % kArenaHeapAlign == 0 ? &m.arenas : &m.otherAnon;
                else if (path.rfind("/SYSV", 0) == 0 || path.rfind("/memfd:", 0) == 0 ||
                         path.rfind("/dev/", 0) == 0 || path.find("(deleted)") != std::string::npos)
                    kind = &m.shared;
                else if (inode == 0)
                    kind = &m.otherAnon;  // [stack], [vvar], [vdso]
                else
                    kind = &m.files;
            } else if (kind && line.rfind("Rss:", 0) == 0) {
                *kind += std::stol(line.substr(4)) / 1024.0;
            }
        }
        const struct mallinfo2 info = mallinfo2();
        m.mallocInUse = static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
        m.mallocFree = static_cast<double>(info.fordblks) / (1 << 20);
        m.mallocMapped = static_cast<double>(info.hblkhd) / (1 << 20);
        m.arenaCount = countArenas();
        return m;
    }

    static void printHeader() {
        std::printf("%8s %8s %9s %8s %10s %7s %7s %10s %9s %9s %6s\n", "chapter", "rss_mb", "main_heap", "arenas",
                    "other_anon", "files", "shared", "malloc_use", "malloc_free", "malloc_mmap", "arenas");
    }
    void print(int chapter) const {
        std::printf("%8d %8.1f %9.1f %8.1f %10.1f %7.1f %7.1f %10.1f %9.1f %9.1f %6d\n", chapter, rss, mainHeap,
                    arenas, otherAnon, files, shared, mallocInUse, mallocFree, mallocMapped, arenaCount);
        std::fflush(stdout);
    }

private:
    static int countArenas() {
        char* text = nullptr;
        std::size_t size = 0;
        FILE* stream = open_memstream(&text, &size);
        if (!stream) return -1;
        malloc_info(0, stream);
        std::fclose(stream);
        int count = 0;
        for (std::string xml(text, size); xml.find("<heap nr=") != std::string::npos;
             xml.erase(0, xml.find("<heap nr=") + 1))
            ++count;
        free(text);
        return count;
    }
};
