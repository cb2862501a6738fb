merge into vorda_ven.parametros d using (select codigo_empresa, 1 flag from vorda_fis.empresa) s
   on (d.codigo_empresa = s.codigo_empresa)
 when matched then update set d.exibe_prod_expedicao = s.flag where d.mascara_rastreabilidade = 0 delete where d.filtro_digitacao_pedido = 'X'
 when not matched then insert (codigo_empresa, exibe_prod_expedicao) values (s.codigo_empresa, s.flag) where s.codigo_empresa > 0
