-- A reminder sent (or copied, or e-mailed) to a family on a day, or a snooze until a date.
CREATE TABLE cobranca_contato (
    id_cobranca_contato INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_sede INT NOT NULL,
    -- The family's key as the queue grouped it, and the name the message went to.
    familia VARCHAR(120) NOT NULL,
    responsavel VARCHAR(80) NOT NULL,
    -- The queue's day.
    dia DATE NOT NULL,
    -- W = WhatsApp, C = copied, E = e-mail, A = snoozed.
    canal VARCHAR(1) NOT NULL,
    adiado_ate DATE NULL,
    total DECIMAL(15,2) NOT NULL,
    id_usuario INT NOT NULL,
    data_hora DATETIME NOT NULL,
    KEY idx_cobranca_contato_sede_dia (id_sede, dia),
    CONSTRAINT fk_cobranca_contato_sede FOREIGN KEY (id_sede) REFERENCES sede (id_sede) ON DELETE RESTRICT,
    CONSTRAINT fk_cobranca_contato_usuario FOREIGN KEY (id_usuario) REFERENCES usuario (id_usuario) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
