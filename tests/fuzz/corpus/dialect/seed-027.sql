create unique index fuzz.lote_nome on fuzz.lote (upper(nome) desc, id)
