-- Classes of a location: modality, instructor, period, hours and meeting weekdays.
CREATE TABLE turma (
    id_turma INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_modalidade INT NOT NULL,
    id_sede INT NOT NULL,
    -- NULL when no instructor was chosen for the class.
    id_professor INT NULL,
    nome_turma VARCHAR(80) NOT NULL,
    periodo VARCHAR(5) NOT NULL,
    hora_inicio TIME NOT NULL,
    hora_fim TIME NOT NULL,
    observacao VARCHAR(255) NULL,
    -- Weekday flags: 'S' when the class meets that day, NULL otherwise - there is no Sunday.
    seg VARCHAR(1) NULL,
    ter VARCHAR(1) NULL,
    qua VARCHAR(1) NULL,
    qui VARCHAR(1) NULL,
    sex VARCHAR(1) NULL,
    sab VARCHAR(1) NULL,
    KEY idx_turma_sede_nome (id_sede, nome_turma),
    KEY idx_turma_modalidade (id_modalidade),
    KEY idx_turma_professor (id_professor),
    CONSTRAINT fk_turma_modalidade FOREIGN KEY (id_modalidade) REFERENCES modalidade (id_modalidade) ON DELETE RESTRICT,
    CONSTRAINT fk_turma_sede FOREIGN KEY (id_sede) REFERENCES sede (id_sede) ON DELETE RESTRICT,
    CONSTRAINT fk_turma_professor FOREIGN KEY (id_professor) REFERENCES professor (id_professor) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
