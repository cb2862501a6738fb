#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

// A program started for the user and left running on its own.
struct StartedProgram {
    QString program;  // the executable that was started
    qint64 pid = 0;
};

// No program of a list could be started.
class NothingStarted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Starts the first installed program of `commands` (each a program name found
// on PATH and the arguments that go before the file) with `file` as its last
// argument, detached from the module and never through a shell. The file goes
// as an absolute path, so that no name can be taken for an option. Throws
// NothingStarted when none is installed or none starts.
StartedProgram startFirstInstalled(const std::vector<QStringList>& commands, const QString& file);
