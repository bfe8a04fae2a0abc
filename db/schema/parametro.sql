-- Named values of the working database, such as the year of the last category update.
CREATE TABLE parametro (
    -- Surrogate key for the storage engine only - rows are found by descricao.
    id_parametro INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    -- size chosen: 50, the names are short fixed words such as 'CATEGORIAS'.
    descricao VARCHAR(50) NULL,
    -- size chosen: 1000, room for the club's reminder message; the other settings are short.
    valor VARCHAR(1000) NULL,
    -- size chosen: 255, a one-line remark such as 'Alterado em 2024/01/15'.
    observacao VARCHAR(255) NULL,
    -- One row per name: two desks writing the same parameter change one row.
    UNIQUE KEY uq_parametro_descricao (descricao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
