-- Price items of an event: credits ('C') and debits ('D') of its money statement.
CREATE TABLE evento_valores (
    id_evento_valores INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_evento INT NOT NULL,
    descricao VARCHAR(100) NOT NULL,
    tipo VARCHAR(1) NOT NULL,
    -- Precision 15 matches the other money columns.
    valor DECIMAL(15,2) NULL,
    KEY idx_evento_valores_evento (id_evento, descricao),
    CONSTRAINT fk_evento_valores_evento FOREIGN KEY (id_evento) REFERENCES evento (id_evento) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
