-- The ranking adds up a modality's awards of a period from this index alone.
ALTER TABLE aluno_pontuacao ADD KEY idx_aluno_pontuacao_periodo (id_modalidade, data_pontuacao, id_aluno, id_pontuacao);
