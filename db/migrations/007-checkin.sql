-- Check-in at the door: a student's presence, marked by his card, is a roll-call row.
-- One row per student, class and day. Nothing stopped a second row before: two desks (or the
-- door and the roll-call screen) writing the same presence at once could each insert it, and
-- every count of presences would count it twice. Repeated rows say nothing more than one of
-- them, so the one with the lowest key is kept.
DELETE c FROM chamada c
JOIN chamada primeira ON primeira.id_turma <=> c.id_turma AND primeira.data_chamada <=> c.data_chamada
     AND primeira.id_aluno <=> c.id_aluno AND primeira.id_chamada < c.id_chamada;
-- The key starts with the class and day, so it also serves every read the old index served.
ALTER TABLE chamada DROP KEY idx_chamada_turma_data,
    ADD UNIQUE KEY uq_chamada_turma_data_aluno (id_turma, data_chamada, id_aluno);
-- The check-in screen under access control; the administrator gets it wherever he already
-- has access, as a new base gives him every screen.
INSERT IGNORE INTO tela (id_tela, codigo, descricao) VALUES (48, 48, 'CHECK-IN');
INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, excluir, imprimir, pesquisar)
SELECT 1, t.id_tela, s.id_sede, 'S', 'S', 'S', 'S', 'S', 'S'
FROM tela t
JOIN (SELECT DISTINCT id_sede FROM tela_acesso WHERE id_usuario = 1) s
WHERE t.id_tela = 48
  AND NOT EXISTS (SELECT 1 FROM tela_acesso ta
                  WHERE ta.id_usuario = 1 AND ta.id_tela = t.id_tela AND ta.id_sede = s.id_sede);
