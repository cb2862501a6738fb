comment on column fuzz.lote.nome is 'Nome; do lote'
