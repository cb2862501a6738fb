// demo-db: writes a small plant database to try the engine on.
// Tables of a schema are stored as "SCHEMA.TABLE".

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

namespace {

constexpr const char* kSchema = R"(
create table "VORDA.VORDA_SESSION" (NAME VARCHAR2(100), C_VALUE VARCHAR2(4000), N_VALUE NUMBER);
create table "VORDA_FIS.EMPRESA" (CODIGO_EMPRESA NUMBER(5) primary key, RAZAO_SOCIAL VARCHAR2(100),
                                  LOGOTIPO BLOB);
create table "VORDA_VEN.ROMANEIO" (CODIGO_ROMANEIO NUMBER(10) primary key,
                                   CODIGO_EMPRESA NUMBER(5), DATA_ROMANEIO DATE, PLACA VARCHAR2(8));
create table "VORDA_VEN.ITEM_PEDIDO_LOTE" (CODIGO_ROMANEIO NUMBER(10), NUMERO_CAIXA NUMBER(12),
                                           PESO_LIQUIDO NUMBER(12,3));
create index "VORDA_VEN.ITEM_PEDIDO_LOTE_ROMANEIO"
  on "VORDA_VEN.ITEM_PEDIDO_LOTE" (CODIGO_ROMANEIO);
)";

void check(int rc, sqlite3* raw) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::cerr << "demo-db: " << sqlite3_errmsg(raw) << '\n';
        std::exit(1);
    }
}

void exec(sqlite3* raw, const char* sql) {
    check(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), raw);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    long boxes = 1000;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--out") {
            out = argv[i + 1];
        } else if (option == "--boxes") {
            boxes = std::strtol(argv[i + 1], nullptr, 10);
        } else if (option == "--seed") {
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        }
    }
    if (out.empty()) {
        std::cerr << "usage: demo-db --out FILE [--boxes N] [--seed S]\n";
        return 2;
    }
    std::filesystem::remove(out);
    sqlite3* raw = nullptr;
    check(sqlite3_open(out.c_str(), &raw), raw);
    exec(raw, kSchema);
    exec(raw, "begin");
    exec(raw,
         "insert into \"VORDA_FIS.EMPRESA\" values (1, 'Frigorífico Vale Verde Ltda', null),"
         " (2, 'Carnes do Cerrado S.A.', null)");
    std::mt19937 random(seed);
    sqlite3_stmt* manifest = nullptr;
    sqlite3_stmt* box = nullptr;
    check(sqlite3_prepare_v2(raw, "insert into \"VORDA_VEN.ROMANEIO\" values (?, ?, ?, ?)", -1,
                             &manifest, nullptr),
          raw);
    check(sqlite3_prepare_v2(raw, "insert into \"VORDA_VEN.ITEM_PEDIDO_LOTE\" values (?, ?, ?)", -1,
                             &box, nullptr),
          raw);
    const long manifests = std::max(1L, boxes / 100);
    for (long m = 1; m <= manifests; ++m) {
        char plate[16];
        std::snprintf(plate, sizeof plate, "ABC%04ld", static_cast<long>(random() % 10000));
        sqlite3_bind_int64(manifest, 1, m);
        sqlite3_bind_int64(manifest, 2, 1 + static_cast<long>(random() % 2));
        sqlite3_bind_double(manifest, 3, 46000 + static_cast<double>(m % 30));
        sqlite3_bind_text(manifest, 4, plate, -1, SQLITE_TRANSIENT);
        check(sqlite3_step(manifest), raw);
        sqlite3_reset(manifest);
    }
    for (long b = 1; b <= boxes; ++b) {
        sqlite3_bind_int64(box, 1, 1 + (b - 1) % manifests);
        sqlite3_bind_int64(box, 2, 100000 + b);
        sqlite3_bind_double(box, 3, 10 + static_cast<double>(random() % 20000) / 1000);
        check(sqlite3_step(box), raw);
        sqlite3_reset(box);
    }
    sqlite3_finalize(manifest);
    sqlite3_finalize(box);
    exec(raw, "commit");
    sqlite3_close(raw);
    return 0;
}
