#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>

// A character device to write into: under the superuser a node of the test's
// own in `folder` (a twin of the system's null or full device, so that a writer
// that wrongly replaces it spoils no device of the machine), else the system's
// own, which no other user can replace.
inline QString characterDevice(const QDir& folder, const char* name) {
    const unsigned minor = QByteArray(name) == "full" ? 7 : 3;
    const QByteArray own = QFile::encodeName(folder.filePath(name));
    if (::geteuid() == 0 && ::mknod(own.constData(), S_IFCHR | 0666, makedev(1, minor)) == 0) {
        const int descriptor = ::open(own.constData(), O_WRONLY);
        if (descriptor >= 0) {
            ::close(descriptor);
            return QFile::decodeName(own);
        }
        ::unlink(own.constData());  // a file system that opens no device
    }
    return QStringLiteral("/dev/") + name;
}

inline bool isCharacterDevice(const QString& path) {
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
}
