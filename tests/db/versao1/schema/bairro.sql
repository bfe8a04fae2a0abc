-- Neighbourhoods, each within one city - id_estado repeats the state of the city.
CREATE TABLE bairro (
    id_bairro INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_cidade INT NOT NULL,
    id_estado INT NOT NULL,
    nome_bairro VARCHAR(255) NOT NULL,
    KEY idx_bairro_cidade_nome (id_cidade, nome_bairro),
    KEY idx_bairro_estado (id_estado),
    KEY idx_bairro_nome (nome_bairro),
    CONSTRAINT fk_bairro_cidade FOREIGN KEY (id_cidade) REFERENCES cidade (id_cidade) ON DELETE RESTRICT,
    CONSTRAINT fk_bairro_estado FOREIGN KEY (id_estado) REFERENCES estado (id_estado) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
