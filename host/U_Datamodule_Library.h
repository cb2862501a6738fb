#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <string>
#include <vector>

#include "platform/db/Database.h"

namespace ui {
class LanguageDispatcher;
}

struct DeploymentSettings;

// The component suite's localizer: inactive until a translation file is loaded.
struct TcxLocalizer {
    bool active = false;
    int languageIndex = -1;
    std::vector<QString> languages;    // sections of the file, in order
    std::map<QString, QString> texts;  // of the selected language
    // Loads an INI file of one section per language; throws when it cannot be read.
    void loadFromFile(const QString& path);
};

// The module's shared non-visual container: the one database connection
// "Data_Base", the language dispatcher and the suite's localizer.
class TDataModule_Library : public QObject {
    Q_OBJECT

public:
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    db::Database Database1;
    TcxLocalizer cxLocalizer;
    ui::LanguageDispatcher& siLangDispatcher_Main();

    // Creation handler: loads "traducaodevexpress.ini" beside the host's executable.
    void DataModuleCreate();
    // After an own login only: role, session formats, session company.
    void Database1AfterConnect(db::Database& sender);
    // The statement that enables the role VORDA_USER, through which alone a
    // login reaches the plant's data, with the deployment's role password.
    static std::string roleStatement(const std::string& rolePassword);
    void SetEmpresa(double codigo_empresa);

    // The built-in parameter list, in order, with the deployment's settings.
    static db::ParameterList builtInParameters(const DeploymentSettings& settings);
    // DEFAULT COMPANY read with the module's decimal separator; 1 when missing or
    // not a number.
    static double defaultCompany(const db::ParameterList& parameters);

private:
    // The session's company through the database's package, on `session`.
    static void setCompany(db::EngineSession& session, double company);

    std::string rolePassword_;     // from the deployment settings, read once
    std::string settingsRefusal_;  // why the settings file is not used, if it is not
};
