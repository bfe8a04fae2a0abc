-- Federations governing a modality.
CREATE TABLE federacao (
    id_federacao INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    nome_federacao VARCHAR(255) NULL,
    sigla VARCHAR(20) NULL,
    id_modalidade INT NULL,
    KEY idx_federacao_nome (nome_federacao),
    KEY idx_federacao_modalidade (id_modalidade),
    CONSTRAINT fk_federacao_modalidade FOREIGN KEY (id_modalidade) REFERENCES modalidade (id_modalidade) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
