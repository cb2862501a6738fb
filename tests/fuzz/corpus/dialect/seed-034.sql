with e as (select codigo_empresa c, razao_social from vorda_fis.empresa),
     p (n, c) as (select count(*), codigo_empresa from vorda_ven.pedido group by codigo_empresa)
select case when p.n > all (select 1 from dual union select 2 from dual) then 'A' when p.n = any (1, 2) then 'B' else 'C' end,
       sum(case p.c when 1 then 1 end) over (partition by e.c)
  from e, p where e.c = p.c and p.n < some (select n from p) group by case e.c when 1 then 'x' end, e.c, p.n, p.c order by case when e.c > 0 then 1 end
