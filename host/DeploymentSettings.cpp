#include "DeploymentSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdlib>
#include <fstream>

#include "platform/db/ParameterList.h"

namespace {

// The host program's folder; at library load, before any application object
// exists, the operating system's name of the running program.
QString programFolder() {
    if (QCoreApplication::instance()) {
        return QCoreApplication::applicationDirPath();
    }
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
    std::ifstream in(path);
    db::ParameterList lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line.front() != '#') {
            lines.add(line);
        }
    }
    return {lines.value("SERVER NAME"), lines.value("PASSWORD"), lines.value("ROLE PASSWORD"),
            lines.value("TRACKING SERVICE HOST"), lines.value("MEAT READER SERVICE HOST")};
}
