#pragma once

#include <QImage>
#include <QString>

#include <memory>
#include <string>

#include "platform/db/Variant.h"

namespace db {
class Query;
}

// The small database routines every form of the module shares. Each runs one
// statement on a temporary query of the database "Data_Base" and frees it.

// Reads the host's session hand-off rows ("*BDE*NAME", value), deletes them, and
// returns them as "NAME=value" lines, each ended by CR LF. A row with a control
// character in its name or value is refused.
std::string LeParametrosSessao();
// The server's date and time, as a day number.
double DataHoraServidor();
// The company of the database session, a 32-bit integer.
db::Variant EmpresaAtual();
// The company's corporate name in upper case (a to z only), "" when unknown, and
// "<Todas>" for a code of 0 or less.
std::string RazaoSocialEmpresa(double codigo);
// The session company's logo, or none when there is none or it is not a Windows
// bitmap; never fails.
std::unique_ptr<QImage> LogotipoEmpresa();
// The database user of the connection.
std::string UsuarioAtual();
// The first value of "SELECT value FROM table WHERE key = :1 [AND (condition)]",
// or null. The texts are the caller's fixed texts; the key value is bound.
db::Variant BuscaValor(const std::string& tabela, const std::string& valor,
                       const std::string& chave, const std::string& condicao,
                       const db::Variant& valorChave);
// Replaces every occurrence of `find` (case-sensitive, never overlapping, the
// replacement never searched again); an empty `find` finds nothing.
std::string SubstituiTexto(const std::string& texto, const std::string& find,
                           const std::string& replacement);
// SubstituiTexto on every line of the query's statement.
void SubstituiTextoSQL(db::Query& query, const std::string& find, const std::string& replacement);

// The database name the module's statements use.
inline constexpr const char* kDatabaseName = "Data_Base";
