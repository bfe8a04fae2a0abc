-- Sports or martial arts taught by the academy.
CREATE TABLE modalidade (
    id_modalidade INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    nome_modalidade VARCHAR(80) NOT NULL,
    observacao VARCHAR(255) NULL,
    KEY idx_modalidade_nome (nome_modalidade)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
