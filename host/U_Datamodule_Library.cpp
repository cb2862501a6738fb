/*
 * Builds the module's data container: it reads the deployment settings once, fills the
 * connection's built-in parameters from them, and hooks two steps onto the connection's own login.
 * The hook before connect refuses that login when the settings file was refused. The hook after
 * connect enables the role, sets the session formats and sets the company. On creation it also
 * loads the component suite's translations from a file beside the executable, if there is one.
 */
#include "U_Datamodule_Library.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include "DeploymentSettings.h"
#include "host/routines/DatabaseRoutines.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "platform/ui/FormatSettings.h"
#include "platform/ui/Translation.h"

// Lines before the first "[section]" and lines without '=' are skipped. The key is the trimmed
// line up to the first '=' and the value is everything after it, so "a=b=c" gives key "a" and
// value "b=c". A later duplicate key in the same section overwrites the earlier one.
void TcxLocalizer::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw db::EngineError("Cannot open file \"" + path.toStdString() + "\"");
    }
    QTextStream in(&file);
    std::vector<std::map<QString, QString>> sections;
    languages.clear();
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            languages.push_back(line.mid(1, line.size() - 2));
            sections.emplace_back();
        } else if (!sections.empty() && line.contains(QLatin1Char('='))) {
            sections.back()[line.section(QLatin1Char('='), 0, 0)] =
                line.section(QLatin1Char('='), 1);
        }
    }
    // With "[Português]" then "[English]", languages holds both and texts takes the English
    // section; a file of one section still activates the localizer, with no texts.
    languageIndex = 1;  // the file's second language
    texts = sections.size() > 1 ? sections[1] : std::map<QString, QString>{};
    active = true;
}

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("DataModule_Library"));
    // The name has to match the one every query of the module sets, or those queries would find no
    // connection.
    Database1.setDatabaseName(kDatabaseName);
    Database1.setDriverName("ORACLE");
    Database1.setLoginPrompt(false);
    // A refused settings file leaves every setting empty: the module still takes
    // the host's connection, and refuses its own login with the reason.
    DeploymentSettings settings;
    try {
        settings = DeploymentSettings::load();
    } catch (const SettingsFileRefused& refused) {
        settingsRefusal_ = refused.what();
        qWarning("expedicao: %s", refused.what());
    }
    // Kept because the role statement runs at each own login, long after these settings have gone
    // out of scope.
    rolePassword_ = settings.rolePassword;
    Database1.setParams(builtInParameters(settings));
    // The refusal is raised at login rather than at construction, so that a host which hands over
    // its own connection never meets it.
    Database1.setBeforeConnect([this](db::Database&) {
        if (!settingsRefusal_.empty()) {
            throw SettingsFileRefused(settingsRefusal_);
        }
    });
    Database1.setAfterConnect([this](db::Database& sender) { Database1AfterConnect(sender); });
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() = default;

ui::LanguageDispatcher& TDataModule_Library::siLangDispatcher_Main() {
    return ui::LanguageDispatcher::instance();
}

void TDataModule_Library::DataModuleCreate() {
    const QString path =
        QCoreApplication::applicationDirPath() + QStringLiteral("/traducaodevexpress.ini");
    // With no file the localizer stays inactive and the suite keeps its own texts.
    if (!QFileInfo::exists(path)) {
        return;
    }
    // A file that cannot be read as translations leaves the built-in texts: the
    // module must load whatever lies beside the host.
    try {
        cxLocalizer.loadFromFile(path);
    } catch (const std::exception& error) {
        qWarning("expedicao: %s ignored, the built-in texts stay: %s", qPrintable(path),
                 error.what());
    }
}

// A refused settings file leaves SERVER NAME and PASSWORD with nothing after the '='. DEFAULT
// COMPANY here is the value that defaultCompany reads back after login.
db::ParameterList TDataModule_Library::builtInParameters(const DeploymentSettings& settings) {
    return {"SERVER NAME=" + settings.serverName,
            "NET PROTOCOL=TNS",
            "OPEN MODE=READ/WRITE",
            "SCHEMA CACHE SIZE=8",
            "LANGDRIVER=BLLT1PT0",
            "SQLQRYMODE=SERVER",
            "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
            "SCHEMA CACHE TIME=-1",
            "MAX ROWS=-1",
            "BATCH COUNT=200",
            "ENABLE SCHEMA CACHE=FALSE",
            "SCHEMA CACHE DIR=",
            "ENABLE BCD=FALSE",
            "ENABLE INTEGERS=FALSE",
            "LIST SYNONYMS=NONE",
            "ROWSET SIZE=20",
            "BLOBS TO CACHE=6144",
            "BLOB SIZE=8192",
            "USER NAME=vorda$admin",
            "PASSWORD=" + settings.password,
            "DEFAULT COMPANY=1"};
}

double TDataModule_Library::defaultCompany(const db::ParameterList& parameters) {
    QString text = QString::fromStdString(parameters.value("DEFAULT COMPANY")).trimmed();
    // The separator is escaped because it may be '.', which a regular expression would read as any
    // character.
    const QString separator =
        QRegularExpression::escape(QString(ui::formatSettings().decimalSeparator));
    const QRegularExpression number(QStringLiteral("^[+-]?\\d+(%1\\d+)?$").arg(separator));
    // With ',' as the separator, " 12 " gives 12, "-2,5" gives -2.5, and "2.5", "abc" or "" give
    // 1.
    if (!number.match(text).hasMatch()) {
        return 1;
    }
    text.replace(ui::formatSettings().decimalSeparator, QLatin1Char('.'));
    return text.toDouble();
}

std::string TDataModule_Library::roleStatement(const std::string& rolePassword) {
    // A role password goes into the statement as a quoted identifier, which
    // cannot hold a double quote: such a setting is refused, not spliced in.
    if (rolePassword.find('"') != std::string::npos) {
        throw db::EngineError("The configured role password cannot contain '\"'");
    }
    return "SET ROLE VORDA_USER IDENTIFIED BY \"" + rolePassword + "\"";
}

void TDataModule_Library::Database1AfterConnect(db::Database& sender) {
    db::Query query(sender.session());
    query.setDatabaseName(kDatabaseName);
    // The role comes first because only through it can the package calls that follow reach the
    // plant's data.
    query.sql().add(roleStatement(rolePassword_));
    query.execSQL();
    query.sql().setText("BEGIN VORDA.SET_NLS_PARAMETERS; END;");
    query.execSQL();
    // This runs on the connecting database's own session and parameters, while SetEmpresa works on
    // the default session.
    setCompany(sender.session(), defaultCompany(sender.params()));
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    setCompany(db::EngineSession::defaultSession(), codigo_empresa);
}

void TDataModule_Library::setCompany(db::EngineSession& session, double company) {
    db::Query query(session);
    query.setDatabaseName(kDatabaseName);
    query.sql().add("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;");
    // The code is bound as a parameter, not spliced into the statement text.
    query.paramByName("empresa").setFloat(company);
    query.execSQL();
}
