-- Cash book: entries ('E') and exits ('S') of a location, by hand or from payments and reopenings.
CREATE TABLE caixa (
    id_caixa INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_usuario INT NULL,
    tipo VARCHAR(1) NULL,
    descricao VARCHAR(255) NULL,
    valor DECIMAL(15,2) NULL,
    data_caixa DATE NULL,
    forma_pagamento VARCHAR(30) NULL,
    observacao VARCHAR(255) NULL,
    id_sede INT NULL,
    KEY idx_caixa_sede_data (id_sede, data_caixa),
    KEY idx_caixa_descricao (descricao),
    KEY idx_caixa_usuario (id_usuario),
    CONSTRAINT fk_caixa_usuario FOREIGN KEY (id_usuario) REFERENCES usuario (id_usuario) ON DELETE RESTRICT,
    CONSTRAINT fk_caixa_sede FOREIGN KEY (id_sede) REFERENCES sede (id_sede) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
