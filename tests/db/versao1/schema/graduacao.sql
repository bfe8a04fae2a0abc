-- Graduations (belts, levels) of a modality.
CREATE TABLE graduacao (
    id_graduacao INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    nome_graduacao VARCHAR(80) NULL,
    id_modalidade INT NULL,
    KEY idx_graduacao_modalidade (id_modalidade),
    KEY idx_graduacao_nome (nome_graduacao),
    CONSTRAINT fk_graduacao_modalidade FOREIGN KEY (id_modalidade) REFERENCES modalidade (id_modalidade) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
