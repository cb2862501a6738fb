#include "TemporaryFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "EngineError.h"

namespace db {

namespace {
[[noreturn]] void fail(const char* what, int error) {
    throw EngineError(std::string("Temporary file: cannot ") + what + " (" + std::strerror(error) +
                      ")");
}
}  // namespace

TemporaryFile::TemporaryFile() {
    std::error_code error;
    const auto folder = std::filesystem::temp_directory_path(error);
    if (error) {
        fail("find the temporary folder", error.value());
    }
    std::string path = (folder / "vorda-rows-XXXXXX").string();
    descriptor_ = ::mkostemp(path.data(), O_CLOEXEC);
    if (descriptor_ < 0) {
        fail("create it", errno);
    }
    ::unlink(path.c_str());  // nameless from now on; its space goes with the descriptor
}

TemporaryFile::~TemporaryFile() {
    ::close(descriptor_);
}

void TemporaryFile::append(const std::byte* data, std::size_t size) {
    // Refused rather than wrapped where off_t is narrow (a 32-bit build without
    // large-file offsets: 2 GiB).
    if (size > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) - size_) {
        fail("grow that large", EFBIG);
    }
    std::uint64_t at = size_;
    while (size > 0) {
        const ssize_t written = ::pwrite(descriptor_, data, size, static_cast<off_t>(at));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("write", errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        at += static_cast<std::uint64_t>(written);
    }
    size_ = at;  // a failed write leaves the file as it was: the next one writes there again
}

void TemporaryFile::read(std::uint64_t offset, std::byte* data, std::size_t size) const {
    while (size > 0) {
        const ssize_t count = ::pread(descriptor_, data, size, static_cast<off_t>(offset));
        if (count <= 0) {
            if (count < 0 && errno == EINTR) {
                continue;
            }
            fail("read", count < 0 ? errno : EIO);
        }
        data += count;
        size -= static_cast<std::size_t>(count);
        offset += static_cast<std::uint64_t>(count);
    }
}

}  // namespace db
