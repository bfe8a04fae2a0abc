-- Graduation promotions: each graduation's step to the next, and the history of promotions.
-- The step from a graduation to the next one of its modality and what it asks: months at the
-- graduation, classes attended since the last promotion, optionally a minimum age and a fee.
-- Graduations are shared by every location, and so are their steps: the club sets its path once.
CREATE TABLE IF NOT EXISTS graduacao_regra (
    id_graduacao INT NOT NULL PRIMARY KEY,
    -- Position of the graduation in its modality's path (1 = the first).
    ordem INT NOT NULL,
    -- NULL for the last graduation of a path: nobody is promoted from it.
    id_graduacao_proxima INT NULL,
    meses_minimos INT NOT NULL DEFAULT 0,
    aulas_minimas INT NOT NULL DEFAULT 0,
    -- Age, in whole years, the student must have on the day of the promotion; NULL: none.
    idade_minima INT NULL,
    -- Fee charged as one installment when the student is promoted; NULL: no fee.
    valor_taxa DECIMAL(15,2) NULL,
    KEY idx_graduacao_regra_proxima (id_graduacao_proxima),
    CONSTRAINT fk_graduacao_regra_graduacao FOREIGN KEY (id_graduacao) REFERENCES graduacao (id_graduacao) ON DELETE CASCADE,
    CONSTRAINT fk_graduacao_regra_proxima FOREIGN KEY (id_graduacao_proxima) REFERENCES graduacao (id_graduacao) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- Promotion history: an enrolment moved from one graduation to the next on a date, by a user
-- of a location. An undone promotion keeps its row, marked with the day and user that undid it.
CREATE TABLE IF NOT EXISTS promocao (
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
-- The two new screens under access control; the administrator gets them wherever he already
-- has access, as a new base gives him every screen.
INSERT IGNORE INTO tela (id_tela, codigo, descricao) VALUES
    (46, 46, 'REGRAS DE GRADUACAO'),
    (47, 47, 'PROMOCAO DE GRADUACAO');
INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, excluir, imprimir, pesquisar)
SELECT 1, t.id_tela, s.id_sede, 'S', 'S', 'S', 'S', 'S', 'S'
FROM tela t
JOIN (SELECT DISTINCT id_sede FROM tela_acesso WHERE id_usuario = 1) s
WHERE t.id_tela IN (46, 47)
  AND NOT EXISTS (SELECT 1 FROM tela_acesso ta
                  WHERE ta.id_usuario = 1 AND ta.id_tela = t.id_tela AND ta.id_sede = s.id_sede);
-- The eligibility list reads a modality's enrolments and counts each student's presences in it
-- since a date: with these columns in the indexes, it never reads the rows themselves.
ALTER TABLE aluno_modalidade DROP KEY idx_aluno_modalidade_modalidade,
    ADD KEY idx_aluno_modalidade_modalidade (id_modalidade, id_graduacao, id_turma, id_aluno, data_ultima_graduacao,
                                             data_matricula);
ALTER TABLE chamada DROP KEY idx_chamada_aluno_data, ADD KEY idx_chamada_aluno_data (id_aluno, data_chamada, id_turma);
