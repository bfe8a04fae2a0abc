-- Screens under access control - id_tela is the screen code the access check compares with.
CREATE TABLE tela (
    -- Auto-increment by convention, but the first content writes the screen codes explicitly.
    id_tela INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    codigo INT NULL,
    descricao VARCHAR(255) NULL,
    KEY idx_tela_descricao (descricao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
