-- Cities, each within one state.
CREATE TABLE cidade (
    id_cidade INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_estado INT NOT NULL,
    nome_cidade VARCHAR(250) NOT NULL,
    KEY idx_cidade_estado_nome (id_estado, nome_cidade),
    KEY idx_cidade_nome (nome_cidade),
    CONSTRAINT fk_cidade_estado FOREIGN KEY (id_estado) REFERENCES estado (id_estado) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
