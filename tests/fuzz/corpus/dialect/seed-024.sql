create or replace view fuzz.v_lote (id, nome, dobro) as select id, upper(nome), peso * 2 from fuzz.lote where rownum < 5 with read only
