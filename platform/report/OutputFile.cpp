/*
 * Writes an output file so that it appears whole or not at all, on top of the system calls in
 * outputfs. The constructor locates the path, then either sweeps the folder and makes a temporary
 * beside the target, or opens the device. stream() is a QFile over that descriptor, which it never
 * closes. finish() must come before commit() or OutputGroup::add; until a commit marks it
 * committed, destruction discards the temporary. Every outputfs Failure is rethrown as
 * OutputFileError carrying the path as given.
 */
#include "OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cassert>
#include <filesystem>
#include <utility>

#include "OutputFileSystem.h"

namespace report {

namespace {

using outputfs::Failure;
using Kind = outputfs::Place::Kind;

std::filesystem::path systemPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// Runs `call`, a failure of the system told as the file's.
template <typename Call>
void asFile(const QString& path, Call&& call) {
    // Only Failure is turned into OutputFileError; any other exception passes through unchanged.
    try {
        call();
    } catch (const Failure& failure) {
        throw OutputFileError(path, failure.cause);
    }
}

}  // namespace

OutputFileError::OutputFileError(const QString& path, const QString& cause)
    : std::runtime_error(QStringLiteral("%1: %2").arg(path, cause).toStdString()),
      path_(path),
      cause_(cause) {}

struct OutputFile::State {
    QString path;
    outputfs::Place place;
    // A file: the one beside it. A device: the file of a writer by name, sent
    // to the device when finished.
    outputfs::Temporary temporary;
    int device = -1;
    QFile stream;
    bool finished = false;
    bool committed = false;

    bool isFile() const { return place.kind == Kind::File; }
    // May run more than once: close() resets the temporary to a descriptor of -1, and the device
    // is set to -1 here. The QFile is closed first because it does not own the descriptor.
    void discard() {
        stream.close();
        if (temporary.descriptor >= 0) {
            outputfs::close(temporary, true);
        }
        if (device >= 0) {
            outputfs::closeStream(device);
            device = -1;
        }
    }
};

OutputFile::OutputFile(const QString& path) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.path = path;
    try {
        asFile(path, [&] {
            s.place = outputfs::locate(systemPath(path));
            if (s.isFile()) {
                const std::filesystem::path folder = outputfs::folderOf(s.place.path);
                outputfs::sweep(folder);
                s.temporary =
                    outputfs::createTemporary(folder, s.place.path.filename(), s.place.permissions);
            } else {
                s.device = outputfs::openStream(s.place);
            }
        });
        const int descriptor = s.isFile() ? s.temporary.descriptor : s.device;
        // DontCloseHandle leaves the descriptor to outputfs::close or closeStream.
        if (!s.stream.open(descriptor, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            throw OutputFileError(path, s.stream.errorString());
        }
    } catch (...) {
        // Removes a temporary already made or closes a device already opened before the error goes
        // on.
        s.discard();
        throw;
    }
}

OutputFile::~OutputFile() {
    if (!state_->committed) {
        state_->discard();
    }
}

QIODevice& OutputFile::stream() {
    return state_->stream;
}

std::string OutputFile::nameForWriter() {
    State& s = *state_;
    // A file already has its temporary, so its name is returned at once. A device gets a private
    // (0600) file in the system's temporary folder, made once and reused by later calls.
    if (s.temporary.descriptor < 0) {
        asFile(s.path, [&] {
            const std::filesystem::path folder = systemPath(QDir::tempPath());
            outputfs::sweep(folder);
            s.temporary = outputfs::createTemporary(folder, s.place.path.filename(), 0600u);
        });
    }
    return outputfs::reopenName(s.temporary);
}

void OutputFile::finish() {
    State& s = *state_;
    assert(!s.finished);
    asFile(s.path, [&] {
        if (!s.stream.flush()) {
            throw Failure(s.stream.errorString());
        }
        if (s.isFile()) {
            outputfs::seal(s.temporary);
            return;
        }
        // Without a writer's file, the device was written straight through stream().
        if (s.temporary.descriptor < 0) {
            return;
        }
        QFile written;
        if (!written.open(s.temporary.descriptor, QIODevice::ReadOnly,
                          QFileDevice::DontCloseHandle) ||
            !written.seek(0)) {
            throw Failure(written.errorString());
        }
        // Copies in chunks of 1 << 20 = 1048576 bytes. read() returns empty both at the end and on
        // an error, so the error is checked after the loop.
        for (QByteArray chunk; !(chunk = written.read(1 << 20)).isEmpty();) {
            if (s.stream.write(chunk) != chunk.size()) {
                throw Failure(s.stream.errorString());
            }
        }
        if (written.error() != QFileDevice::NoError) {
            throw Failure(written.errorString());
        }
        if (!s.stream.flush()) {
            throw Failure(s.stream.errorString());
        }
        written.close();
        outputfs::close(s.temporary, true);
    });
    s.finished = true;
}

void OutputFile::commit() {
    State& s = *state_;
    assert(s.finished && !s.committed);
    if (s.isFile()) {
        // If the rename throws, committed stays false and the destructor discards the temporary.
        asFile(s.path, [&] { outputfs::rename(s.temporary.path, s.place.path); });
    }
    s.committed = true;
    s.stream.close();
    if (s.isFile()) {
        // Not removed: the name now belongs to the file in place.
        outputfs::close(s.temporary, false);
    } else {
        outputfs::closeStream(s.device);
        s.device = -1;
    }
}

const QString& OutputFile::path() const {
    return state_->path;
}

OutputGroup::OutputGroup() = default;
OutputGroup::~OutputGroup() = default;

void OutputGroup::add(std::unique_ptr<OutputFile> finished) {
    assert(finished->state_->finished);
    files_.push_back(std::move(finished));
}

void OutputGroup::commit() {
    // A file that replaces another swaps names with it: until every file is in
    // place, the previous contents wait under the temporary name, ready to come
    // back. Where the file system cannot swap, the file replaces the previous
    // one outright, which then cannot come back.
    enum class Placed { Not, Swapped, Renamed, New };
    std::vector<Placed> placed(files_.size(), Placed::Not);
    try {
        for (std::size_t i = 0; i < files_.size(); ++i) {
            OutputFile::State& s = *files_[i]->state_;
            if (!s.isFile()) {
                continue;  // written when finished
            }
            asFile(s.path, [&] {
                // A swap is tried only when a file was there (permissions known); afterwards
                // temporary.path holds the previous contents.
                if (s.place.permissions && outputfs::exchange(s.temporary.path, s.place.path)) {
                    placed[i] = Placed::Swapped;
                } else {
                    outputfs::rename(s.temporary.path, s.place.path);
                    placed[i] = s.place.permissions ? Placed::Renamed : Placed::New;
                }
            });
        }
    } catch (...) {
        // Undoes in reverse order. Files never reached are Not, and Renamed ones are past undoing,
        // so both are skipped. An undo that fails is ignored so the rest still run.
        for (std::size_t i = files_.size(); i-- > 0;) {
            OutputFile::State& s = *files_[i]->state_;
            try {
                if (placed[i] == Placed::Swapped) {
                    outputfs::exchange(s.temporary.path, s.place.path);
                } else if (placed[i] == Placed::New) {
                    outputfs::rename(s.place.path, s.temporary.path);
                }
            } catch (const Failure&) {  // it stays where it is
            }
        }
        throw;
    }
    for (std::size_t i = 0; i < files_.size(); ++i) {
        OutputFile::State& s = *files_[i]->state_;
        s.committed = true;
        s.stream.close();
        if (s.isFile()) {
            // After a swap the temporary name holds the replaced contents, which are now removed;
            // otherwise that name was renamed away.
            outputfs::close(s.temporary, placed[i] == Placed::Swapped);
        } else {
            outputfs::closeStream(s.device);
            s.device = -1;
        }
    }
    // Clearing after every file is committed means the destructors discard nothing.
    files_.clear();
}

bool sameOutputFile(const QString& first, const QString& second) {
    try {
        // Compares device and inode numbers, or for a file not yet there, its folder's numbers and
        // its name.
        return outputfs::identity(outputfs::locate(systemPath(first))) ==
               outputfs::identity(outputfs::locate(systemPath(second)));
    } catch (const Failure&) {  // neither can be written: told by their spelling
        return QDir::cleanPath(QFileInfo(first).absoluteFilePath()) ==
               QDir::cleanPath(QFileInfo(second).absoluteFilePath());
    }
}

bool isStandardOutput(const QString& path) {
    try {
        // A path that cannot be located counts as not standard output.
        return outputfs::isStandardOutput(outputfs::locate(systemPath(path)));
    } catch (const Failure&) {
        return false;
    }
}

}  // namespace report
