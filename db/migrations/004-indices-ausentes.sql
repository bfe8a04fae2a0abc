-- The dashboard's absent students: who was at any roll call in a period, read as one short
-- range; a class's students read from an index alone.
ALTER TABLE chamada ADD KEY idx_chamada_data_aluno (data_chamada, id_aluno);
ALTER TABLE aluno_modalidade ADD KEY idx_aluno_modalidade_turma_aluno (id_turma, id_aluno);
