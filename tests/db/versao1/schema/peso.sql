-- Weight classes of a category and sex, as ranges in kilograms.
CREATE TABLE peso (
    id_peso INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_categoria INT NULL,
    descricao VARCHAR(80) NULL,
    sexo VARCHAR(1) NULL,
    -- Precision 15 matches aluno.peso, the value compared with these bounds.
    peso_inicial DECIMAL(15,2) NULL,
    peso_final DECIMAL(15,2) NULL,
    id_modalidade INT NULL,
    -- The category update looks up the first weight class of a category and sex holding a weight.
    KEY idx_peso_categoria_sexo (id_categoria, sexo, peso_inicial),
    KEY idx_peso_modalidade (id_modalidade),
    CONSTRAINT fk_peso_categoria FOREIGN KEY (id_categoria) REFERENCES categoria (id_categoria) ON DELETE RESTRICT,
    CONSTRAINT fk_peso_modalidade FOREIGN KEY (id_modalidade) REFERENCES modalidade (id_modalidade) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
