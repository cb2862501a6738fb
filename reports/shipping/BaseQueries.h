#pragma once

namespace shipping {

// The stored base texts of the shipping conference report, one per layout, mode
// and traceability option. Each ends inside its inner statement's WHERE clause;
// the report appends its filters, the closing ") T", grouping and ordering.
extern const char* const Q_ExpedicaoAnalitico;
extern const char* const Q_ExpedicaoAnaliticoEquipe;
extern const char* const Q_ExpedicaoSintetico;
extern const char* const Q_ExpedicaoSinteticoRast;
extern const char* const Q_ExpedicaoSinteticoEquipe;
extern const char* const Q_ExpedicaoSinteticoEquipeRast;

}  // namespace shipping
