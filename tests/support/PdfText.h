#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <vector>

#include "platform/report/Devices.h"
#include "platform/report/DisplayList.h"

// The text of a PDF file as pdftotext gives it, its pages parted by form feeds;
// empty, with a test failure, when pdftotext (poppler-utils) cannot run.
inline QString pdfText(const QString& path, const QStringList& options = {}) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", QStringList(options) << "-enc"
                                                      << "UTF-8" << path << "-");
    if (!pdftotext.waitForFinished(30000)) {
        ADD_FAILURE() << "pdftotext (poppler-utils) is needed";
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Pages printed to a PDF file at `path`.
inline void printToPdf(const std::vector<report::Page>& pages, const QString& path) {
    report::PageDevice pdf = report::PageDevice::pdfFile(path);
    report::printPages(pdf, [&](const auto& sink) {
        for (const auto& page : pages) {
            sink(page);
        }
        return true;
    });
}
