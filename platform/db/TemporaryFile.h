#pragma once

#include <cstddef>
#include <cstdint>

namespace db {

// An anonymous file in the temporary folder, for data that outgrows memory: no
// other process can open it by name, and the system takes its space back when it
// is closed, even when the process dies. Written only at its end, read anywhere
// in what was written. The engine's only platform-specific file code: on Windows
// it becomes CreateFileW with FILE_FLAG_DELETE_ON_CLOSE and positioned
// ReadFile/WriteFile calls.
class TemporaryFile {
public:
    TemporaryFile();
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void append(const std::byte* data, std::size_t size);
    // Reads bytes already written: offset + size <= size().
    void read(std::uint64_t offset, std::byte* data, std::size_t size) const;
    std::uint64_t size() const { return size_; }

private:
    int descriptor_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace db
