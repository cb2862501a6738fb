// demo-db: writes a complete stand-in plant database, deterministic for a seed.

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "DemoData.h"
#include "StandinPostgres.h"
#include "platform/db/ParameterList.h"

namespace {

// Printed to standard output for --help and to standard error after every usage error; every
// option except --help takes the next argument as its value, and exactly one of --out and --pg
// must be given.
constexpr const char* kUsage =
    "usage: demo-db --out FILE | --pg URI [--boxes N] [--seed S] [--config FILE]\n"
    "Writes a stand-in plant database, the same for the same options.\n"
    "  --out FILE     the database file to write (replaced when it exists)\n"
    "  --pg URI       instead, the PostgreSQL database of a postgresql:// URI, as a\n"
    "                 superuser (password from PGPASSWORD or the password file): its\n"
    "                 stand-in schemas are replaced, the logins become roles\n"
    "  --boxes N      shipped boxes (default 1000)\n"
    "  --seed S       seed of the generated data (default 1)\n"
    "  --config FILE  also write the deployment settings (server name, generated\n"
    "                 passwords) for the host program; the database keeps only hashes\n"
    "  --help         this text\n";

// Exits with status 2, apart from the status 1 that main returns when a run fails, so a caller can
// tell a bad command line from a failed write; being [[noreturn]], it lets wholeNumber end without
// another return path.
[[noreturn]] void usage(const std::string& message) {
    std::cerr << "demo-db: " << message << '\n' << kUsage;
    std::exit(2);
}

// Accepts only a whole, non-negative, base-10 number: "12x" fails because end stops at 'x', "-3"
// fails the sign check, a value past the range of long fails on ERANGE, and "" fails outright;
// strtol still skips leading blanks, so " 5" gives 5.
long wholeNumber(const std::string& option, const std::string& text) {
    char* end = nullptr;
    // strtol sets errno only on failure, so a leftover ERANGE from an earlier call would otherwise
    // reject a valid number.
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || number < 0) {
        usage(option + " needs a whole number, not '" + text + "'");
    }
    return number;
}

}  // namespace

// Returns 0 on success or --help, 1 when writing throws, and 2 (through usage) for a bad command
// line.
int main(int argc, char** argv) {
    std::string out;
    std::string server;
    std::string config;
    standin::DemoOptions options;
    // Options are read in pairs, left to right; a repeated option keeps its last value, and an
    // unknown option exits before any later --help is reached.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= argc) {
            usage(option + " needs a value");
        }
        const std::string value = argv[++i];
        if (option == "--out") {
            out = value;
        } else if (option == "--pg") {
            server = value;
        } else if (option == "--boxes") {
            options.boxes = wholeNumber(option, value);
        } else if (option == "--seed") {
            options.seed = static_cast<unsigned>(wholeNumber(option, value));
        } else if (option == "--config") {
            config = value;
        } else {
            usage("unknown option " + option);
        }
    }
    // True when both or neither target is given: "--out a --pg b" compares false with false. A
    // --boxes of 0 is the only value this catches, since wholeNumber already refuses negatives.
    if (out.empty() == server.empty() || options.boxes < 1) {
        usage("give --out or --pg, and a positive --boxes");
    }
    if (!server.empty() && !server.starts_with("postgresql://") &&
        !server.starts_with("postgres://")) {
        // The URI is echoed through db::withoutPasswords rather than as typed.
        usage("--pg needs a postgresql:// URI, not '" + db::withoutPasswords(server) + "'");
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        // The secrets are saved before the database that holds only their hashes
        // takes its place: a run that cannot save them changes nothing.
        const auto saveSettings = [&](const standin::DeploymentSettings& settings) {
            if (!config.empty()) {
                standin::writeConfiguration(config, settings);
            }
        };
        if (server.empty()) {
            standin::writeDemoDatabase(out, options, saveSettings);
        } else {
            standin::writeDemoPostgres(server, options, saveSettings);
        }
        // steady_clock does not jump with changes to the wall clock; the time covers both
        // generation and writing, and it goes to standard error like every other message.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cerr << "demo-db: " << options.boxes << " boxes in " << seconds << " s\n";
    } catch (const std::exception& error) {
        std::cerr << "demo-db: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
