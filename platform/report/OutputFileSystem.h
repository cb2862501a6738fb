#pragma once

// The system calls behind OutputFile, the one place that knows the system's
// files, links, locks and signals: OutputFileSystemPosix.cpp here; a Windows build
// gets a file of its own with the same functions.

#include <QString>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace report::outputfs {

// A call that failed, and why (the system's text, or one of ours).
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& cause)
        : std::runtime_error(cause.toStdString()), cause(cause) {}
    QString cause;
};

// Where an output path leads, its links followed by OutputFile's rule.
struct Place {
    enum class Kind { File, Stream };
    Kind kind = Kind::File;
    // File: the file to replace or create, in its real folder; Stream: the path
    // that opens the device or FIFO.
    std::filesystem::path path;
    std::optional<unsigned> permissions;  // File: those of the file there, if any
};
Place locate(const std::filesystem::path& path);

// The folder a path names its file in ("." for a bare name).
inline std::filesystem::path folderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// What a place is, to tell two apart: its device's and file's numbers, or for a
// file not there yet its folder's and its name.
std::string identity(const Place& place);
bool isStandardOutput(const Place& place);

// A hidden file of ours, ".NAME.vorda-XXXXXX" in `folder`: made anew, readable
// by its owner only until sealed, locked while it is open, and removed should the
// process end on a signal.
struct Temporary {
    int descriptor = -1;
    std::filesystem::path path;
    unsigned permissions = 0;  // what seal() gives it
    int slot = -1;             // in the list of files that a signal removes
};
// `permissions` none: those a new file gets (as the umask allows).
Temporary createTemporary(const std::filesystem::path& folder, const std::filesystem::path& name,
                          std::optional<unsigned> permissions);
// A name that opens this very file, whatever happens to its own name meanwhile.
std::string reopenName(const Temporary& file);
// Gives the file its permissions and waits until its bytes are on the disk.
void seal(const Temporary& file);
// Closes it; with `remove`, its name goes too. A signal no longer removes it.
void close(Temporary& file, bool remove);
// What processes that died writing left in `folder`: files of ours by their
// names, of this user, that no living writer holds.
void sweep(const std::filesystem::path& folder);

int openStream(const Place& place);
void closeStream(int descriptor);

// `from` takes the name `to`, replacing what is there.
void rename(const std::filesystem::path& from, const std::filesystem::path& to);
// The two names swap their files at once; false when the file system cannot.
bool exchange(const std::filesystem::path& first, const std::filesystem::path& second);

}  // namespace report::outputfs
