-- Scratch selection of students for the team report - no foreign keys.
CREATE TABLE tmp_escalacao (
    -- Own row key of the selection, filled by the database - despite its name it does not refer to escalacao.
    id_escalacao INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    nome_aluno VARCHAR(255) NULL,
    rg VARCHAR(20) NULL,
    data_nascimento DATE NULL,
    KEY idx_tmp_escalacao_nome (nome_aluno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
