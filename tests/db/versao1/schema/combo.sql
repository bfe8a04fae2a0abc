-- Plans a location sells - the monthly price is the sum of the items of the plan.
CREATE TABLE combo (
    id_combo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    nome_combo VARCHAR(80) NOT NULL,
    observacao VARCHAR(255) NULL,
    id_sede INT NOT NULL,
    KEY idx_combo_sede_nome (id_sede, nome_combo),
    KEY idx_combo_nome (nome_combo),
    CONSTRAINT fk_combo_sede FOREIGN KEY (id_sede) REFERENCES sede (id_sede) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
