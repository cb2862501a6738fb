#pragma once

#include <functional>
#include <string>

struct sqlite3;

namespace standin {

struct DemoOptions {
    long boxes = 1000;  // shipped boxes (ITEM_PEDIDO_LOTE rows)
    unsigned seed = 1;
    // A full load: the first orders, `loadedBoxes` boxes in all, go out on manifest
    // `loadedManifest` (so they are its company's), the other orders on the other
    // manifests. With no loaded boxes the orders go to every manifest in turn.
    long loadedManifest = 0;
    long loadedBoxes = 0;
};

// Fills an empty stand-in database (schema already created) with a realistic
// plant: companies in region and team mode, regions, teams, users, clients,
// agents, lines, products, manifests, orders, items, shipped and produced boxes,
// shelves, production orders, slaughter lots and quarters, logos. The same seed
// gives the same data. A load on a manifest the plant does not have, or of more
// boxes than it ships, throws std::invalid_argument.
void writeDemoData(sqlite3* raw, const DemoOptions& options);

// Deployment secrets of a demo installation: generated, stored in the database
// only as salted hashes, and written to the configuration file for the host.
struct DeploymentSettings {
    std::string serverName;
    std::string userName = "vorda$admin";
    std::string password;
    std::string rolePassword;
    std::string demoUsersPassword;
};

DeploymentSettings createLogins(sqlite3* raw, const std::string& serverName);
// "NAME=value" lines, readable by the owner only from the moment the file
// exists: written to a new file beside and renamed over `path` (a link there is
// replaced, never followed).
void writeConfiguration(const std::string& path, const DeploymentSettings& settings);

// Writes a complete demo database file: schema, data, indexes, logins and
// planner statistics. It is built beside `path` and takes its place only when
// complete, after `beforeFinal` (if any) has taken the generated settings; a
// failure or an interruption leaves the previous file as it was. A folder at
// `path` is refused. Returns the generated deployment settings.
DeploymentSettings writeDemoDatabase(
    const std::string& path, const DemoOptions& options,
    const std::function<void(const DeploymentSettings&)>& beforeFinal = {});

// A small Windows bitmap (24 bits per pixel) of a company logo.
std::string makeLogoBitmap(int width, int height, unsigned seed);

}  // namespace standin
