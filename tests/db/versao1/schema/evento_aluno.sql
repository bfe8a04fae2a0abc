-- Participants of an event and what each pays.
CREATE TABLE evento_aluno (
    id_evento_aluno INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_evento INT NOT NULL,
    id_aluno INT NOT NULL,
    -- Precision 15 matches the other money columns.
    valor_aluno DECIMAL(15,2) NULL,
    pago VARCHAR(3) NULL,
    KEY idx_evento_aluno_evento (id_evento, id_aluno),
    KEY idx_evento_aluno_aluno (id_aluno),
    CONSTRAINT fk_evento_aluno_evento FOREIGN KEY (id_evento) REFERENCES evento (id_evento) ON DELETE RESTRICT,
    CONSTRAINT fk_evento_aluno_aluno FOREIGN KEY (id_aluno) REFERENCES aluno (id_aluno) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
