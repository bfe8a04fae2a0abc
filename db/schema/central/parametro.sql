-- Values published for every installation, such as the newest program version.
CREATE TABLE parametro (
    -- Surrogate key for the storage engine only - rows are found by their name.
    id_parametro INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- size chosen: 50, names are short identifiers such as 'versao_tervano'.
    parametro VARCHAR(50) NULL,
    -- size chosen: 255, room for a version string or a short address.
    valor VARCHAR(255) NULL,
    KEY idx_parametro_parametro (parametro)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
