// The system calls behind OutputFile on a POSIX system (Linux): lstat and
// readlink for the link rule, O_EXCL files locked with flock, renameat2 to swap
// two names, and the signal handler that removes what a dying process wrote.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

#include "OutputFileSystem.h"

namespace report::outputfs {

namespace {

// In the words Qt tells file errors with, in the user's language where it has them.
[[noreturn]] void fail(int error) {
    throw Failure(qt_error_string(error));
}

[[noreturn]] void fail(const char* cause) {
    throw Failure(QCoreApplication::translate("report::OutputFile", cause));
}

[[noreturn]] void failNotAFileNorADevice() {
    fail(QT_TRANSLATE_NOOP("report::OutputFile",
                           "não é um arquivo, um dispositivo de caracteres nem um FIFO"));
}

[[noreturn]] void failAFolder() {
    fail(QT_TRANSLATE_NOOP("report::OutputFile", "é uma pasta"));
}

bool sameFile(const struct stat& first, const struct stat& second) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// --- Removing our files on a signal ------------------------------------------
//
// The names of the files a signal removes, in slots that the handler reads
// without a lock: a slot's state counts up by fours, one past a multiple of four
// while its name is being written, two past while it holds a name. The handler
// takes a name only when the state is the same before and after reading it.

constexpr int kSlots = 64;

struct Slot {
    std::atomic<unsigned> state{0};
    char name[PATH_MAX] = {};
};

Slot removable[kSlots];

// The signals whose default action ends the process.
constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXFSZ};

void removeAndEnd(int signal) {
    for (Slot& slot : removable) {
        const unsigned before = slot.state.load();
        if (before % 4 != 2) {
            continue;
        }
        char name[PATH_MAX];
        std::memcpy(name, slot.name, sizeof name);
        name[PATH_MAX - 1] = '\0';
        if (slot.state.load() == before) {
            ::unlink(name);
        }
    }
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    ::sigaction(signal, &standard, nullptr);
    ::raise(signal);  // delivered, and the process ended, once the handler returns
}

// Only signals left to their default action: a handler of the host's own says
// what its signal means.
void watchSignals() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction ours = {};
        ours.sa_handler = removeAndEnd;
        sigemptyset(&ours.sa_mask);
        for (const int signal : kEndingSignals) {
            sigaddset(&ours.sa_mask, signal);
        }
        for (const int signal : kEndingSignals) {
            struct sigaction current = {};
            if (::sigaction(signal, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
                current.sa_handler == SIG_DFL) {
                ::sigaction(signal, &ours, nullptr);
            }
        }
    });
}

int remember(const std::filesystem::path& path) {
    const std::string& name = path.native();
    if (name.size() >= PATH_MAX) {
        return -1;  // left to the next sweep
    }
    for (int i = 0; i < kSlots; ++i) {
        unsigned free = removable[i].state.load();
        if (free % 4 == 0 && removable[i].state.compare_exchange_strong(free, free + 1)) {
            std::memcpy(removable[i].name, name.c_str(), name.size() + 1);
            removable[i].state.store(free + 2);
            return i;
        }
    }
    return -1;
}

void forget(int slot) {
    if (slot >= 0) {
        removable[slot].state.store(removable[slot].state.load() + 2);
    }
}

// --- Names -----------------------------------------------------------------

constexpr char kMark[] = ".vorda-";
constexpr int kRandomLength = 6;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string randomPart() {
    std::string part(kRandomLength, ' ');
    for (char& c : part) {
        c = kAlphabet[QRandomGenerator::global()->bounded(int(sizeof kAlphabet - 1))];
    }
    return part;
}

// ".NAME.vorda-XXXXXX"
bool isOurs(std::string_view name) {
    const std::size_t tail = sizeof kMark - 1 + kRandomLength;
    if (name.size() < 2 + tail || name.front() != '.') {
        return false;
    }
    const std::string_view end = name.substr(name.size() - tail);
    if (end.substr(0, sizeof kMark - 1) != kMark) {
        return false;
    }
    for (const char c : end.substr(sizeof kMark - 1)) {
        if (std::strchr(kAlphabet, c) == nullptr || c == '\0') {
            return false;
        }
    }
    return true;
}

// A link may be followed unless its folder is one that other users can write
// and the link is neither the user's nor the folder owner's.
void checkMayFollow(const std::filesystem::path& folder, const struct stat& link) {
    struct stat info = {};
    if (::stat(folder.c_str(), &info) != 0) {
        fail(errno);
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && link.st_uid != ::geteuid() &&
        link.st_uid != info.st_uid) {
        fail(QT_TRANSLATE_NOOP("report::OutputFile",
                               "é uma ligação simbólica de outro usuário numa pasta em que "
                               "outros usuários podem escrever"));
    }
}

bool isDevice(const struct stat& info) {
    return S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode);
}

}  // namespace

Place locate(const std::filesystem::path& path) {
    if (path.empty()) {
        fail(ENOENT);
    }
    struct stat reached = {};
    const bool exists = ::stat(path.c_str(), &reached) == 0;
    if (exists && S_ISDIR(reached.st_mode)) {
        failAFolder();
    }
    if (exists && !S_ISREG(reached.st_mode) && !isDevice(reached)) {
        failNotAFileNorADevice();
    }
    constexpr int kMostLinks = 40;
    std::filesystem::path current = path;
    for (int links = 0;; ++links) {
        struct stat here = {};
        if (::lstat(current.c_str(), &here) != 0) {
            if (errno != ENOENT) {
                fail(errno);
            }
            if (!exists) {
                if (!current.has_filename()) {
                    fail(EISDIR);  // "name/"
                }
                return {Place::Kind::File, current, std::nullopt};
            }
            // A link of the system's own (a descriptor in /proc) that only the
            // system follows: to a pipe or a terminal, written straight; to a
            // file, one that has lost its name.
            if (!isDevice(reached)) {
                fail(ENOENT);
            }
            return {Place::Kind::Stream, path, std::nullopt};
        }
        if (S_ISREG(here.st_mode)) {
            return {Place::Kind::File, current, unsigned(here.st_mode & 0777)};
        }
        if (isDevice(here)) {
            return {Place::Kind::Stream, current, std::nullopt};
        }
        if (S_ISDIR(here.st_mode)) {
            failAFolder();
        }
        if (!S_ISLNK(here.st_mode)) {
            failNotAFileNorADevice();
        }
        if (links == kMostLinks) {
            fail(ELOOP);
        }
        const std::filesystem::path folder = folderOf(current);
        checkMayFollow(folder, here);
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error) {
            fail(error.value());
        }
        current = target.is_absolute() ? target : folder / target;
    }
}

std::string identity(const Place& place) {
    const auto numbers = [](const struct stat& info) {
        return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino);
    };
    struct stat info = {};
    if (::stat(place.path.c_str(), &info) == 0) {
        return numbers(info);
    }
    if (errno == ENOENT && place.kind == Place::Kind::File &&
        ::stat(folderOf(place.path).c_str(), &info) == 0) {
        return numbers(info) + '/' + place.path.filename().native();
    }
    fail(errno);
}

bool isStandardOutput(const Place& place) {
    struct stat output = {};
    struct stat info = {};
    return ::fstat(STDOUT_FILENO, &output) == 0 && ::stat(place.path.c_str(), &info) == 0 &&
           sameFile(output, info);
}

Temporary createTemporary(const std::filesystem::path& folder, const std::filesystem::path& name,
                          std::optional<unsigned> permissions) {
    watchSignals();
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::filesystem::path path =
            folder / ('.' + name.native() + kMark + randomPart()).c_str();
        // Made as a new file would be, to learn what the umask allows; private
        // at once, before a byte is in it.
        const int descriptor =
            ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            if (errno == EEXIST) {
                continue;
            }
            fail(errno);
        }
        struct stat made = {};
        if (::fstat(descriptor, &made) != 0 || ::fchmod(descriptor, 0600) != 0) {
            const int error = errno;
            ::unlink(path.c_str());
            ::close(descriptor);
            fail(error);
        }
        // Locked before anything else: a sweep takes only files that no one
        // holds. A sweep that came between the making and the lock took the
        // name away; another name then. Without locks (some network file
        // systems), no sweep takes it either.
        struct stat named = {};
        if ((::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) ||
            ::lstat(path.c_str(), &named) != 0 || !sameFile(made, named)) {
            ::close(descriptor);
            continue;
        }
        return {descriptor, path, permissions.value_or(made.st_mode & 0777), remember(path)};
    }
    fail(EEXIST);
}

std::string reopenName(const Temporary& file) {
    static const bool descriptorsHaveNames = ::access("/proc/self/fd", X_OK) == 0;
    return descriptorsHaveNames ? "/proc/self/fd/" + std::to_string(file.descriptor)
                                : file.path.native();
}

void seal(const Temporary& file) {
    if (::fchmod(file.descriptor, file.permissions) != 0 || ::fsync(file.descriptor) != 0) {
        fail(errno);
    }
}

void close(Temporary& file, bool remove) {
    if (remove) {
        ::unlink(file.path.c_str());
    }
    forget(file.slot);
    ::close(file.descriptor);
    file = {};
}

void sweep(const std::filesystem::path& folder) {
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) {
        return;
    }
    const int at = ::dirfd(listing);
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(listing)) {
        if (!isOurs(entry->d_name)) {
            continue;
        }
        int descriptor =
            ::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0) {
            descriptor = ::openat(at, entry->d_name,
                                  O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        }
        if (descriptor < 0) {
            continue;
        }
        struct stat opened = {};
        struct stat named = {};
        if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == user &&
            ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            sameFile(opened, named)) {
            ::unlinkat(at, entry->d_name, 0);
        }
        ::close(descriptor);
    }
    ::closedir(listing);
}

int openStream(const Place& place) {
    const int descriptor = ::open(place.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        fail(errno);
    }
    struct stat info = {};
    if (::fstat(descriptor, &info) != 0 || !isDevice(info)) {
        ::close(descriptor);
        failNotAFileNorADevice();
    }
    return descriptor;
}

void closeStream(int descriptor) {
    ::close(descriptor);
}

void rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        fail(errno);
    }
}

bool exchange(const std::filesystem::path& first, const std::filesystem::path& second) {
    struct stat info = {};
    if (::lstat(second.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;  // only a file is swapped with a file
    }
    if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0) {
        return true;
    }
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == ENOENT) {
        return false;
    }
    fail(errno);
}

}  // namespace report::outputfs
