-- Full permissions for the administrator on every screen of the main location, so the first login works.
INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, excluir, imprimir, pesquisar)
SELECT 1, id_tela, 1, 'S', 'S', 'S', 'S', 'S', 'S'
FROM tela
ORDER BY id_tela;
