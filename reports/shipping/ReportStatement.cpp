/*
 * Builds the report's SQL as a list of lines plus named bindings, then puts them on a query.
 * reportStatement starts from a layout's base text, and appendFilters adds an AND condition and
 * its binding for the panel rows that are on. The inner statement is then closed, and the outer
 * production-date condition, grouping and ordering follow. The summary and manifest-notes
 * statements reuse the same filter or visibility texts over their own bases. A Statement is plain
 * data until applyTo, which replaces the query's text and then binds each parameter by name.
 */
#include "ReportStatement.h"

#include <charconv>
#include <functional>

#include "ReportTexts.h"
#include "platform/db/ParameterList.h"
#include "platform/db/Query.h"

namespace shipping {

namespace {

// Strips only spaces and tabs from both ends; an all-blank text gives an empty item, which
// parseLineList rejects.
std::string trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// Date and DateTime bindings both carry the day number; only the FieldType tag makes applyTo set a
// date or a date-time.
db::Variant dayNumber(double value) {
    return db::Variant(db::DayNumber{value});
}

Binding number(const char* name, double value) {
    return {name, db::FieldType::Float, db::Variant(value)};
}

Binding text(const char* name, const std::string& value) {
    return {name, db::FieldType::Text, db::Variant(value)};
}

Binding date(const char* name, double value) {
    return {name, db::FieldType::Date, dayNumber(value)};
}

Binding dateTime(const char* name, double value) {
    return {name, db::FieldType::DateTime, dayNumber(value)};
}

// The condition on the line codes, one bound number per code.
void appendLineList(Statement& statement, const std::string& column, const std::string& list) {
    std::string condition = "  AND " + column + " IN (";
    int index = 0;
    // parseLineList runs in full before the loop, so a bad list throws LineListError before any
    // line or binding is pushed; "7, 12" gives "  AND LIN.CODIGO_LINHA IN (:LINHA_1, :LINHA_2)"
    // bound to 7 and 12.
    for (std::int64_t code : parseLineList(list)) {
        const std::string name = "LINHA_" + std::to_string(++index);
        condition += (index > 1 ? ", :" : ":") + name;
        statement.bindings.push_back({name, db::FieldType::Integer, db::Variant(code)});
    }
    statement.lines.push_back(condition + ")");
}

// The filter lines in their order, on the report's inner statement or on the
// summary view; `production` adds the production dates where the summary has
// them (the report compares them in its outer statement).
void appendFilters(Statement& statement, const FilterPanel& p, bool summary) {
    // Pushes the text of the kFiltros entry with that filter, in its summary (V-based) or report
    // form; both forms use the same parameter names, so the bindings pushed below serve either.
    const auto line = [&](Filtro filtro) {
        for (const auto& f : kFiltros) {
            if (f.filtro == filtro) {
                statement.lines.push_back(summary ? f.resumo : f.relatorio);
            }
        }
    };
    auto& b = statement.bindings;
    // The mode picks exactly one of the two region conditions, and both read regionCode.
    if (p.region && p.mode == FilterMode::Team) {
        line(Filtro::EquipeVenda);
        b.push_back(number("ID_EQUIPE_VENDA", p.regionCode));
    }
    if (p.region && p.mode == FilterMode::Region) {
        line(Filtro::RegiaoVenda);
        b.push_back(number("SEQUENCIAL_REGIAO_VENDA", p.regionCode));
    }
    if (p.manifest) {
        line(Filtro::Romaneio);
        b.push_back(number("SEQ_ROM", p.manifestCode));
    }
    if (p.order) {
        line(Filtro::Pedido);
        b.push_back(number("SEQ_PED", p.orderCode));
        // In the synthetic report, an order filter turns each kDetalhesMarker already in the lines
        // (the base text included) into kDetalhesColunas; reportStatement then appends
        // kDetalhesGroupBy so the grouping names the same columns.
        if (p.synthetic && !summary) {
            for (auto& text : statement.lines) {
                for (auto at = text.find(kDetalhesMarker); at != std::string::npos;
                     at = text.find(kDetalhesMarker, at)) {
                    text.replace(at, std::string(kDetalhesMarker).size(), kDetalhesColunas);
                }
            }
        }
    }
    if (p.agent) {
        line(Filtro::Agente);
        b.push_back(number("cod_rep", p.agentCode));
    }
    if (p.client) {
        line(Filtro::Cliente);
        b.push_back(number("COD_CLI", p.clientCode));
    }
    if (p.product) {
        line(Filtro::Produto);
        b.push_back(number("COD_PROD", p.productCode));
    }
    if (p.lines) {
        appendLineList(statement, summary ? "V.CODIGO_LINHA" : "LIN.CODIGO_LINHA", p.lineList);
    }
    if (p.box) {
        line(Filtro::Caixa);
        b.push_back(text("CAIXA", p.boxNumber));
    }
    if (p.production && summary) {
        statement.lines.push_back(kProducaoResumo);
        b.push_back(date("DT_PROD_INI", p.productionStart));
        b.push_back(date("DT_PROD_FIM", p.productionEnd));
    }
    if (p.packing) {
        line(Filtro::Etiqueta);
        b.push_back(date("DT_ETQ_INI", p.packingStart));
        b.push_back(date("DT_ETQ_FIM", p.packingEnd));
    }
    if (p.movement) {
        line(Filtro::Movimento);
        b.push_back(dateTime("DT_MOVIM_INI", p.movementStart));
        b.push_back(dateTime("DT_MOVIM_FIM", p.movementEnd));
    }
    if (p.invoicing) {
        line(Filtro::Faturamento);
        b.push_back(dateTime("DT_FATURA_INI", p.invoicingStart));
        b.push_back(dateTime("DT_FATURA_FIM", p.invoicingEnd));
    }
    if (p.plantUnit) {
        line(Filtro::UnidadeFabril);
        b.push_back(text("UNID_FABRIL", p.plantUnitText));
    }
    // Unlike the other rows, having the row on is not enough: the field's text must also compare
    // above "0".
    if (productionOrderApplies(p)) {
        line(Filtro::OrdemProducao);
        b.push_back(number("ID_TABELA_PCP", p.productionOrderCode));
    }
}

void append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

}  // namespace

// Closing first lets the text be replaced; each binding goes to its named parameter through the
// setter for its tag, with the Variant converted to that type, and any other tag passes the
// Variant as it is.
void Statement::applyTo(db::Query& query) const {
    query.close();
    query.sql().assign(lines);
    for (const Binding& binding : bindings) {
        db::Param& param = query.paramByName(binding.name);
        switch (binding.type) {
            case db::FieldType::Float:
                param.setFloat(binding.value.toDouble());
                break;
            case db::FieldType::Integer:
                param.setInteger(binding.value.toInt64());
                break;
            case db::FieldType::Text:
                param.setText(binding.value.toString());
                break;
            case db::FieldType::Date:
                param.setDate(binding.value.toDayNumber());
                break;
            case db::FieldType::DateTime:
                param.setDateTime(binding.value.toDayNumber());
                break;
            default:
                param.setValue(binding.value);
                break;
        }
    }
}

// Splits on every comma, so an empty item before, between or after commas throws; from_chars must
// consume the whole trimmed item, so "1.5", "x" or a value beyond int64 also throws. For example,
// " 3 ,40" gives {3, 40}.
std::vector<std::int64_t> parseLineList(const std::string& text) {
    std::vector<std::int64_t> codes;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        const std::string item =
            trimmed(text.substr(start, comma == std::string::npos ? comma : comma - start));
        std::int64_t code = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), code);
        if (item.empty() || error != std::errc() || end != item.data() + item.size()) {
            throw LineListError(item.empty() ? "empty item"
                                             : "'" + item + "' is not a whole number");
        }
        codes.push_back(code);
        if (comma == std::string::npos) {
            return codes;
        }
        start = comma + 1;
    }
}

bool productionOrderApplies(const FilterPanel& panel) {
    // This is a std::string comparison, character by character: "5" and "05" pass, while "0", ""
    // and "-3" do not.
    return panel.productionOrder && panel.productionOrderText > "0";
}

Statement reportStatement(const std::string& baseText, const FilterPanel& p) {
    // The filters follow the base text directly, so the base must end inside the inner statement's
    // WHERE; kFechaInterno then closes that statement as T.
    Statement statement{db::splitLines(baseText), {}};
    appendFilters(statement, p, false);
    statement.lines.push_back(kFechaInterno);
    if (p.production) {
        statement.lines.push_back(kProducaoWhere);
        statement.bindings.push_back(date("DT_PROD_INI", p.productionStart));
        statement.bindings.push_back(date("DT_PROD_FIM", p.productionEnd));
    }
    // The synthetic grouping gets the detail columns only when an order is filtered, matching the
    // marker replacement in appendFilters; traceability adds one more sort key after the layout's
    // order-by.
    if (p.synthetic) {
        append(statement.lines, kSinteticoGroupBy);
        if (p.order) {
            append(statement.lines, kDetalhesGroupBy);
        }
        append(statement.lines, kSinteticoOrderBy);
        if (p.traceability) {
            statement.lines.push_back(kSinteticoRastreabilidadeOrder);
        }
    } else {
        append(statement.lines, kAnaliticoGroupBy);
        append(statement.lines, kAnaliticoOrderBy);
        if (p.traceability) {
            statement.lines.push_back(kAnaliticoRastreabilidadeOrder);
        }
    }
    // EMPRESA is always bound, after every filter binding; QUEBRA is bound only for the synthetic
    // layout.
    statement.bindings.push_back(number("EMPRESA", p.company));
    if (p.synthetic) {
        statement.bindings.push_back(number("QUEBRA", p.quebra));
    }
    return statement;
}

Statement slaughterSummaryStatement(const FilterPanel& p) {
    // The summary base ends in WHERE 1 = 1, so the filter, company and visibility lines can all
    // start with AND; visibility applies to the view through alias V.
    Statement statement{kResumoAbateBase, {}};
    appendFilters(statement, p, true);
    statement.lines.push_back(kEmpresaResumo);
    append(statement.lines, visibilidade(p.mode, "V"));
    append(statement.lines, kResumoAbateTail);
    statement.bindings.push_back(number("EMPRESA", p.company));
    return statement;
}

Statement manifestNotesStatement(const FilterPanel& p) {
    // manifestCode is bound whether or not the manifest row is on; visibility applies to the
    // orders through PED.
    Statement statement{kObservacoesRomaneioBase, {}};
    append(statement.lines, visibilidade(p.mode, "PED"));
    statement.lines.push_back(kObservacoesRomaneioOrder);
    statement.bindings.push_back(number("SEQUENCIAL_ROMANEIO", p.manifestCode));
    statement.bindings.push_back(number("EMPRESA", p.company));
    return statement;
}

}  // namespace shipping
