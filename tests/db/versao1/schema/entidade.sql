-- Entities (clubs, leagues) affiliated to a federation.
CREATE TABLE entidade (
    id_entidade INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_federacao INT NULL,
    nome_entidade VARCHAR(80) NULL,
    KEY idx_entidade_federacao (id_federacao),
    KEY idx_entidade_nome (nome_entidade),
    CONSTRAINT fk_entidade_federacao FOREIGN KEY (id_federacao) REFERENCES federacao (id_federacao) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
