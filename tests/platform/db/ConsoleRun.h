/*
 * Runs the sql-console binary through the shell, feeding it a script from a temporary file and
 * collecting its exit code, standard output and standard error, each file read and then removed.
 */
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

// sql-console run with `arguments` (shell words) on `input`: its exit code and
// what it wrote.
struct ConsoleRun {
    int exitCode;
    std::string out;
    std::string err;
};

inline ConsoleRun runConsole(const std::string& arguments, const std::string& input) {
    // The files are named after the process id, so calls within one test process must run one
    // after another.
    const std::string base = testing::TempDir() + "console-" + std::to_string(::getpid());
    std::ofstream(base + ".in") << input;
    const std::string command = std::string(SQL_CONSOLE_PATH) + " " + arguments + " <" + base +
                                ".in >" + base + ".out 2>" + base + ".err";
    const int status = std::system(command.c_str());
    auto slurp = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::remove(path.c_str());
        return text.str();
    };
    std::remove((base + ".in").c_str());
    // WEXITSTATUS takes the program's exit code out of the status std::system returns.
    return {WEXITSTATUS(status), slurp(base + ".out"), slurp(base + ".err")};
}
