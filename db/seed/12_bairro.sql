-- A neighbourhood for the first location: the header query of the login joins the bairro of the location,
-- so a location without one would show no address in report headers.
INSERT INTO bairro (id_cidade, id_estado, nome_bairro)
SELECT c.id_cidade, c.id_estado, 'CENTRO'
FROM cidade c
JOIN estado e ON e.id_estado = c.id_estado
WHERE e.sigla_estado = 'SP' AND c.nome_cidade = 'SAO PAULO';
