-- Points earned by a student in a modality - the value comes from the kind of points.
CREATE TABLE aluno_pontuacao (
    id_aluno_pontuacao INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_aluno INT NOT NULL,
    id_modalidade INT NOT NULL,
    -- Nullable here although the points screen requires it.
    id_pontuacao INT NULL,
    data_pontuacao DATE NULL,
    KEY idx_aluno_pontuacao_aluno (id_aluno, id_modalidade, id_pontuacao),
    KEY idx_aluno_pontuacao_modalidade (id_modalidade),
    KEY idx_aluno_pontuacao_pontuacao (id_pontuacao),
    CONSTRAINT fk_aluno_pontuacao_aluno FOREIGN KEY (id_aluno) REFERENCES aluno (id_aluno) ON DELETE RESTRICT,
    CONSTRAINT fk_aluno_pontuacao_modalidade FOREIGN KEY (id_modalidade) REFERENCES modalidade (id_modalidade) ON DELETE RESTRICT,
    CONSTRAINT fk_aluno_pontuacao_pontuacao FOREIGN KEY (id_pontuacao) REFERENCES pontuacao (id_pontuacao) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
