-- Activity log: who did what and when (saves, deletions, logins, payments).
CREATE TABLE log (
    -- Surrogate key for the storage engine only - the program never reads it.
    id_log INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_usuario INT NULL,
    -- size chosen: 500 leaves room for a fixed prefix, a key and a 255-character name
    -- (location, neighbourhood and team names are that long), well above typical lines.
    descricao VARCHAR(500) NULL,
    data_log DATETIME NULL,
    KEY idx_log_usuario (id_usuario),
    KEY idx_log_data (data_log),
    CONSTRAINT fk_log_usuario FOREIGN KEY (id_usuario) REFERENCES usuario (id_usuario) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
