-- The PIX receiver of a location: the key its payment codes carry, and the name and city
-- the payer's bank shows (empty: the location's own, cut to size).
CREATE TABLE sede_pix (
    id_sede INT NOT NULL PRIMARY KEY,
    -- size chosen: 77, the longest key kind (an e-mail).
    chave VARCHAR(77) NOT NULL,
    nome VARCHAR(25) NULL,
    cidade VARCHAR(15) NULL,
    CONSTRAINT fk_sede_pix_sede FOREIGN KEY (id_sede) REFERENCES sede (id_sede) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
