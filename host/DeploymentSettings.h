#pragma once

#include <string>

// Settings of the deployment, never constants of the module: the database the
// module logs in to by itself, its password, the role password, and the hosts
// of the tracking and meat-reader services, whose namespaces are URLs on them
// ("TRACKING SERVICE HOST", "MEAT READER SERVICE HOST"). Read from
// the file that VORDA_EXPEDICAO_CONFIG names, else "expedicao.conf" beside the
// host's executable; missing values stay empty.
struct DeploymentSettings {
    std::string serverName;
    std::string password;
    std::string rolePassword;
    std::string trackingServiceHost;
    std::string meatReaderServiceHost;

    static DeploymentSettings load();
    static DeploymentSettings fromFile(const std::string& path);
};
