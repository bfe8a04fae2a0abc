-- The administrator (key 1, which can never be deleted). The password is left empty here:
-- the set-up tool writes its hash afterwards, so no password is shipped in the database.
INSERT INTO usuario (id_usuario, login, senha, nome, ativo, data_cadastro)
VALUES (1, 'ADMIN', '', 'ADMINISTRADOR', 'SIM', NOW());
