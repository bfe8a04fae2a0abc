-- Scratch rows of the blank attendance sheet: per student, 'S' on each expected class day - no foreign keys.
CREATE TABLE tmp_chamada (
    -- Surrogate key for the storage engine only - the sheet reads rows by student.
    id_tmp_chamada INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    id_aluno INT NULL,
    data1 VARCHAR(1) NULL,
    data2 VARCHAR(1) NULL,
    data3 VARCHAR(1) NULL,
    data4 VARCHAR(1) NULL,
    data5 VARCHAR(1) NULL,
    data6 VARCHAR(1) NULL,
    data7 VARCHAR(1) NULL,
    data8 VARCHAR(1) NULL,
    data9 VARCHAR(1) NULL,
    data10 VARCHAR(1) NULL,
    data11 VARCHAR(1) NULL,
    data12 VARCHAR(1) NULL,
    data13 VARCHAR(1) NULL,
    data14 VARCHAR(1) NULL,
    data15 VARCHAR(1) NULL,
    KEY idx_tmp_chamada_aluno (id_aluno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
