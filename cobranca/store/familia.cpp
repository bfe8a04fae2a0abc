#include "cobranca/store/familia.h"

#include "core/texto.h"

namespace tervano::cobranca {

namespace {

const QString kMenor = u"(TRIM(COALESCE(al.nome_responsavel, '')) <> '' AND (al.data_nascimento IS NULL OR "
                       "al.data_nascimento > DATE_SUB(:dia, INTERVAL 18 YEAR)))"_s;

} // namespace

// Compared byte for byte: the columns' accent-blind collation would fold "MARÍA" and "MARIA" in
// one statement (DISTINCT, GROUP BY) while the queue matches the texts exactly in another.
QString sqlFamilia()
{
    return u"(CONVERT(CASE WHEN %1 THEN (CASE WHEN "
           "CHAR_LENGTH(REGEXP_REPLACE(COALESCE(al.cpf_responsavel, ''), '[^0-9]', '')) = 11 "
           "THEN CONCAT('C', REGEXP_REPLACE(al.cpf_responsavel, '[^0-9]', '')) "
           "ELSE CONCAT('N', UPPER(TRIM(al.nome_responsavel)), '|', "
           "REGEXP_REPLACE(COALESCE(al.celular_responsavel, ''), '[^0-9]', '')) END) "
           "ELSE CONCAT('A', al.id_aluno) END USING utf8mb4) COLLATE utf8mb4_bin)"_s.arg(kMenor);
}

QString sqlResponsavel()
{
    return u"(CASE WHEN %1 THEN UPPER(TRIM(al.nome_responsavel)) ELSE al.nome_aluno END)"_s.arg(kMenor);
}

QString sqlTelefone()
{
    return u"(CASE WHEN %1 THEN COALESCE(NULLIF(TRIM(al.celular_responsavel), ''), "
           "NULLIF(TRIM(al.celular_responsavel2), ''), NULLIF(TRIM(al.celular), ''), "
           "NULLIF(TRIM(al.telefone_responsavel), ''), '') "
           "ELSE COALESCE(NULLIF(TRIM(al.celular), ''), NULLIF(TRIM(al.telefone1), ''), "
           "NULLIF(TRIM(al.telefone2), ''), '') END)"_s.arg(kMenor);
}

} // namespace tervano::cobranca
