-- Medical certificates: a student is excused on every day from data_inicial to data_final inclusive.
CREATE TABLE atestado (
    id_atestado INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_aluno INT NOT NULL,
    data_inicial DATE NOT NULL,
    data_final DATE NOT NULL,
    id_sede INT NOT NULL,
    KEY idx_atestado_aluno_datas (id_aluno, data_inicial, data_final),
    KEY idx_atestado_sede_final (id_sede, data_final),
    CONSTRAINT fk_atestado_aluno FOREIGN KEY (id_aluno) REFERENCES aluno (id_aluno) ON DELETE RESTRICT,
    CONSTRAINT fk_atestado_sede FOREIGN KEY (id_sede) REFERENCES sede (id_sede) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
