#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "support/ShippingReportPlant.h"
#include "support/StandinFile.h"
#include "support/TempDatabase.h"

namespace {

// shipping-host's window on the hand-made plant of the report's rows (manifest
// 10 is company 1's, with six boxes), worked by the robot preloaded into it
// (HostRobot.cpp) on the offscreen platform. A run ends when the host ends.
class HostWindow : public testing::Test {
protected:
    TempDatabase file;
    standin::DeploymentSettings secrets =
        makeStandinFile(file.path(), std::string(shipping_plant::kPlant) +
                                         "INSERT INTO \"VORDA.PERMISSAO_EMPRESA\" VALUES "
                                         "('GERENTE', 1), ('GERENTE', 2);");
    QTemporaryDir work;

    struct Run {
        bool finished = false;
        int status = -1;
        QStringList said;  // the robot's lines, without "robot: "
        QString err;
    };

    Run run(const char* script, const QStringList& options) {
        QProcess host;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VORDA_DB_PASSWORD", QString::fromStdString(secrets.demoUsersPassword));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("LD_PRELOAD", HOST_ROBOT);
        // A sanitized build's host wants the sanitizer's runtime first among its
        // libraries, and the preloaded robot comes before it.
        const QString asan = environment.value("ASAN_OPTIONS");
        environment.insert("ASAN_OPTIONS",
                           (asan.isEmpty() ? "" : asan + ":") + "verify_asan_link_order=0");
        environment.insert("VORDA_HOST_ROBOT", script);
        environment.insert("VORDA_PRINT_FILE", work.filePath("impresso.pdf"));
        host.setProcessEnvironment(environment);
        host.start(SHIPPING_HOST,
                   QStringList{"--db", QString::fromStdString(file.path()), "--user", "GERENTE"} +
                       options);
        Run r;
        r.finished = host.waitForFinished(60000);
        if (!r.finished) {
            host.kill();
            host.waitForFinished();
        }
        r.status = host.exitCode();
        for (const QString& line : QString::fromUtf8(host.readAllStandardOutput()).split('\n')) {
            if (line.startsWith("robot: ")) {
                r.said << line.mid(7);
            }
        }
        r.err = QString::fromUtf8(host.readAllStandardError());
        return r;
    }
};

std::string shown(const QStringList& lines) {
    return lines.join('\n').toStdString();
}

}  // namespace

namespace {

// However a look-up closes, the report stays open; its "Sair" ends the program,
// non-modal as well as modal.
TEST_F(HostWindow, ALookupClosesBackToTheReportAndSairEndsTheProgram) {
    for (const QStringList& options : {QStringList{"--non-modal"}, QStringList{}}) {
        const Run r = run("lookups", options);
        const std::string mode = options.isEmpty() ? "modal" : "non-modal";
        EXPECT_TRUE(r.finished) << mode << "\n" << shown(r.said);
        EXPECT_EQ(r.status, 0) << mode << "\n" << r.err.toStdString();
        EXPECT_EQ(shown(r.said),
                  shown({"closing the look-up with OK", "after OK the report is open, manifest 10",
                         "closing the look-up with a double click",
                         "after a double click the report is open, manifest 10",
                         "closing the look-up with Esc",
                         "after Esc the report is open, manifest 10", "Sair"}))
            << mode;
    }
}

}  // namespace

namespace {

// --manifest fills the field in once the window shows, the focus in it, so that
// one click on "Visualiza" previews that manifest.
TEST_F(HostWindow, OpensReadyOnTheManifestGiven) {
    for (const QStringList& options : {QStringList{}, QStringList{"--non-modal"}}) {
        const Run r = run("manifest", QStringList{"--manifest", "10"} + options);
        const std::string mode = options.isEmpty() ? "modal" : "non-modal";
        EXPECT_TRUE(r.finished) << mode << "\n" << shown(r.said);
        EXPECT_EQ(r.status, 0) << mode << "\n" << r.err.toStdString();
        EXPECT_EQ(shown(r.said),
                  shown({"manifest field: 10", "focus: nEdit1", "window: F_Preview", "Sair"}))
            << mode;
    }
}

}  // namespace
