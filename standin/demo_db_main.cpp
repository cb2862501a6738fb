// demo-db: writes a complete stand-in plant database, deterministic for a seed.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "DemoData.h"

namespace {

constexpr const char* kUsage =
    "usage: demo-db --out FILE [--boxes N] [--seed S] [--config FILE]\n"
    "  --config FILE  also write the deployment settings (server name, generated\n"
    "                 passwords) for the host program; the database keeps only hashes.\n";

[[noreturn]] void usage(const std::string& message) {
    std::cerr << "demo-db: " << message << '\n' << kUsage;
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::string config;
    standin::DemoOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            usage(option + " needs a value");
        }
        const std::string value = argv[++i];
        if (option == "--out") {
            out = value;
        } else if (option == "--boxes") {
            options.boxes = std::strtol(value.c_str(), nullptr, 10);
        } else if (option == "--seed") {
            options.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (option == "--config") {
            config = value;
        } else {
            usage("unknown option " + option);
        }
    }
    if (out.empty() || options.boxes < 1) {
        usage("--out is required and --boxes must be positive");
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const auto settings = standin::writeDemoDatabase(out, options);
        if (!config.empty()) {
            standin::writeConfiguration(config, settings);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cerr << "demo-db: " << options.boxes << " boxes in " << seconds << " s\n";
    } catch (const std::exception& error) {
        std::cerr << "demo-db: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
