#pragma once

#include <optional>
#include <string>

// What users other than a file's owner may do with it: the one place that
// knows how each platform the module builds for tells it.
namespace file_access {

// The file's mode ("0644") when users other than its owner may read or write
// it; nothing when only its owner may, or when it cannot be looked at (a
// missing file). On Windows nothing is said yet: its access lists are not read.
std::optional<std::string> openToOthers(const std::string& path);

}  // namespace file_access
