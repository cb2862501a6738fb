/*
 * Finds and reads the deployment settings file: an environment variable overrides the default
 * location beside the host program, and a file whose mode lets others read or write it is refused
 * before it is opened. Each line loses a trailing carriage return; blank lines and lines starting
 * with '#' are skipped, and a control character anywhere refuses the whole file, naming the line.
 */
#include "DeploymentSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdlib>
#include <fstream>

#include "FileAccess.h"
#include "platform/db/ParameterList.h"

namespace {

// The host program's folder; at library load, before any application object
// exists, the operating system's name of the running program.
QString programFolder() {
    if (QCoreApplication::instance()) {
        return QCoreApplication::applicationDirPath();
    }
    // Without an application object, the symbolic link that the proc filesystem keeps to the
    // running program gives its folder.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

}  // namespace

DeploymentSettings DeploymentSettings::load() {
    if (const char* path = std::getenv("VORDA_EXPEDICAO_CONFIG")) {
        return fromFile(path);
    }
    const QString beside = programFolder() + QStringLiteral("/expedicao.conf");
    return fromFile(beside.toStdString());
}

DeploymentSettings DeploymentSettings::fromFile(const std::string& path) {
    if (const auto mode = file_access::openToOthers(path)) {
        throw SettingsFileRefused("The deployment settings file " + path +
                                  " may be read or written by other users (mode " + *mode +
                                  "): it holds passwords and is not used. Make it readable and "
                                  "writable by its owner only (chmod 600 " +
                                  path + ").");
    }
    // A missing file reads as an empty stream, so every value stays empty.
    std::ifstream in(path);
    db::ParameterList lines;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Settings files written with CRLF line ends read the same as LF ones.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (db::hasControlCharacter(line)) {
            throw SettingsFileRefused("The deployment settings file " + path + ", line " +
                                      std::to_string(number) +
                                      ": a setting must not contain control characters");
        }
        if (!line.empty() && line.front() != '#') {
            lines.add(line);
        }
    }
    return {lines.value("SERVER NAME"), lines.value("PASSWORD"), lines.value("ROLE PASSWORD"),
            lines.value("TRACKING SERVICE HOST"), lines.value("MEAT READER SERVICE HOST")};
}
