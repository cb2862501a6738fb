-- The stand-in plant database on PostgreSQL, after its tables: the view, the
-- indexes, the session hand-off, the database's routines and the privileges of
-- the group role vorda_planta. Runs as the installing superuser, after the
-- dialect's runtime (vorda_oracle). Routines follow the dialect's naming:
-- schema.package__function is SCHEMA.PACKAGE.FUNCTION.

-- The slaughter-lot summary view, over the same joins as the report; the lot is
-- read for each box the statement keeps.
CREATE VIEW vorda_ven.v_lote_abate_romaneio AS
SELECT ped.sequencial_pedido, ped.sequencial_romaneio, ped.codigo_empresa, ped.codigo_cliente,
       ped.codigo_representante, ped.sequencial_regiao_venda, ped.id_equipe_venda,
       ped.data_faturamento,
       CASE WHEN prm.exibe_prod_expedicao = 1 THEN prd_exp.codigo_produto
            ELSE prd_ped.codigo_produto END AS codigo_produto,
       lin.codigo_linha, ipl.numero_caixa, ipl.data_movimentacao,
       le.data_etiqueta, le.data_impressa, le.data_abate AS data_abate_lote_entrada, le.origem,
       le.data_validade,
       date_trunc('day', coalesce((SELECT min(r.data_abate)
                                     FROM vorda_pcp.quarteio q
                                     JOIN vorda_pec.registro_abate r
                                       ON r.id_registro_abate = q.id_registro_abate
                                     JOIN vorda_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
                                     JOIN vorda_ven.produto p
                                       ON p.sequencial_produto = q.sequencial_produto
                                    WHERE q.id_lote_entrada = le.id_lote_entrada
                                      AND p.tipo_classificacao = 'CCO'),
                                  le.data_impressa, le.data_producao))::timestamp(0)
         AS data_producao,
       (SELECT min(la.numero_lote)
          FROM vorda_pcp.quarteio q
          JOIN vorda_pec.registro_abate r ON r.id_registro_abate = q.id_registro_abate
          JOIN vorda_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
          JOIN vorda_ven.produto p ON p.sequencial_produto = q.sequencial_produto
         WHERE q.id_lote_entrada = le.id_lote_entrada AND p.tipo_classificacao = 'CCO')
         AS numero_lote,
       itpcp.id_tabela_pcp
  FROM vorda_ven.pedido ped
  JOIN vorda_ven.parametros prm ON prm.codigo_empresa = ped.codigo_empresa
  JOIN vorda_ven.item_pedido itp ON itp.sequencial_pedido = ped.sequencial_pedido
  JOIN vorda_ven.item_pedido_lote ipl ON ipl.sequencial_item_pedido = itp.sequencial_item_pedido
  JOIN vorda_pcp.lote_entrada le ON le.id_item_pedido_lote = ipl.id_item_pedido_lote
  JOIN vorda_ven.produto prd_ped ON prd_ped.sequencial_produto = itp.sequencial_produto
  JOIN vorda_ven.produto prd_exp ON prd_exp.sequencial_produto = le.sequencial_produto
  JOIN vorda_ven.linha lin ON lin.sequencial_linha = prd_ped.sequencial_linha
  LEFT JOIN vorda_pcp.item_tabela_pcp itpcp ON itpcp.id_item_tabela_pcp = le.id_item_tabela_pcp;

CREATE INDEX pedido_romaneio ON vorda_ven.pedido (sequencial_romaneio);
CREATE INDEX pedido_empresa ON vorda_ven.pedido (codigo_empresa, data_faturamento);
CREATE INDEX pedido_cliente ON vorda_ven.pedido (codigo_cliente);
CREATE INDEX pedido_representante ON vorda_ven.pedido (codigo_representante);
CREATE INDEX item_pedido_pedido ON vorda_ven.item_pedido (sequencial_pedido);
CREATE INDEX item_pedido_lote_item ON vorda_ven.item_pedido_lote (sequencial_item_pedido);
CREATE INDEX item_pedido_lote_caixa ON vorda_ven.item_pedido_lote (numero_caixa);
CREATE INDEX item_pedido_lote_movimento ON vorda_ven.item_pedido_lote (data_movimentacao);
CREATE INDEX lote_entrada_item ON vorda_pcp.lote_entrada (id_item_pedido_lote);
CREATE INDEX lote_entrada_etiqueta ON vorda_pcp.lote_entrada (data_etiqueta);
CREATE INDEX quarteio_lote ON vorda_pcp.quarteio (id_lote_entrada);
CREATE INDEX romaneio_empresa ON vorda_ven.romaneio (codigo_empresa);
CREATE INDEX funcionario_username ON vorda_rh.funcionario (username);
CREATE INDEX regiao_usuario_regiao ON vorda_fin.regiao_usuario (sequencial_regiao_venda, usuario);
CREATE INDEX equipe_venda_usuario_equipe ON vorda_ven.equipe_venda_usuario (id_equipe_venda, username);

-- The session hand-off: every session sees and deletes only the rows it wrote.
-- A session is its server process and the moment it started, which
-- pg_stat_activity shows the session's login but not the role it has set (as
-- the installing superuser, the key is read whatever the role).
CREATE FUNCTION vorda.session_key() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT pg_backend_pid()::text || '@' || backend_start::text
    FROM pg_stat_activity WHERE pid = pg_backend_pid()
$$;

CREATE TABLE vorda.vorda_session_rows (
  owner text NOT NULL DEFAULT vorda.session_key(),
  name varchar(100), c_value varchar(4000), n_value numeric);
CREATE INDEX vorda_session_rows_owner ON vorda.vorda_session_rows (owner);

CREATE VIEW vorda.vorda_session AS
  SELECT name, c_value, n_value FROM vorda.vorda_session_rows WHERE owner = vorda.session_key()
  WITH CHECK OPTION;

-- Rows of sessions that ended go when a session writes new ones.
CREATE FUNCTION vorda.forget_ended_sessions() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  DELETE FROM vorda.vorda_session_rows r
   WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                      WHERE a.pid::text || '@' || a.backend_start::text = r.owner);
  RETURN NULL;
END $$;
CREATE TRIGGER vorda_session_rows_ended AFTER INSERT ON vorda.vorda_session_rows
  FOR EACH STATEMENT EXECUTE FUNCTION vorda.forget_ended_sessions();

-- --- routines ---------------------------------------------------------------

CREATE FUNCTION vorda.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM vorda_oracle.set_date_format('DD/MM/YYYY');
END $$;

CREATE FUNCTION vorda.pkg_vorda__set_empresa(empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('vorda.empresa', trunc(empresa)::text, false);
END $$;

CREATE FUNCTION vorda.pkg_vorda__get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('vorda.empresa', true), '')::numeric, 1)
$$;

CREATE FUNCTION vorda.permissao_empresa(empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM vorda.permissao_empresa p
                            WHERE p.username = upper(session_user::text)
                              AND p.codigo_empresa = empresa) THEN 1 ELSE 0 END
$$;

-- The user text of a technical message: the first pattern (LIKE) that matches,
-- by priority; otherwise a generic text that still shows the technical one.
CREATE FUNCTION vorda.pkg_erro__mensagem_erro(technical text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT m.mensagem FROM vorda.mensagem_erro m
                    WHERE technical LIKE m.padrao ESCAPE ''
                    ORDER BY m.prioridade LIMIT 1),
                  E'Ocorreu um erro ao acessar o banco de dados.\r\n' || technical)
$$;

-- The accounting package's record of a failed run lives in the session (a
-- temporary table), as a package's state does.
CREATE FUNCTION vorda_fis.pending_inconsistencies() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  CREATE TEMPORARY TABLE IF NOT EXISTS ctb_pendentes (
    codigo_empresa numeric, data timestamp(0), chave text, especie text, documento text,
    descricao_erro text);
END $$;

CREATE FUNCTION vorda_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM vorda_fis.pending_inconsistencies();
  INSERT INTO vorda_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro FROM pg_temp.ctb_pendentes;
END $$;

CREATE FUNCTION vorda_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM vorda_fis.pending_inconsistencies();
  DELETE FROM pg_temp.ctb_pendentes;
END $$;

-- The documented traceability format: with the company's
-- MASCARA_RASTREABILIDADE = 1, a 14-character code SSSSDDMMYYLLLL is printed as
-- SSSS-DDMMYY-LLLL; otherwise, and for any other length, the code is unchanged.
CREATE FUNCTION vorda_pcp.pkg_parametros__reformata_cod_rastreabilidade(empresa numeric, code text)
RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN code IS NOT NULL AND char_length(code) = 14
                   AND (SELECT coalesce(p.mascara_rastreabilidade, 0) FROM vorda_ven.parametros p
                         WHERE p.codigo_empresa = empresa) = 1
              THEN substr(code, 1, 4) || '-' || substr(code, 5, 6) || '-' || substr(code, 11, 4)
              ELSE code END
$$;

-- Test and demo controls: an accounting run that fails, leaving one
-- inconsistency in the session (kept: the procedure commits it before it fails).
CREATE SCHEMA standin;
CREATE PROCEDURE standin.falha_contabil(chave text DEFAULT '1', documento text DEFAULT '000001')
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM vorda_fis.pending_inconsistencies();
  INSERT INTO pg_temp.ctb_pendentes
  VALUES (vorda.pkg_vorda__get_empresa(), date_trunc('day', vorda_oracle.sysdate()), chave, 'NF',
          documento, 'Conta contábil não cadastrada para o documento');
  COMMIT;
  RAISE EXCEPTION 'ORA-20900: CTB_ONLINE - Inconsistência na contabilização on-line';
END $$;

-- The server clock set apart from the local clock, in days, for this session and
-- the database's later ones.
CREATE FUNCTION standin.ajusta_relogio(offset_days numeric) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  PERFORM set_config('vorda.sysdate_offset', offset_days::text, false);
  EXECUTE format('ALTER DATABASE %I SET vorda.sysdate_offset = %L', current_database(),
                 offset_days::text);
END $$;

-- --- privileges -------------------------------------------------------------

DO $$ BEGIN CREATE ROLE vorda_planta NOLOGIN;
            EXCEPTION WHEN duplicate_object THEN NULL; END $$;
GRANT USAGE ON SCHEMA vorda, vorda_fis, vorda_rh, vorda_ven, vorda_fin, vorda_pcp, vorda_pec,
                      standin TO vorda_planta;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA vorda, vorda_fis, vorda_rh, vorda_ven,
                                                             vorda_fin, vorda_pcp, vorda_pec
  TO vorda_planta;
