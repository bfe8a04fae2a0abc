-- Playing positions within a modality.
CREATE TABLE posicao (
    id_posicao INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_modalidade INT NULL,
    nome_posicao VARCHAR(80) NULL,
    KEY idx_posicao_modalidade (id_modalidade),
    KEY idx_posicao_nome (nome_posicao),
    CONSTRAINT fk_posicao_modalidade FOREIGN KEY (id_modalidade) REFERENCES modalidade (id_modalidade) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
