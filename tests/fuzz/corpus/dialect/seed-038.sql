insert into fuzz.lote (id, nome, peso, qtd) select fuzz.seq_lote.nextval, razao_social, '1.2345', fuzz.seq_lote.currval from vorda_fis.empresa
