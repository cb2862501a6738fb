// shipping-host: plays the ERP. Opens the plant database in the engine's default
// session as the user, sets the session as the ERP does, leaves the hand-off rows,
// loads the module, and calls DBSync, Ex_F_RExpedicaoV2 and LibExit.

#include <dlfcn.h>

#include <QApplication>
#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "host/Exports.h"
#include "platform/db/engine_c_api.h"
#include "standin/Standin.h"

namespace {

struct Options {
    std::string database;
    std::string user = "GERENTE";
    std::string language = "1";
    std::string company = "1";
    std::string plugin;
    bool nonModal = false;
};

[[noreturn]] void usage(const std::string& message) {
    std::cerr << "shipping-host: " << message << "\n"
              << "usage: shipping-host [--db FILE] [--user NAME] [--language N] [--company N]\n"
                 "                     [--plugin LIBRARY] [--non-modal]\n"
                 "The user's password is read from VORDA_DB_PASSWORD.\n";
    std::exit(2);
}

Options parse(const QStringList& arguments) {
    Options options;
    const QString here = QCoreApplication::applicationDirPath();
    options.database = (here + "/../demo/demo.db").toStdString();
    options.plugin = (here + "/../lib/libexpedicao.so").toStdString();
    for (int i = 1; i < arguments.size(); ++i) {
        const QString argument = arguments[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= arguments.size()) {
                usage(argument.toStdString() + " needs a value");
            }
            return arguments[++i].toStdString();
        };
        if (argument == "--db") {
            options.database = value();
        } else if (argument == "--user") {
            options.user = value();
        } else if (argument == "--language") {
            options.language = value();
        } else if (argument == "--company") {
            options.company = value();
        } else if (argument == "--plugin") {
            options.plugin = value();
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

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);  // the host's own: the module reuses it
    const Options options = parse(application.arguments());
    standin_install();
    const char* password = std::getenv("VORDA_DB_PASSWORD");
    const std::string login =
        "USER NAME=" + options.user + "\nPASSWORD=" + (password ? password : "");
    vdb_handle handle = vdb_open(options.database.c_str(), login.c_str());
    if (!handle) {
        std::cerr << "shipping-host: " << vdb_last_error() << '\n';
        return 1;
    }
    void* library = nullptr;
    try {
        exec(handle, "ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY'");
        exec(handle, "BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;", {"empresa"},
             {options.company.c_str()});
        // The hand-off: the connection's parameters (never its password), the
        // language and the company.
        const std::vector<std::pair<std::string, std::string>> rows = {
            {"SERVER NAME", options.database},
            {"USER NAME", options.user},
            {"LANGUAGE", options.language},
            {"DEFAULT COMPANY", options.company}};
        int order = 0;
        for (const auto& [name, value] : rows) {
            const std::string bdeName = "*BDE*" + name;
            const std::string n = std::to_string(++order);
            exec(handle,
                 "insert into vorda.vorda_session (name, c_value, n_value) values (:n, :v, :o)",
                 {"n", "v", "o"}, {bdeName.c_str(), value.c_str(), n.c_str()});
        }
        library = dlopen(options.plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            throw std::runtime_error(dlerror());
        }
        using Export = void EXPEDICAO_CALL (*)(uintptr_t, uintptr_t, uintptr_t);
        using SyncExport = void EXPEDICAO_CALL (*)(uintptr_t, void*, uintptr_t);
        symbol<SyncExport>(library, "DBSync")(0, handle, 0);
        symbol<Export>(library, "Ex_F_RExpedicaoV2")(0, options.nonModal ? 0 : 1, 0);
        if (options.nonModal) {
            QApplication::exec();  // until the last window closes
        }
        symbol<Export>(library, "LibExit")(0, 0, 0);
        dlclose(library);
    } catch (const std::exception& error) {
        std::cerr << "shipping-host: " << error.what() << '\n';
        if (library) {
            dlclose(library);
        }
        vdb_close(handle);
        return 1;
    }
    vdb_close(handle);
    return 0;
}
