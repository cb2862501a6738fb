#pragma once

#include <QString>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QIODevice;

namespace report {

// Why an output file could not be written: the path as given and the cause in a
// few words (the system's own text for its errors). what() is "path: cause".
class OutputFileError : public std::runtime_error {
public:
    OutputFileError(const QString& path, const QString& cause);
    const QString& path() const { return path_; }
    const QString& cause() const { return cause_; }

private:
    QString path_;
    QString cause_;
};

// A file the module writes for its user (a report's PDF, a workbook), which
// appears whole or not at all. Every output path follows the same rules:
//  - A regular file, or a name not taken yet, is written to a hidden file beside
//    it in the same folder, ".NAME.vorda-XXXXXX", made with the permissions of
//    the file it replaces (a new file: as the umask allows), and takes its place
//    by a rename when committed. One never committed is removed, also when the
//    process ends on a signal that would have ended it (an interrupt, a
//    termination, a hang-up, a broken pipe); what a killed process leaves is
//    swept by the next output file written in that folder.
//  - A character device or a FIFO (/dev/null, /dev/stdout, a named pipe) is
//    written straight, never replaced; anything else (a folder, a socket, a block
//    device) is refused.
//  - A symbolic link is followed: the file it names is written and the link
//    stays. In a folder that other users can write, a link is followed only
//    when it belongs to the user or to the folder's owner (the system's
//    protected symlinks rule); any other is refused.
// Every failure throws OutputFileError.
class OutputFile {
public:
    explicit OutputFile(const QString& path);
    // Not committed: nothing of it stays (a device keeps what it was sent).
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Where the bytes go, in order.
    QIODevice& stream();
    // For a writer that opens its file by name and moves about in it (the
    // workbook library), instead of stream(): a name that opens the file being
    // written; for a device, a file in the temporary folder whose bytes finish()
    // sends to the device.
    std::string nameForWriter();
    // Ends the writing: every byte reached the disk or the device.
    void finish();
    // Puts the finished file in its place.
    void commit();

    // The path as given.
    const QString& path() const;

private:
    friend class OutputGroup;
    struct State;
    std::unique_ptr<State> state_;
};

// Finished output files that take their places together: all of them, or, when
// one cannot, none (the files already put in place get their previous contents
// back). A device has nothing to take back: it is written when finished.
class OutputGroup {
public:
    OutputGroup();
    ~OutputGroup();  // files never committed are discarded
    OutputGroup(const OutputGroup&) = delete;
    OutputGroup& operator=(const OutputGroup&) = delete;

    void add(std::unique_ptr<OutputFile> finished);
    void commit();

private:
    std::vector<std::unique_ptr<OutputFile>> files_;
};

// Whether two output paths lead to the same file or device, whatever their
// spelling, links or hard links.
bool sameOutputFile(const QString& first, const QString& second);

// Whether an output path leads to where the process's standard output goes.
bool isStandardOutput(const QString& path);

}  // namespace report
