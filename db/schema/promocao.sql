-- Promotion history: an enrolment moved from one graduation to the next on a date, by a user
-- of a location. An undone promotion keeps its row, marked with the day and user that undid it.
CREATE TABLE promocao (
    id_promocao INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_sede INT NOT NULL,
    id_aluno INT NOT NULL,
    -- NULL once the enrolment is deleted: the student's history stays.
    id_aluno_modalidade INT NULL,
    id_modalidade INT NOT NULL,
    id_graduacao_de INT NOT NULL,
    id_graduacao_para INT NOT NULL,
    data_promocao DATE NOT NULL,
    -- The enrolment's date of last graduation before this promotion, restored by an undo.
    data_anterior DATE NULL,
    id_usuario INT NOT NULL,
    -- The fee installment, when the step had a fee.
    id_contas_receber INT NULL,
    data_desfeita DATETIME NULL,
    id_usuario_desfez INT NULL,
    KEY idx_promocao_matricula (id_aluno_modalidade, data_desfeita, id_promocao),
    KEY idx_promocao_aluno (id_aluno, data_promocao),
    KEY idx_promocao_sede_data (id_sede, data_promocao),
    CONSTRAINT fk_promocao_sede FOREIGN KEY (id_sede) REFERENCES sede (id_sede) ON DELETE RESTRICT,
    CONSTRAINT fk_promocao_aluno FOREIGN KEY (id_aluno) REFERENCES aluno (id_aluno) ON DELETE RESTRICT,
    CONSTRAINT fk_promocao_matricula FOREIGN KEY (id_aluno_modalidade) REFERENCES aluno_modalidade (id_aluno_modalidade) ON DELETE SET NULL,
    CONSTRAINT fk_promocao_modalidade FOREIGN KEY (id_modalidade) REFERENCES modalidade (id_modalidade) ON DELETE RESTRICT,
    CONSTRAINT fk_promocao_de FOREIGN KEY (id_graduacao_de) REFERENCES graduacao (id_graduacao) ON DELETE RESTRICT,
    CONSTRAINT fk_promocao_para FOREIGN KEY (id_graduacao_para) REFERENCES graduacao (id_graduacao) ON DELETE RESTRICT,
    CONSTRAINT fk_promocao_usuario FOREIGN KEY (id_usuario) REFERENCES usuario (id_usuario) ON DELETE RESTRICT,
    CONSTRAINT fk_promocao_usuario_desfez FOREIGN KEY (id_usuario_desfez) REFERENCES usuario (id_usuario) ON DELETE RESTRICT,
    CONSTRAINT fk_promocao_contas_receber FOREIGN KEY (id_contas_receber) REFERENCES contas_receber (id_contas_receber) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
