alter table fuzz.lote add (extra varchar2(5) default 'x', outro number(2) default -1)
