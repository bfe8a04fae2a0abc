#pragma once

#include "core/store/storedasede.h"
#include "documents/store/documentmerge.h"
#include "graduations/store/promocaostore.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace tervano::graduations {

// What a graduation certificate prints about one promotion.
struct DadosCertificado
{
    QString aluno;
    QString modalidade;
    QString graduacao; // the one reached
    QString graduacaoAnterior;
    QDate data;
    QString sede;
    QString cidade;
    QString professor; // the instructor of the student's class; empty when none
    // The location's page header every shipped template carries ("[sede_escola]", ...).
    std::vector<documents::Placeholder> cabecalho;

    // The header's placeholders, then "[aluno]", "[modalidade]", "[graduacao]", "[graduacao_anterior]",
    // "[data]" (dd/mm/yyyy),
    // "[data_extenso]" ("13 de dezembro de 2026"), "[sede]", "[cidade]", "[professor]".
    std::vector<documents::Placeholder> marcadores() const;
};

// Reads what the certificate of a promotion prints, only for promotions of the active location.
class CertificadoStore : public StoreDaSede
{
public:
    CertificadoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // Throws Recusa for a promotion of another location (or none at all).
    DadosCertificado carrega(const QString& idPromocao) const;
    std::vector<documents::Placeholder> marcadores(const QString& idPromocao) const
    {
        return carrega(idPromocao).marcadores();
    }

    // The active location's name: its certificates are kept in a folder of that name.
    const QString& nomeSede() const { return m_sessao.AUXNomeSedeAtiva; }
};

// Makes the certificates of a grading from the club's template.
class GeradorCertificado
{
public:
    // documentos/certificados/_certificado padrao.odt under `pastaSistema` when the club put
    // one there, else the shipped "_certificado padrao.docx".
    static QString modeloPadrao(const QString& pastaSistema);

    // One document per promotion, merged from `modelo` and saved as
    // documentos/certificados/<location>/<student name> - <graduation><template's extension>,
    // replacing an earlier file of that name. Returns the paths in the promotions' order.
    // All or nothing: when one fails, the files this call wrote are removed and the failure
    // thrown as the contract's is: a missing template or a promotion of another location
    // refused (Recusa), a database failure with its kind, anything of the document itself
    // (a name a file system refuses included) as ErroComMensagem with the cause as detail.
    static QStringList gera(const CertificadoStore& store, const QString& modelo, const QString& pastaSistema,
                            const QList<Promocao>& promocoes);
};

} // namespace tervano::graduations
