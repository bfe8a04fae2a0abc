-- Members of a line-up, each entered in a category that may differ from the category of the line-up.
CREATE TABLE escalacao_aluno (
    id_escalacao_aluno INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_escalacao INT NOT NULL,
    id_aluno INT NOT NULL,
    id_categoria INT NOT NULL,
    KEY idx_escalacao_aluno_escalacao (id_escalacao, id_aluno),
    KEY idx_escalacao_aluno_aluno (id_aluno),
    KEY idx_escalacao_aluno_categoria (id_categoria),
    CONSTRAINT fk_escalacao_aluno_escalacao FOREIGN KEY (id_escalacao) REFERENCES escalacao (id_escalacao) ON DELETE RESTRICT,
    CONSTRAINT fk_escalacao_aluno_aluno FOREIGN KEY (id_aluno) REFERENCES aluno (id_aluno) ON DELETE RESTRICT,
    CONSTRAINT fk_escalacao_aluno_categoria FOREIGN KEY (id_categoria) REFERENCES categoria (id_categoria) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
