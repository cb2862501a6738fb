create table fuzz.lote (id number(10) constraint lote_pk primary key, nome varchar2(40 char) not null unique,
  peso number(12,3) default 0 check (peso >= 0), tipo char(1) default 'S', criado date default sysdate,
  quando timestamp, obs clob, foto blob, qtd integer, pai number references vorda_fis.empresa on delete cascade,
  constraint lote_ck check (qtd between 0 and 10), foreign key (pai) references vorda_fis.empresa (codigo_empresa))
