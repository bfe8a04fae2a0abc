-- Bills a location has to pay.
CREATE TABLE contas_pagar (
    id_contas_pagar INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    data_vencimento DATE NULL,
    data_pagamento DATE NULL,
    descricao VARCHAR(80) NULL,
    paga VARCHAR(3) NULL,
    observacao VARCHAR(250) NULL,
    id_sede INT NOT NULL,
    valor DECIMAL(15,2) NULL,
    KEY idx_contas_pagar_sede_vencimento (id_sede, data_vencimento, paga),
    KEY idx_contas_pagar_descricao (descricao),
    CONSTRAINT fk_contas_pagar_sede FOREIGN KEY (id_sede) REFERENCES sede (id_sede) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
