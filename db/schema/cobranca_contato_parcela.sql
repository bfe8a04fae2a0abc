-- The installments a contact was about. One reminder of an installment a day, however many
-- desks or clicks send it. A snooze of the same day is a row of its own.
CREATE TABLE cobranca_contato_parcela (
    id_contas_receber INT NOT NULL,
    dia DATE NOT NULL,
    -- 1: a reminder sent, 0: a snooze.
    lembrete TINYINT NOT NULL,
    id_cobranca_contato INT NOT NULL,
    -- The snooze's end, repeated here so the queue reads it with the installment's key.
    adiado_ate DATE NULL,
    PRIMARY KEY (id_contas_receber, dia, lembrete),
    KEY idx_cobranca_contato_parcela_contato (id_cobranca_contato),
    CONSTRAINT fk_cobranca_contato_parcela_contato FOREIGN KEY (id_cobranca_contato) REFERENCES cobranca_contato (id_cobranca_contato) ON DELETE CASCADE,
    CONSTRAINT fk_cobranca_contato_parcela_parcela FOREIGN KEY (id_contas_receber) REFERENCES contas_receber (id_contas_receber) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
