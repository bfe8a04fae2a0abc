-- Priced items of a plan: the monthly price of one modality within it.
CREATE TABLE combo_detalhe (
    id_combo_detalhe INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_combo INT NOT NULL,
    id_modalidade INT NOT NULL,
    valor DECIMAL(15,2) NOT NULL,
    KEY idx_combo_detalhe_combo (id_combo, id_modalidade),
    KEY idx_combo_detalhe_modalidade (id_modalidade),
    CONSTRAINT fk_combo_detalhe_combo FOREIGN KEY (id_combo) REFERENCES combo (id_combo) ON DELETE RESTRICT,
    CONSTRAINT fk_combo_detalhe_modalidade FOREIGN KEY (id_modalidade) REFERENCES modalidade (id_modalidade) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
