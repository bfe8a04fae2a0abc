-- People who log into the program - shared by all locations.
CREATE TABLE usuario (
    id_usuario INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    login VARCHAR(10) NOT NULL,
    -- Wider than the scrambled form would need: it holds a libsodium crypto_pwhash_str
    -- hash (about 100 characters), so a copied database does not reveal passwords.
    senha VARCHAR(128) NOT NULL,
    nome VARCHAR(50) NULL,
    telefone VARCHAR(14) NULL,
    celular VARCHAR(14) NULL,
    email VARCHAR(50) NULL,
    -- 'SIM' or 'NÃO' (with the tilde, as the user screen offers it).
    ativo VARCHAR(3) NULL,
    data_cadastro DATETIME NULL,
    data_ultimo_acesso DATETIME NULL,
    observacao VARCHAR(255) NULL,
    UNIQUE KEY uq_usuario_login (login),
    KEY idx_usuario_nome (nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
