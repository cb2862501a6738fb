/*
 * Holds the shared helpers. Each one makes a fresh query on the module's database, runs one
 * statement, and frees the query when it goes out of scope. Most of them read a single value from
 * the current session, such as the server time, company, user or logo. BuscaValor and the text
 * replacers are the general pieces the forms build on.
 */
#include "DatabaseRoutines.h"

#include "platform/db/ParameterList.h"
#include "platform/db/Query.h"

namespace {

// A temporary query on the module's database, freed when it goes out of scope.
std::unique_ptr<db::Query> temporaryQuery(const char* databaseName = kDatabaseName) {
    auto query = std::make_unique<db::Query>();
    query->setDatabaseName(databaseName);
    return query;
}

}  // namespace

std::string LeParametrosSessao() {
    // The hand-off rows are all read first and deleted only after the loop, so the delete runs
    // only once every row has been turned into a line.
    auto query = temporaryQuery("data_base");
    query->sql().add("select * from vorda.vorda_session where name like '*BDE*%' order by n_value");
    query->open();
    std::string text;
    for (query->first(); !query->eof(); query->next()) {
        // Each row is one parameter line: one that would make more is refused.
        const std::string name = query->fieldByName("name").asString();
        const std::string value = query->fieldByName("c_value").asString();
        db::refuseControlCharacters("The hand-off row " + name, name + value);
        // Each "*BDE*" in the name is removed, so the row ("*BDE*LANGUAGE", "2") becomes
        // "LANGUAGE=2\r\n". Lines follow n_value order.
        text += SubstituiTexto(name, "*BDE*", "") + "=" + value + "\r\n";
    }
    query->sql().setText("delete vorda.vorda_session where name like '*BDE*%'");
    query->execSQL();
    return text;
}

double DataHoraServidor() {
    auto query = temporaryQuery();
    query->sql().add("SELECT SYSDATE \"Data\" FROM DUAL");
    query->open();
    return query->fieldByName("Data").asDateTime();
}

db::Variant EmpresaAtual() {
    auto query = temporaryQuery();
    query->sql().add("select VORDA.PKG_VORDA.Get_Empresa EMPRESA from dual");
    query->open();
    // The value is narrowed to 32 bits and then stored as a 64-bit integer, so callers always
    // receive the same integer type.
    return db::Variant(static_cast<std::int64_t>(
        static_cast<std::int32_t>(query->fieldByName("EMPRESA").asInteger())));
}

std::string RazaoSocialEmpresa(double codigo) {
    // Codes of 0 or less return without querying. A code with no row returns an empty name, which
    // toUpperAscii leaves unchanged.
    if (codigo <= 0) {
        return "<Todas>";
    }
    auto query = temporaryQuery();
    query->sql().add(
        "select RAZAO_SOCIAL NOME from VORDA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    query->paramByName("empresa").setFloat(codigo);
    query->open();
    // Only a to z change: accented letters keep their case.
    return db::toUpperAscii(query->eof() ? std::string() : query->fieldByName("NOME").asString());
}

std::unique_ptr<QImage> LogotipoEmpresa() {
    try {
        auto query = temporaryQuery();
        query->sql().add("SELECT LOGOTIPO FROM VORDA_FIS.EMPRESA");
        // The company is the one the session holds according to the package, not a code passed in.
        query->sql().add(" WHERE CODIGO_EMPRESA = VORDA.PKG_VORDA.GET_EMPRESA");
        query->open();
        if (query->eof() || query->fieldByName("LOGOTIPO").isNull()) {
            return nullptr;
        }
        const db::Blob bytes = query->fieldByName("LOGOTIPO").asBlob();
        auto image = std::make_unique<QImage>();
        // Only the Windows bitmap format is tried, so a logo stored as any other image gives none.
        if (!image->loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP")) {
            return nullptr;
        }
        return image;
    } catch (...) {
        return nullptr;  // a missing logo and a failure alike give none
    }
}

std::string UsuarioAtual() {
    auto query = temporaryQuery();
    query->sql().add("select user \"USER\" from dual");
    query->open();
    return query->fieldByName("USER").asString();
}

db::Variant BuscaValor(const std::string& tabela, const std::string& valor,
                       const std::string& chave, const std::string& condicao,
                       const db::Variant& valorChave) {
    auto query = temporaryQuery("data_base");
    query->sql().clear();
    // With valor "NOME", tabela "T", chave "COD" and condicao "ATIVO='S'", the statement is
    // "SELECT NOME FROM T WHERE COD = :1" plus "AND (ATIVO='S')". The key is always bound as text.
    query->sql().add("SELECT " + valor + " FROM " + tabela + " WHERE " + chave + " = :1");
    if (!condicao.empty()) {
        query->sql().add("AND (" + condicao + ")");
    }
    query->paramByName("1").setText(valorChave.toString());
    query->open();
    if (query->eof()) {
        return {};
    }
    // The result is the first field of the first row. With no row it is the default Variant.
    return query->fields().front().value();
}

std::string SubstituiTexto(const std::string& texto, const std::string& find,
                           const std::string& replacement) {
    if (find.empty()) {
        return texto;
    }
    std::string result;
    std::size_t from = 0;
    // For "a*BDE*b*BDE*": at 1 it appends "a" and sets from to 6; at 7 it appends "b" and sets
    // from to 12; then nothing is found and the empty rest is appended, giving "ab". For "aaa"
    // with find "aa", only the first pair is replaced, and the last "a" is kept.
    for (auto at = texto.find(find); at != std::string::npos; at = texto.find(find, from)) {
        result.append(texto, from, at - from);
        result += replacement;
        from = at + find.size();
    }
    result.append(texto, from, std::string::npos);
    return result;
}

void SubstituiTextoSQL(db::Query& query, const std::string& find, const std::string& replacement) {
    // The replacement works line by line, so an occurrence split across two statement lines is not
    // found.
    for (std::size_t i = 0; i < query.sql().count(); ++i) {
        query.sql().set(i, SubstituiTexto(query.sql()[i], find, replacement));
    }
}
