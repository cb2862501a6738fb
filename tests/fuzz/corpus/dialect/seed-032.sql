select e.codigo_empresa, sequencial_romaneio, p.sequencial_pedido, razao_social
  from vorda_ven.romaneio r join vorda_ven.pedido p using (sequencial_romaneio, codigo_empresa)
  left outer join vorda_fis.empresa e on e.codigo_empresa = p.sequencial_pedido
  full join vorda_ven.parametros pr on pr.codigo_empresa = e.codigo_empresa
  natural join vorda_fin.cliente cross join dual
 where e.codigo_empresa in (1, 2) and p.data_emissao >= :de
