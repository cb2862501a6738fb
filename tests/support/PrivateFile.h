#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// Writes a file that only its owner may read or write, as a deployment settings
// file must be (it holds passwords).
inline void writePrivateFile(const std::string& path, const std::string& text) {
    { std::ofstream(path, std::ios::trunc) << text; }
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}
