select codigo_empresa from vorda_fis.empresa union select codigo_empresa from vorda_ven.romaneio
minus select 3 from dual intersect (select codigo_empresa from vorda_ven.pedido union all select null from dual)
order by 1 desc nulls first offset 1 rows fetch next 2 rows with ties
