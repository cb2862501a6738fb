// A look-up's search word, whatever it holds, becomes one comparison with one
// string literal: the searched statement always parses as a single statement.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lookup/SearchStatement.h"
#include "platform/db/oracle/Parser.h"

namespace {

const char* const kOperators[] = {"Contendo", "Iniciado", "Finalizado", "=", ">=", "<>"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 512) {
        return -1;
    }
    const std::string word(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto option = static_cast<CaseOption>(data[0] % 3);
    const char* operador = kOperators[(data[0] / 3) % std::size(kOperators)];
    auto lines = lookupStatement("SELECT CODIGO, DESCRICAO FROM VORDA_VEN.PRODUTO", "CODIGO");
    applySearch(lines, searchTerms(option, "DESCRICAO", word), operador);
    applySort(lines, "DESCRICAO");
    std::string sql;
    for (const auto& line : lines) {
        sql += line + "\n";
    }
    oracle::parseStatement(sql);  // a syntax error here is a rewrite that let the word out
    return 0;
}
