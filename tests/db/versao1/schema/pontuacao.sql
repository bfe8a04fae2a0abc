-- Kinds of points a student can earn in a modality, with what each is worth.
CREATE TABLE pontuacao (
    id_pontuacao INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_modalidade INT NULL,
    nome_pontuacao VARCHAR(80) NULL,
    -- Precision 15 matches the other two-decimal columns of the schema.
    valor DECIMAL(15,2) NULL,
    KEY idx_pontuacao_modalidade (id_modalidade),
    KEY idx_pontuacao_nome (nome_pontuacao),
    CONSTRAINT fk_pontuacao_modalidade FOREIGN KEY (id_modalidade) REFERENCES modalidade (id_modalidade) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
