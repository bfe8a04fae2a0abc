-- The step from a graduation to the next one of its modality and what it asks: months at the
-- graduation, classes attended since the last promotion, optionally a minimum age and a fee.
-- Graduations are shared by every location, and so are their steps: the club sets its path once.
CREATE TABLE graduacao_regra (
    id_graduacao INT NOT NULL PRIMARY KEY,
    -- Position of the graduation in its modality's path (1 = the first).
    ordem INT NOT NULL,
    -- NULL for the last graduation of a path: nobody is promoted from it.
    id_graduacao_proxima INT NULL,
    meses_minimos INT NOT NULL DEFAULT 0,
    aulas_minimas INT NOT NULL DEFAULT 0,
    -- Age, in whole years, the student must have on the day of the promotion; NULL: none.
    idade_minima INT NULL,
    -- Fee charged as one installment when the student is promoted; NULL: no fee.
    valor_taxa DECIMAL(15,2) NULL,
    KEY idx_graduacao_regra_proxima (id_graduacao_proxima),
    CONSTRAINT fk_graduacao_regra_graduacao FOREIGN KEY (id_graduacao) REFERENCES graduacao (id_graduacao) ON DELETE CASCADE,
    CONSTRAINT fk_graduacao_regra_proxima FOREIGN KEY (id_graduacao_proxima) REFERENCES graduacao (id_graduacao) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
