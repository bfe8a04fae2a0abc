-- Version of the schema a database was created with or migrated to.
CREATE TABLE versao_schema (
    versao INT NOT NULL PRIMARY KEY,
    aplicada_em DATETIME NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
