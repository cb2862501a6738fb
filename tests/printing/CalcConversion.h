#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>
#include <stdexcept>

// A workbook's first sheet as LibreOffice converts it to CSV, headless, in UTF-8
// and in its default (US English) locale, with a profile of its own: the lines,
// or nothing when LibreOffice is not installed.
inline std::optional<QStringList> convertWithCalc(const QString& workbook) {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) {
        return std::nullopt;
    }
    QTemporaryDir out;
    QProcess calc;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", out.path());
    environment.insert("LANG", "C.UTF-8");
    environment.remove("LC_ALL");
    calc.setProcessEnvironment(environment);
    calc.start(soffice, {"--headless", "-env:UserInstallation=file://" + out.filePath("profile"),
                         "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir",
                         out.path(), workbook});
    if (!calc.waitForFinished(120000) || calc.exitCode() != 0) {
        throw std::runtime_error("LibreOffice did not convert the workbook: " +
                                 calc.readAllStandardError().toStdString());
    }
    QFile csv(QDir(out.path()).filePath(QFileInfo(workbook).completeBaseName() + ".csv"));
    if (!csv.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("LibreOffice wrote no CSV file");
    }
    return QString::fromUtf8(csv.readAll()).remove('\r').split('\n', Qt::SkipEmptyParts);
}
