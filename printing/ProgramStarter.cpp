/*
 * Tries each command in turn: a program name not found on PATH is skipped, and the first command
 * that starts detached wins, returning its executable and its process id.
 */
#include "ProgramStarter.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

StartedProgram startFirstInstalled(const std::vector<QStringList>& commands, const QString& file) {
    const QString absolute = QFileInfo(file).absoluteFilePath();
    for (const QStringList& command : commands) {
        const QString program = QStandardPaths::findExecutable(command.front());
        if (program.isEmpty()) {
            continue;
        }
        QStringList arguments = command.mid(1);
        arguments << absolute;
        qint64 pid = 0;
        if (QProcess::startDetached(program, arguments, {}, &pid)) {
            return {program, pid};
        }
    }
    // Reached when the list is empty, when nothing is installed, or when every start failed.
    throw NothingStarted("no program could open " + absolute.toStdString());
}
