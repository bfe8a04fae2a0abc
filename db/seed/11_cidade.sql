-- A city for the address of the first location: sede.id_cidade is required. The administrator corrects it later.
INSERT INTO cidade (id_estado, nome_cidade)
SELECT id_estado, 'SAO PAULO' FROM estado WHERE sigla_estado = 'SP';
