-- Events and competitions organised by a location, with their venue.
CREATE TABLE evento (
    id_evento INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_sede INT NOT NULL,
    nome VARCHAR(100) NOT NULL,
    data_evento DATE NOT NULL,
    local VARCHAR(100) NULL,
    endereco VARCHAR(100) NULL,
    complemento VARCHAR(100) NULL,
    -- The address references are nullable here although the edit screen requires them.
    id_estado INT NULL,
    id_cidade INT NULL,
    id_bairro INT NULL,
    telefone VARCHAR(14) NULL,
    celular VARCHAR(14) NULL,
    KEY idx_evento_sede_nome (id_sede, nome),
    KEY idx_evento_nome (nome),
    KEY idx_evento_estado (id_estado),
    KEY idx_evento_cidade (id_cidade),
    KEY idx_evento_bairro (id_bairro),
    CONSTRAINT fk_evento_sede FOREIGN KEY (id_sede) REFERENCES sede (id_sede) ON DELETE RESTRICT,
    CONSTRAINT fk_evento_estado FOREIGN KEY (id_estado) REFERENCES estado (id_estado) ON DELETE RESTRICT,
    CONSTRAINT fk_evento_cidade FOREIGN KEY (id_cidade) REFERENCES cidade (id_cidade) ON DELETE RESTRICT,
    CONSTRAINT fk_evento_bairro FOREIGN KEY (id_bairro) REFERENCES bairro (id_bairro) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
