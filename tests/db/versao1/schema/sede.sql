-- Locations of the academy, with the data and pictures of their report headers.
CREATE TABLE sede (
    id_sede INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    nome VARCHAR(255) NOT NULL,
    cnpj VARCHAR(18) NULL,
    id_estado INT NOT NULL,
    id_cidade INT NOT NULL,
    -- Nullable here although the edit screen requires it.
    id_bairro INT NULL,
    endereco VARCHAR(255) NOT NULL,
    complemento VARCHAR(255) NULL,
    responsavel VARCHAR(255) NOT NULL,
    telefone VARCHAR(14) NOT NULL,
    celular VARCHAR(14) NOT NULL,
    -- JPEG bytes as chosen (up to about 500 KB, more than the 64 KB of BLOB) - empty means no picture.
    img_relatorio MEDIUMBLOB NULL,
    img_fundo MEDIUMBLOB NULL,
    KEY idx_sede_nome (nome),
    KEY idx_sede_estado (id_estado),
    KEY idx_sede_cidade (id_cidade),
    KEY idx_sede_bairro (id_bairro),
    CONSTRAINT fk_sede_estado FOREIGN KEY (id_estado) REFERENCES estado (id_estado) ON DELETE RESTRICT,
    CONSTRAINT fk_sede_cidade FOREIGN KEY (id_cidade) REFERENCES cidade (id_cidade) ON DELETE RESTRICT,
    CONSTRAINT fk_sede_bairro FOREIGN KEY (id_bairro) REFERENCES bairro (id_bairro) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
