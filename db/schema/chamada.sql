-- Roll call: one row per student present at a class on a date - absence is the missing row.
CREATE TABLE chamada (
    id_chamada INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    data_chamada DATE NULL,
    id_aluno INT NULL,
    id_turma INT NULL,
    -- One presence per student, class and day, however many desks mark it at once.
    UNIQUE KEY uq_chamada_turma_data_aluno (id_turma, data_chamada, id_aluno),
    -- With the class: a student's presences in one modality are counted from the index alone.
    KEY idx_chamada_aluno_data (id_aluno, data_chamada, id_turma),
    KEY idx_chamada_data_aluno (data_chamada, id_aluno),
    CONSTRAINT fk_chamada_aluno FOREIGN KEY (id_aluno) REFERENCES aluno (id_aluno) ON DELETE RESTRICT,
    CONSTRAINT fk_chamada_turma FOREIGN KEY (id_turma) REFERENCES turma (id_turma) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
