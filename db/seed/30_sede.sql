-- The main location (key 1, which can never be deleted) - a placeholder the administrator renames and completes.
-- Pictures are empty, not NULL: an empty picture means "use the default".
INSERT INTO sede (id_sede, nome, cnpj, id_estado, id_cidade, id_bairro, endereco, complemento,
                  responsavel, telefone, celular, img_relatorio, img_fundo)
SELECT 1, 'SEDE PRINCIPAL', NULL, c.id_estado, c.id_cidade, b.id_bairro, 'A INFORMAR', NULL,
       'A INFORMAR', '', '', '', ''
FROM cidade c
JOIN estado e ON e.id_estado = c.id_estado
JOIN bairro b ON b.id_cidade = c.id_cidade
WHERE e.sigla_estado = 'SP' AND c.nome_cidade = 'SAO PAULO' AND b.nome_bairro = 'CENTRO';
