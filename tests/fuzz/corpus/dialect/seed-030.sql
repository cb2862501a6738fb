drop table fuzz.lote cascade constraints purge
