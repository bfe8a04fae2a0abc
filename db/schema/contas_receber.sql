-- Receivables: one monthly installment of a student, found at the desk by its bar code.
CREATE TABLE contas_receber (
    id_contas_receber INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_sede INT NULL,
    id_aluno INT NULL,
    id_usuario INT NULL,
    data_emissao DATE NULL,
    data_vencimento DATE NULL,
    valor DECIMAL(15,2) NULL,
    -- Receipt fields stay NULL until the installment is paid, and return to NULL on reopening.
    juros DECIMAL(15,2) NULL,
    multa DECIMAL(15,2) NULL,
    -- A = open, L = paid, C = cancelled by a plan change, I = student inactive, N = new booklet.
    status VARCHAR(1) NULL,
    -- Not unique: it has no year, so booklets of different years for one student can repeat it.
    codigo_barras VARCHAR(13) NULL,
    data_recebimento DATE NULL,
    desconto DECIMAL(15,2) NULL,
    KEY idx_contas_receber_codigo_barras (codigo_barras),
    KEY idx_contas_receber_sede_vencimento (id_sede, data_vencimento, status),
    KEY idx_contas_receber_sede_recebimento (id_sede, data_recebimento),
    KEY idx_contas_receber_aluno (id_aluno, status),
    -- The overdue list reads the location's open installments due before a day from this index alone.
    KEY idx_contas_receber_sede_status_vencimento (id_sede, status, data_vencimento, id_aluno, valor),
    KEY idx_contas_receber_usuario (id_usuario),
    CONSTRAINT fk_contas_receber_sede FOREIGN KEY (id_sede) REFERENCES sede (id_sede) ON DELETE RESTRICT,
    CONSTRAINT fk_contas_receber_aluno FOREIGN KEY (id_aluno) REFERENCES aluno (id_aluno) ON DELETE RESTRICT,
    CONSTRAINT fk_contas_receber_usuario FOREIGN KEY (id_usuario) REFERENCES usuario (id_usuario) ON DELETE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
