-- One row per parameter: desks that answered the yearly category question together could each
-- insert the "CATEGORIAS" row, since nothing stopped a second row of the same description.
-- Repeated rows keep the one with the lowest key: it is the row every desk has been reading
-- (the read takes the first by key), so no desk sees a value change; the others only came from
-- desks racing to insert, or were changed together with it.
DELETE p FROM parametro p
JOIN parametro primeira ON primeira.descricao = p.descricao AND primeira.id_parametro < p.id_parametro;
ALTER TABLE parametro DROP KEY idx_parametro_descricao, ADD UNIQUE KEY uq_parametro_descricao (descricao);
