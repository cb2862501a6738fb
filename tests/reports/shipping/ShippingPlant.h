#pragma once

#include <memory>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "support/PlantSession.h"
#include "support/PostgresServer.h"
#include "support/StandinFile.h"
#include "support/StandinServer.h"
#include "support/TempDatabase.h"

// A small plant for the report form, reached as "Data_Base":
// - company 1 filters orders by sales region, 2 by sales team, 3 has no
//   parameters (region mode), 4 a null filter mode (team mode);
// - GERENTE sees every region and is linked to team 1; VENDEDOR sees only
//   region 1 and team 1; region 2 and team 2 belong to OUTRO;
// - manifests 10 (region 1, team 1), 11 (region 2, team 2) and 12 (no plate)
//   of company 1; 20 (orders of both teams and regions) and 21 (team 2 only)
//   of company 2;
// - production orders 5 (company 1), 6 (company 2) and 7 (company 3, its
//   description accented).
struct ShippingPlant {
    static constexpr const char* kRows = R"SQL(
INSERT INTO "VORDA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE) VALUES
  (1, 'Frigorífico Um', 'GO', 'Goiânia'), (2, 'Frigorífico Dois', 'MS', 'Campo Grande'),
  (3, 'Frigorífico Três', 'MT', 'Cuiabá'), (4, 'Frigorífico Quatro', 'SP', 'Marília');
INSERT INTO "VORDA.PERMISSAO_EMPRESA" VALUES
  ('GERENTE', 1), ('GERENTE', 2), ('GERENTE', 3), ('GERENTE', 4), ('VENDEDOR', 1), ('VENDEDOR', 2);
INSERT INTO "VORDA_VEN.PARAMETROS" (CODIGO_EMPRESA, FILTRO_DIGITACAO_PEDIDO) VALUES
  (1, 'R'), (2, 'E'), (4, NULL);
INSERT INTO "VORDA_RH.FUNCIONARIO" VALUES (1, 'Gerente', 'GERENTE', 1), (2, 'Vendedor', 'VENDEDOR', 0);
INSERT INTO "VORDA_FIN.REGIAO_VENDA" VALUES (1, 'Norte'), (2, 'Sul');
INSERT INTO "VORDA_FIN.REGIAO_USUARIO" VALUES (1, 'VENDEDOR'), (2, 'OUTRO');
INSERT INTO "VORDA_VEN.EQUIPE_VENDA" VALUES (1, 'Equipe A', 1), (2, 'Equipe B', 1);
INSERT INTO "VORDA_VEN.EQUIPE_VENDA_USUARIO" VALUES (1, 'VENDEDOR'), (1, 'GERENTE'), (2, 'OUTRO');
INSERT INTO "VORDA_FIN.CLIENTE" VALUES (1, 'Cliente Um'), (2, 'Cliente Dois');
INSERT INTO "VORDA_FIN.REPRESENTANTE" VALUES (1, 'Agente Um'), (2, 'Agente Dois');
INSERT INTO "VORDA_VEN.LINHA" VALUES (1, 3, 'Bovinos', 'B'), (2, 7, 'Aves', 'A'), (3, 12, 'Suínos', 'S');
INSERT INTO "VORDA_VEN.PRODUTO" (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA)
  VALUES (1, 100, 'Picanha', 1), (2, 200, 'Alcatra', 1);
INSERT INTO "VORDA_VEN.ROMANEIO" VALUES
  (10, 1, 45000, 'ABC1234', 'L1', NULL, NULL, 1), (11, 1, 45001, 'XYZ9876', 'L2', NULL, NULL, 2),
  (12, 1, 45002, NULL, 'L3', NULL, NULL, 1), (20, 2, 45003, 'TTT0001', 'L4', NULL, NULL, 1),
  (21, 2, 45004, 'UUU0002', 'L5', NULL, NULL, 2);
INSERT INTO "VORDA_VEN.PEDIDO" (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA,
  CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, ID_EQUIPE_VENDA) VALUES
  (100, 10, 1, 1, 1, 1, 1), (101, 11, 1, 2, 2, 2, 2), (200, 20, 2, 1, 1, 1, 1), (201, 20, 2, 2, 2, 2, 2),
  (202, 21, 2, 2, 2, 2, 2);
INSERT INTO "VORDA_VEN.ITEM_PEDIDO" VALUES (1000, 100, 1, 1), (1001, 101, 2, 1), (2000, 200, 1, 1),
  (2001, 201, 2, 1);
INSERT INTO "VORDA_VEN.ITEM_PEDIDO_LOTE" (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO,
  SEQUENCIAL_PRODUTO) VALUES (1, 1000, 1), (2, 1001, 2), (3, 2000, 1), (4, 2001, 2);
INSERT INTO "VORDA_PCP.TABELA_PCP" VALUES (5, 1, 'OP Cinco'), (6, 2, 'OP Seis'),
  (7, 3, 'Desossa São José - Região de Cuiabá');
)SQL";

    TempDatabase file;
    standin::DeploymentSettings secrets = makeStandinFile(file.path(), kRows);
    // The file, or its plant on the suite's PostgreSQL cluster when the tests run there.
    std::string server = pgtest::requested() ? onServer() : file.path();
    std::unique_ptr<db::Database> database;

    explicit ShippingPlant(const std::string& user = "GERENTE", int company = 1) {
        login(user, company);
    }

    void login(const std::string& user, int company) {
        database.reset();
        try {
            database = plant_session::login(server, secrets, user, company);
        } catch (const db::EngineError&) {
            if (server == file.path()) {
                throw;
            }
            standin_server::resetRoles(server, file.path());
            database = plant_session::login(server, secrets, user, company);
        }
    }

    std::string onServer() {
        const auto admin = pgtest::adminUri();
        if (!admin) {
            throw std::runtime_error("no PostgreSQL test cluster");
        }
        secrets = standin_server::testSettings();
        return standin_server::sharedPlant(*admin, std::string("shipping plant") + kRows,
                                           file.path(), [] {});
    }

    static void run(const std::string& sql) { plant_session::run(sql); }

    // The first column of every row, as text, in the statement's order.
    static std::vector<std::string> firstColumn(const std::string& sql) {
        db::Query query;
        query.setDatabaseName("Data_Base");
        query.sql().setText(sql);
        query.open();
        std::vector<std::string> values;
        for (query.first(); !query.eof(); query.next()) {
            values.push_back(query.fields().at(0).asString());
        }
        return values;
    }
};
