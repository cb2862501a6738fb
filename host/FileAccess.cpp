/*
 * Reports a file's permission bits as four octal digits when its group or other users may read or
 * write it, and nothing otherwise; the Windows build always reports nothing.
 */
#include "FileAccess.h"

#ifndef _WIN32
#include <sys/stat.h>

#include <cstdio>
#endif

namespace file_access {

#ifdef _WIN32

std::optional<std::string> openToOthers(const std::string&) {
    return std::nullopt;
}

#else

std::optional<std::string> openToOthers(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    const mode_t others = S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    if ((info.st_mode & others) == 0) {
        return std::nullopt;
    }
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return std::string(mode);
}

#endif

}  // namespace file_access
