#pragma once

// A hand-made plant whose report rows are worked out by hand: the rows of the
// shipping report's tests.
namespace shipping_plant {

// 45000 is 15/03/2023. Order 1 and 2 ship on manifest 10 (company 1, region
// mode); orders 3 and 4 on manifest 20 (company 2, team mode, shipped product
// shown). Box 104 has no produced box. Boxes 101 and 106 differ only after the
// 15th character of their numbers (piece type 4). Box 102 is traced by its own
// slaughter date and SIF; box 103's quarter is in a traced lot, box 105's in an
// untraced one. Order 2 is in region 2, which VENDEDOR does not see (it is
// OUTRO's); order 4 is in team 2, which VENDEDOR is not in (GERENTE is).
inline constexpr const char* kPlant = R"SQL(
INSERT INTO "VORDA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF) VALUES
  (1, 'Frigorífico Um', 'GO', 'Rio Verde', 12), (2, 'Dois', 'MS', 'Campo Grande', 34);
INSERT INTO "VORDA_VEN.PARAMETROS" VALUES (1, 0, 'R', 0), (2, 1, 'E', 0);
INSERT INTO "VORDA_RH.FUNCIONARIO" VALUES (1, 'Gerente', 'GERENTE', 1), (2, 'Vendedor', 'VENDEDOR', 0),
  (7, 'Motorista Sete', NULL, 0);
INSERT INTO "VORDA_FIN.REGIAO_VENDA" VALUES (1, 'Norte'), (2, 'Sul');
INSERT INTO "VORDA_FIN.REGIAO_USUARIO" VALUES (1, 'VENDEDOR'), (2, 'OUTRO');
INSERT INTO "VORDA_VEN.EQUIPE_VENDA" VALUES (1, 'Equipe A', 2), (2, 'Equipe B', 2);
INSERT INTO "VORDA_VEN.EQUIPE_VENDA_USUARIO" VALUES (1, 'VENDEDOR'), (1, 'GERENTE'), (2, 'GERENTE');
INSERT INTO "VORDA_FIN.CLIENTE" VALUES (100, 'Açougue Central');
INSERT INTO "VORDA_FIN.REPRESENTANTE" VALUES (5, 'Agente Cinco');
INSERT INTO "VORDA_VEN.LINHA" VALUES (1, 10, 'Resfriados', 'RES'), (2, 20, 'Quartos', 'QUA');
INSERT INTO "VORDA_VEN.PRODUTO" VALUES (1, 1001, 'Picanha', 1, 4, 'CAR'), (2, 1002, 'Traseiro', 2, NULL, 'CCO'),
  (3, 1003, 'Costela', 1, NULL, 'CAR');
INSERT INTO "VORDA_VEN.ROMANEIO" VALUES (10, 1, 45002, 'ABC1234', 'L1', NULL, 7, 1),
  (20, 2, 45002, 'XYZ9876', 'L2', 'C-9', NULL, 1);
INSERT INTO "VORDA_VEN.PEDIDO" VALUES (1, 10, 1, 45000, 45001, 100, 5, 1, 1, '  nota do pedido'),
  (2, 10, 1, 45000, NULL, 100, 5, 2, 1, NULL), (3, 20, 2, 45000, 45001, 100, 5, 1, 1, NULL),
  (4, 20, 2, 45000, 45001, 100, 5, 1, 2, NULL);
INSERT INTO "VORDA_VEN.ITEM_PEDIDO" VALUES (11, 1, 1, 1), (12, 1, 2, 1), (21, 2, 1, 1), (31, 3, 1, 1),
  (41, 4, 1, 1);
INSERT INTO "VORDA_VEN.ITEM_PEDIDO_LOTE" VALUES
  (101, 11, 1, '0001234567890001', 20, 1, 45001.5, 1),
  (106, 11, 1, '0001234567890009', 5, 1, 45001.75, 1),
  (102, 11, 1, '0005555555555002', 10, 1, 45001.25, NULL),
  (103, 12, 2, '0009999999999001', 30, 2, 45002, NULL),
  (105, 12, 2, '0009999999999005', 25, 2, 45002, NULL),
  (104, 12, 2, '0009999999999004', 7, 1, 45002, NULL),
  (201, 21, 1, '0002222222222001', 15, 1, 45002, NULL),
  (301, 31, 3, '0003333333333001', 12, 1, 45002, NULL),
  (401, 41, 1, '0004444444444001', 11, 1, 45002, NULL);
INSERT INTO "VORDA_PCP.PRATELEIRA" VALUES (1, 'C1', 3);
INSERT INTO "VORDA_PCP.ITEM_PRATELEIRA" VALUES (1, 1, 2, 5);
INSERT INTO "VORDA_PCP.TABELA_PCP" VALUES (1, 1, 'OP Um');
INSERT INTO "VORDA_PCP.ITEM_TABELA_PCP" VALUES (1, 1, 'RT1', NULL);
INSERT INTO "VORDA_PCP.LOTE_ENTRADA" VALUES
  (101, 101, 1, 45000, 45000.5, 44999, NULL, 45090, NULL, 0.5, 20.2, 20, 3, 'P', 1),
  (106, 106, 1, 45000, 45000.5, 44999, NULL, 45090, NULL, 0.5, NULL, 5, 3, 'P', 1),
  (102, 102, 1, 45000, NULL, 44998, 44997, 45090, 55, NULL, NULL, 10, NULL, 'P', NULL),
  (103, 103, 2, 45001, 45001, 45000, NULL, 45091, NULL, 1, NULL, 30, 4, 'P', NULL),
  (105, 105, 2, 45001, 45001, 45000, NULL, 45091, NULL, 1, NULL, 25, 4, 'P', NULL),
  (201, 201, 1, 45000, 45000, 44999, NULL, 45090, NULL, 0, NULL, 15, 1, 'P', NULL),
  (301, 301, 3, 45000, 45000, 44999, NULL, 45090, NULL, 0.2, 13.5, 13, 2, 'E', NULL),
  (401, 401, 1, 45000, 45000, 44999, NULL, 45090, NULL, 0, NULL, 11, 1, 'P', NULL);
INSERT INTO "VORDA_PEC.LOTE_ABATE" VALUES (1, 501, 1), (2, 502, 0);
INSERT INTO "VORDA_PEC.REGISTRO_ABATE" VALUES (1, 1, 44995), (2, 2, 44996);
INSERT INTO "VORDA_PCP.QUARTEIO" VALUES (1, 103, 1, 2), (2, 105, 2, 2);
)SQL";

}  // namespace shipping_plant
