// shipping-host: plays the ERP. Opens the plant database in the engine's default
// session as the user, sets the session as the ERP does, leaves the hand-off rows,
// loads the module, and calls DBSync, Ex_F_RExpedicaoV2 and LibExit. With the
// command "report" it runs the report into a PDF file instead, for schedulers
// and scripts, without any window.

#include <dlfcn.h>

#include <QApplication>
#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "HostWindow.h"
#include "host/DeploymentSettings.h"
#include "host/Exports.h"
#include "host/Module.h"
#include "host/U_Datamodule_Library.h"
#include "platform/db/ParameterList.h"
#include "platform/db/engine_c_api.h"
#include "platform/report/OutputFile.h"
#include "platform/ui/Application.h"
#include "reports/shipping/BatchReport.h"
#include "standin/Standin.h"

namespace {

struct Options {
    std::string database;
    std::string user = "GERENTE";
    std::string language = "1";
    std::string company = "1";
    std::string plugin;
    bool nonModal = false;
    QString manifest;     // filled in when the window opens
    bool report = false;  // a batch run of the report into a PDF file
    QStringList reportOptions;
};

constexpr const char* kUsage =
    "usage: shipping-host [options]                  open the report window as the ERP does\n"
    "       shipping-host [options] report [report options] --pdf OUT.pdf [--xlsx OUT.xlsx]\n"
    "                                                run the report into a PDF file (and its\n"
    "                                                rows into a workbook), no window\n"
    "options:\n"
    "  --db FILE                  plant database (default: the demo database)\n"
    "  --user NAME                user (default: GERENTE); password from VORDA_DB_PASSWORD\n"
    "  --language N               interface language: 1 Portuguese, 2 Spanish, 3 English\n"
    "  --company N                session company (default: 1)\n"
    "  --plugin LIBRARY           the module to load (default: lib/libexpedicao.so)\n"
    "  --non-modal                open the window non-modal and run until it closes\n"
    "  --manifest N               open the window with this load manifest filled in\n"
    "  --help                     this text\n"
    "The login enables the role VORDA_USER, through which alone it reaches the plant's\n"
    "data on a server, with the ROLE PASSWORD of the deployment settings (the file that\n"
    "VORDA_EXPEDICAO_CONFIG names, else expedicao.conf beside the program), as the ERP\n"
    "does; without one it enables none.\n";

void printHelp() {
    std::cout << kUsage << "report options:\n"
              << shipping::batchOptionsHelp().toStdString()
              << "exit status of a report run: 0 printed; 1 refused or nothing to print (the\n"
                 "form's message on standard error); 2 wrong command line; 3 an error.\n";
}

[[noreturn]] void usage(const std::string& message) {
    std::cerr << "shipping-host: " << message << "\n" << kUsage;
    std::exit(2);
}

Options parse(const QStringList& arguments, const QString& here) {
    Options options;
    options.database = (here + "/../demo/demo.db").toStdString();
    options.plugin = (here + "/../lib/libexpedicao.so").toStdString();
    for (int i = 1; i < arguments.size(); ++i) {
        const QString argument = arguments[i];
        // Every value becomes a connection parameter or a hand-off row: one line.
        auto value = [&]() -> std::string {
            if (i + 1 >= arguments.size()) {
                usage(argument.toStdString() + " needs a value");
            }
            if (shipping::isOption(arguments[i + 1])) {
                usage(argument.toStdString() + " needs a value, not the option " +
                      arguments[i + 1].toStdString());
            }
            const std::string given = arguments[++i].toStdString();
            if (db::hasControlCharacter(given)) {
                usage(argument.toStdString() + " must not contain control characters");
            }
            return given;
        };
        if (argument == "--help" || argument == "-h") {
            printHelp();
            std::exit(0);
        } else if (argument == "report") {
            options.report = true;
            options.reportOptions = arguments.mid(i + 1);
            break;
        } else if (argument == "--db") {
            options.database = value();
        } else if (argument == "--user") {
            options.user = value();
            if (options.user.empty()) {
                usage("--user needs a login name");
            }
        } else if (argument == "--language") {
            options.language = value();
            if (options.language != "1" && options.language != "2" && options.language != "3") {
                usage("--language is 1 (Portuguese), 2 (Spanish) or 3 (English), not \"" +
                      options.language + "\"");
            }
        } else if (argument == "--company") {
            const std::string given = value();
            try {
                options.company = std::to_string(static_cast<long long>(
                    shipping::codeOf(argument, QString::fromStdString(given))));
            } catch (const shipping::BatchUsageError& error) {
                usage(error.what());
            }
        } else if (argument == "--plugin") {
            options.plugin = value();
        } else if (argument == "--manifest") {
            options.manifest = QString::fromStdString(value());
        } else if (argument == "--non-modal") {
            options.nonModal = true;
        } else {
            usage("unknown option " + argument.toStdString());
        }
    }
    return options;
}

void exec(vdb_handle handle, const char* sql, std::vector<const char*> names = {},
          std::vector<const char*> values = {}) {
    if (vdb_exec(handle, sql, static_cast<int>(names.size()), names.data(), values.data()) != 0) {
        throw std::runtime_error(vdb_last_error());
    }
}

template <typename Function>
Function symbol(void* library, const char* name) {
    void* found = dlsym(library, name);
    if (!found) {
        throw std::runtime_error(std::string("the module has no export ") + name);
    }
    return reinterpret_cast<Function>(found);
}

// What the ERP does first on its connection: it enables the role of the plant's
// data with the deployment's role password.
void enableRole(vdb_handle handle) {
    const std::string password = DeploymentSettings::load().rolePassword;
    if (!password.empty()) {
        exec(handle, TDataModule_Library::roleStatement(password).c_str());
    }
}

// The hand-off the ERP leaves before it loads the module: the session's date
// format and company, and the connection's parameters (never its password),
// the language and the company.
void prepareSession(vdb_handle handle, const Options& options) {
    exec(handle, "ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY'");
    exec(handle, "BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;", {"empresa"},
         {options.company.c_str()});
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"SERVER NAME", options.database},
        {"USER NAME", options.user},
        {"LANGUAGE", options.language},
        {"DEFAULT COMPANY", options.company}};
    int order = 0;
    for (const auto& [name, value] : rows) {
        const std::string bdeName = "*BDE*" + name;
        const std::string n = std::to_string(++order);
        exec(handle, "insert into vorda.vorda_session (name, c_value, n_value) values (:n, :v, :o)",
             {"n", "v", "o"}, {bdeName.c_str(), value.c_str(), n.c_str()});
    }
}

// The window, through the module's exports as the ERP calls them.
void openWindow(vdb_handle handle, const Options& options) {
    if (!options.manifest.isEmpty()) {
        fillManifestWhenShown(options.manifest);
    }
    void* library = dlopen(options.plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        throw std::runtime_error(dlerror());
    }
    const std::unique_ptr<void, int (*)(void*)> unload(library, dlclose);
    using Export = void EXPEDICAO_CALL (*)(uintptr_t, uintptr_t, uintptr_t);
    using SyncExport = void EXPEDICAO_CALL (*)(uintptr_t, void*, uintptr_t);
    symbol<SyncExport>(library, "DBSync")(0, handle, 0);
    symbol<Export>(library, "Ex_F_RExpedicaoV2")(0, options.nonModal ? 0 : 1, 0);
    if (options.nonModal) {
        runUntilTheLastWindowCloses();
    }
    symbol<Export>(library, "LibExit")(0, 0, 0);
}

// "OUT.pdf: 3 pages, 42 boxes, 1034.250 kg net"
std::string summary(const QString& pdf, const shipping::BatchOutcome& outcome) {
    return QStringLiteral("%1: %2 %3, %4 boxes, %5 kg net")
        .arg(pdf)
        .arg(outcome.pages)
        .arg(outcome.pages == 1 ? "page" : "pages")
        .arg(outcome.boxes, 0, 'f', 0)
        .arg(outcome.netWeight, 0, 'f', 3)
        .toStdString();
}

// A batch run: the module's own code, linked in, on a form no screen shows.
int printReport(vdb_handle handle, const shipping::BatchRequest& request) {
    module::load();
    module::dbSync(reinterpret_cast<db::DatabaseHandle*>(handle));
    const shipping::BatchOutcome outcome = module::printReport(request);
    module::exit();
    module::unload();
    switch (outcome.result) {
        case shipping::BatchOutcome::Result::Printed: {
            // A file written to the standard output keeps it to itself.
            std::ostream& out =
                report::isStandardOutput(request.pdf) ||
                        (!request.xlsx.isEmpty() && report::isStandardOutput(request.xlsx))
                    ? std::cerr
                    : std::cout;
            out << summary(request.pdf, outcome) << '\n';
            if (!request.xlsx.isEmpty()) {
                out << request.xlsx.toStdString() << ": " << outcome.rows << " rows\n";
            }
            return 0;
        }
        case shipping::BatchOutcome::Result::Refused:
            std::cerr << "shipping-host: " << outcome.message.toStdString() << '\n';
            return 1;
        case shipping::BatchOutcome::Result::Failed:
            break;
    }
    std::cerr << "shipping-host: " << outcome.message.toStdString() << '\n';
    return 3;
}

// A batch run opens no window and needs no display: the offscreen platform,
// even with a display, unless the environment names one; a platform named
// there that needs a display it lacks (xcb without DISPLAY) is the offscreen
// one, and any other falls back on it when it cannot start.
void runWithoutADisplay() {
    const QString named = qEnvironmentVariable("QT_QPA_PLATFORM").trimmed();
    const auto lacks = [&](const char* platform, const char* display) {
        return named.startsWith(QLatin1String(platform)) && qEnvironmentVariableIsEmpty(display);
    };
    if (named.isEmpty() || lacks("xcb", "DISPLAY") || lacks("wayland", "WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (!named.contains(QLatin1String("offscreen"))) {
        qputenv("QT_QPA_PLATFORM", (named + QStringLiteral(";offscreen")).toLocal8Bit());
    }
}

// The folder of this executable, before any application object exists.
QString executableFolder() {
    return QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // Read before the application object: --help and a wrong command line need no display.
    Options options = parse(arguments, executableFolder());
    shipping::BatchRequest request;
    if (options.report) {
        try {
            request = shipping::parseBatchRequest(options.reportOptions);
        } catch (const shipping::BatchUsageError& error) {
            usage(error.what());
        }
        // The run's company is the session's: the host's unless the run names one.
        if (request.company) {
            options.company = std::to_string(static_cast<long long>(*request.company));
        } else {
            request.company = std::stod(options.company);
        }
        runWithoutADisplay();
    }
    // The host's own application object: the module reuses it. It sees only the
    // program's name: the toolkit takes none of the options above for its own
    // (it has a -plugin of its own).
    int toolkitArgc = 1;
    const std::unique_ptr<QApplication> application =
        options.report ? std::make_unique<ui::Application>(toolkitArgc, argv)
                       : std::make_unique<QApplication>(toolkitArgc, argv);
    standin_install();
    const char* password = std::getenv("VORDA_DB_PASSWORD");
    if (password && db::hasControlCharacter(password)) {
        usage("VORDA_DB_PASSWORD must not contain control characters");
    }
    db::ParameterList login;
    login.set("USER NAME", options.user);
    login.set("PASSWORD", password ? password : "");
    vdb_handle handle = vdb_open(options.database.c_str(), login.text().c_str());
    if (!handle) {
        std::cerr << "shipping-host: " << vdb_last_error() << '\n';
        return options.report ? 3 : 1;
    }
    int status = 0;
    try {
        enableRole(handle);
        prepareSession(handle, options);
        if (options.report) {
            status = printReport(handle, request);
        } else {
            openWindow(handle, options);
        }
    } catch (const std::exception& error) {
        std::cerr << "shipping-host: " << error.what() << '\n';
        status = options.report ? 3 : 1;
    }
    vdb_close(handle);
    return status;
}
