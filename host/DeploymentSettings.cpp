#include "DeploymentSettings.h"

#include <QCoreApplication>

#include <cstdlib>
#include <fstream>

#include "platform/db/ParameterList.h"

DeploymentSettings DeploymentSettings::load() {
    if (const char* path = std::getenv("VORDA_EXPEDICAO_CONFIG")) {
        return fromFile(path);
    }
    const QString beside =
        QCoreApplication::applicationDirPath() + QStringLiteral("/expedicao.conf");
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
    return {lines.value("SERVER NAME"), lines.value("PASSWORD"), lines.value("ROLE PASSWORD")};
}
