-- Permissions: one row per user, screen and location, with the six 'S'/'N' flags.
CREATE TABLE tela_acesso (
    -- Surrogate key for the storage engine only - the program finds rows by user, screen and location.
    id_tela_acesso INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- The three references are NOT NULL because a permission without any of them is meaningless
    -- and NULLs would slip past the one-row-per-user-screen-location rule.
    id_usuario INT NOT NULL,
    id_tela INT NOT NULL,
    id_sede INT NOT NULL,
    acesso_permitido VARCHAR(1) NULL,
    novo VARCHAR(1) NULL,
    alterar VARCHAR(1) NULL,
    excluir VARCHAR(1) NULL,
    imprimir VARCHAR(1) NULL,
    pesquisar VARCHAR(1) NULL,
    UNIQUE KEY uq_tela_acesso_usuario_tela_sede (id_usuario, id_tela, id_sede),
    -- The login asks whether the user has any row for the chosen location.
    KEY idx_tela_acesso_usuario_sede (id_usuario, id_sede),
    KEY idx_tela_acesso_tela (id_tela),
    KEY idx_tela_acesso_sede (id_sede),
    CONSTRAINT fk_tela_acesso_usuario FOREIGN KEY (id_usuario) REFERENCES usuario (id_usuario) ON DELETE RESTRICT,
    CONSTRAINT fk_tela_acesso_tela FOREIGN KEY (id_tela) REFERENCES tela (id_tela) ON DELETE RESTRICT,
    CONSTRAINT fk_tela_acesso_sede FOREIGN KEY (id_sede) REFERENCES sede (id_sede) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
