-- Scratch rows of the payables-versus-receivables report - refilled by every run, so no foreign keys.
CREATE TABLE tmp_contas (
    id_tmp_contas INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    data_vencimento DATE NULL,
    id_aluno INT NULL,
    descricao VARCHAR(80) NULL,
    valor_cr DECIMAL(15,2) NULL,
    valor_cp DECIMAL(15,2) NULL,
    KEY idx_tmp_contas_vencimento (data_vencimento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
