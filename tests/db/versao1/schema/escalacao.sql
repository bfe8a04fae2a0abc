-- Team line-ups of a location for an age category and date.
CREATE TABLE escalacao (
    id_escalacao INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    descricao VARCHAR(255) NOT NULL,
    data_escalacao DATE NOT NULL,
    -- Nullable here although the edit screen requires it.
    id_categoria INT NULL,
    id_sede INT NOT NULL,
    KEY idx_escalacao_sede_descricao (id_sede, descricao),
    KEY idx_escalacao_sede_data (id_sede, data_escalacao),
    KEY idx_escalacao_descricao (descricao),
    KEY idx_escalacao_categoria (id_categoria),
    CONSTRAINT fk_escalacao_categoria FOREIGN KEY (id_categoria) REFERENCES categoria (id_categoria) ON DELETE RESTRICT,
    CONSTRAINT fk_escalacao_sede FOREIGN KEY (id_sede) REFERENCES sede (id_sede) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
