-- Brazilian states, referred to by addresses of students, instructors, locations and events.
CREATE TABLE estado (
    id_estado INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    nome_estado VARCHAR(50) NOT NULL,
    sigla_estado VARCHAR(2) NULL,
    KEY idx_estado_nome (nome_estado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
