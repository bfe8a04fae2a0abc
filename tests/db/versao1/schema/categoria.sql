-- Age categories of a modality - ages are whole calendar-year differences.
CREATE TABLE categoria (
    id_categoria INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_modalidade INT NULL,
    nome_categoria VARCHAR(80) NULL,
    idade_inicial INT NULL,
    idade_final INT NULL,
    observacao VARCHAR(255) NULL,
    -- The category update looks up the first category of a modality whose age range holds an age.
    KEY idx_categoria_modalidade_idade (id_modalidade, idade_inicial, idade_final),
    KEY idx_categoria_nome (nome_categoria),
    CONSTRAINT fk_categoria_modalidade FOREIGN KEY (id_modalidade) REFERENCES modalidade (id_modalidade) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
