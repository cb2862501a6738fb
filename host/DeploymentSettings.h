#pragma once

#include <string>

#include "platform/db/EngineError.h"

// Settings of the deployment, never constants of the module: the database the
// module logs in to by itself, its password, the role password, and the hosts
// of the tracking and meat-reader services, whose namespaces are URLs on them
// ("TRACKING SERVICE HOST", "MEAT READER SERVICE HOST"). Read from
// the file that VORDA_EXPEDICAO_CONFIG names, else "expedicao.conf" beside the
// host's executable; missing values stay empty, and so do all of them when the
// file is missing.
struct DeploymentSettings {
    std::string serverName;
    std::string password;
    std::string rolePassword;
    std::string trackingServiceHost;
    std::string meatReaderServiceHost;

    // Both throw SettingsFileRefused for a file that other users may read or
    // write (it holds passwords), as ssh refuses such a key, and for a setting
    // with a control character.
    static DeploymentSettings load();
    static DeploymentSettings fromFile(const std::string& path);
};

// A deployment settings file that is not used, and why.
class SettingsFileRefused : public db::EngineError {
public:
    using db::EngineError::EngineError;
};
