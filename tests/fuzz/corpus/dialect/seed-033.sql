select rownum, x.* from (select descricao, sequencial_linha from vorda_ven.linha order by 1) x
 where rownum <= :n and rownum < 10.5 and 2 >= rownum and rownum between 1 and 3 and rownum <> 7 order by rownum desc
