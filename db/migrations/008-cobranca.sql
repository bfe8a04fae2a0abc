-- Collections: the reminders of open installments and who was contacted.
-- A reminder sent (or copied, or e-mailed) to a family on a day, or a snooze until a date.
CREATE TABLE IF NOT EXISTS cobranca_contato (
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
-- The installments a contact was about. One reminder of an installment a day, however many
-- desks or clicks send it. A snooze of the same day is a row of its own.
CREATE TABLE IF NOT EXISTS cobranca_contato_parcela (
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
-- The club's reminder message is a parameter, longer than the one-line values the table held.
ALTER TABLE parametro MODIFY valor VARCHAR(1000) NULL;
-- The overdue list reads a location's open installments due before a day, their student and
-- amount, from this index alone.
ALTER TABLE contas_receber ADD KEY idx_contas_receber_sede_status_vencimento (id_sede, status, data_vencimento, id_aluno, valor);
-- The two new screens under access control; the administrator gets them wherever he already
-- has access, as a new base gives him every screen.
INSERT IGNORE INTO tela (id_tela, codigo, descricao) VALUES
    (49, 49, 'LEMBRETES DE COBRANCA'),
    (50, 50, 'INADIMPLENCIA POR IDADE');
INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, excluir, imprimir, pesquisar)
SELECT 1, t.id_tela, s.id_sede, 'S', 'S', 'S', 'S', 'S', 'S'
FROM tela t
JOIN (SELECT DISTINCT id_sede FROM tela_acesso WHERE id_usuario = 1) s
WHERE t.id_tela IN (49, 50)
  AND NOT EXISTS (SELECT 1 FROM tela_acesso ta
                  WHERE ta.id_usuario = 1 AND ta.id_tela = t.id_tela AND ta.id_sede = s.id_sede);
