create sequence fuzz.seq_lote start with 10 increment by -2 minvalue 1 maxvalue 20 cycle nocache noorder
