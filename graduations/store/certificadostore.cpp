/*
 * Builds graduation certificates: the data of one promotion of the active location, merged into a
 * template, one file per promotion. CertificadoStore::carrega reads the promotion with its
 * student, graduations and instructor, then adds the location's name, city and header fields.
 * DadosCertificado::marcadores turns that into placeholder pairs. GeradorCertificado::gera runs
 * over a grading's promotions in order: it gives each one a file name unique within the call,
 * merges and saves it into the location's folder, and removes every file it wrote once any step
 * throws.
 */
#include "graduations/store/certificadostore.h"

#include "core/dates.h"
#include "core/errocommensagem.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/texto.h"
#include "db/query.h"
#include "documents/store/mergeerror.h"
#include "documents/store/pastassaida.h"
#include "documents/store/sededocumentostore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

namespace tervano::graduations {

using db::Query;
using documents::Placeholder;

namespace {

// "13 de dezembro de 2026": the month's name as written in Brazil, in lower case.
QString dataPorExtenso(const QDate& data)
{
    // The day has no leading zero, and the quoted 'de' are literal text rather than format
    // letters: a promotion on 05/03/2026 reads "5 de março de 2026".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(data, u"d 'de' MMMM 'de' yyyy"_s);
}

QString pastaCertificados(const QString& pastaSistema, const QString& nomeSede)
{
    // A slash is added only when missing, so "/sys" and "/sys/" both give
    // "/sys/documentos/certificados/...".
    QString pasta = pastaSistema;
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    // The location's name goes through PastasSaida::nomeSeguro before it becomes a folder, as gera
    // checks each file name against the same function.
    return pasta + u"documentos/certificados/"_s + documents::PastasSaida::nomeSeguro(nomeSede) + u'/';
}

} // namespace

std::vector<Placeholder> DadosCertificado::marcadores() const
{
    // The header's placeholders come first, then the certificate's own, in the order listed.
    std::vector<Placeholder> m = cabecalho;
    m.insert(m.end(), {{u"[aluno]"_s, aluno},
                       {u"[modalidade]"_s, modalidade},
                       {u"[graduacao]"_s, graduacao},
                       {u"[graduacao_anterior]"_s, graduacaoAnterior},
                       {u"[data]"_s, toScreenDate(data)},
                       {u"[data_extenso]"_s, dataPorExtenso(data)},
                       {u"[sede]"_s, sede},
                       {u"[cidade]"_s, cidade},
                       {u"[professor]"_s, professor}});
    return m;
}

CertificadoStore::CertificadoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"promocao"_s, u"A promoção"_s)
{
}

DadosCertificado CertificadoStore::carrega(const QString& idPromocao) const
{
    // The WHERE below also filters on p.id_sede, so a row only comes back for a promotion of the
    // active location.
    confereSede(idPromocao);
    // The instructor is the one of the class the enrolment is in now; an enrolment deleted
    // since, or a class without instructor, leaves the signature line unnamed.
    Query q = Query::run(
        m_db,
        u"SELECT al.nome_aluno, mo.nome_modalidade, gp.nome_graduacao AS graduacao_para, "
        "gd.nome_graduacao AS graduacao_de, p.data_promocao, pr.nome_professor "
        "FROM promocao p "
        "JOIN aluno al ON al.id_aluno = p.id_aluno "
        "LEFT JOIN modalidade mo ON mo.id_modalidade = p.id_modalidade "
        "LEFT JOIN graduacao gp ON gp.id_graduacao = p.id_graduacao_para "
        "LEFT JOIN graduacao gd ON gd.id_graduacao = p.id_graduacao_de "
        "LEFT JOIN aluno_modalidade am ON am.id_aluno_modalidade = p.id_aluno_modalidade "
        "LEFT JOIN turma tu ON tu.id_turma = am.id_turma "
        "LEFT JOIN professor pr ON pr.id_professor = tu.id_professor "
        "WHERE p.id_promocao = :id_promocao AND p.id_sede = :id_sede AND p.data_desfeita IS NULL"_s,
        {{u":id_promocao"_s, idPromocao}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    DadosCertificado d;
    // The inner join on aluno means a promotion whose student row is gone also lands here, with
    // the same message.
    if (!q.next())
        throw Recusa(RecusaTipo::SemDados,
                     u"A promoção %1 foi desfeita: não há certificado a gerar."_s.arg(idPromocao));
    d.aluno = q.value(u"nome_aluno"_s).toString();
    d.modalidade = q.value(u"nome_modalidade"_s).toString();
    d.graduacao = q.value(u"graduacao_para"_s).toString();
    d.graduacaoAnterior = q.value(u"graduacao_de"_s).toString();
    d.data = q.value(u"data_promocao"_s).toDate();
    d.professor = q.value(u"nome_professor"_s).toString();
    const documents::DadosSedeDocumento sede =
        documents::SedeDocumentoStore(m_db).carrega(m_sessao.AUXIdSedeAtiva);
    d.sede = sede.nome;
    d.cidade = sede.cidade;
    d.cabecalho = sede.marcadoresCabecalho();
    return d;
}

QString GeradorCertificado::modeloPadrao(const QString& pastaSistema)
{
    const QDir pasta(QDir(pastaSistema).filePath(u"documentos/certificados"_s));
    const QString odt = pasta.filePath(u"_certificado padrao.odt"_s);
    // The shipped .docx comes back at every start when missing, so a club's own .odt wins.
    if (QFileInfo(odt).isFile())
        return odt;
    return pasta.filePath(u"_certificado padrao.docx"_s);
}

QStringList GeradorCertificado::gera(const CertificadoStore& store, const QString& modelo,
                                     const QString& pastaSistema, const QList<Promocao>& promocoes)
{
    // Refused before anything is written, so there is nothing to undo yet.
    if (modelo.isEmpty() || !QFileInfo(modelo).isFile())
        throw Recusa(RecusaTipo::ModeloAusente, u"O Documento de Certificado Padrão não foi encontrado!"_s);
    QStringList caminhos;
    QSet<QString> nomes;
    // Whatever goes wrong half-way, none of this grading's certificates stays behind.
    const auto desfaz = [&caminhos] {
        for (const QString& arquivo : std::as_const(caminhos))
            QFile::remove(arquivo);
    };
    try {
        for (const Promocao& promocao : promocoes) {
            const DadosCertificado dados = store.carrega(promocao.idPromocao);
            // Two students of one name (or one student reaching graduations of one name in two
            // modalities) in a grading get a file each.
            QString nome = dados.aluno + u" - "_s + dados.graduacao;
            // With two promotions of one student to one graduation in a call, the names are "Ana -
            // AZUL", then "Ana - AZUL (2)", then "(3)". nomes only spans this call, so a file from
            // an earlier call with the same name is overwritten.
            for (int n = 2; nomes.contains(nome); ++n)
                nome = dados.aluno + u" - "_s + dados.graduacao + u" (%1)"_s.arg(n);
            nomes.insert(nome);
            try {
                // Refused rather than renamed, as the contract does: "A/B" and "A-B" would
                // otherwise overwrite each other's certificate.
                if (documents::PastasSaida::nomeSeguro(nome) != nome)
                    throw documents::MergeError(
                        u"O nome \"%1\" tem caracteres que um nome de arquivo não aceita."_s.arg(nome));
                // The template is reopened for each promotion, so one student's replacements never
                // carry into the next document.
                documents::DocumentMerge merge = documents::DocumentMerge::open(modelo);
                merge.replace(dados.marcadores());
                // A path is recorded only after its save returns, so the undo never removes a file
                // this call did not write.
                caminhos << merge.save(pastaCertificados(pastaSistema, store.nomeSede()), nome);
            } catch (const std::exception& e) {
                // carrega runs outside this inner try, so its refusals reach the caller as they
                // are; only naming, merging and saving are wrapped here, with the student's name
                // and the cause as detail.
                throw ErroComMensagem(
                    u"Não consegui gerar o certificado de %1.\nVerifique se os nomes do atleta "
                    "e da graduação não possuem caracteres inválidos."_s.arg(dados.aluno),
                    QString::fromUtf8(e.what()));
            }
        }
    } catch (...) {
        // Runs for any exception, wrapped or not, and then rethrows it unchanged.
        desfaz();
        throw;
    }
    return caminhos;
}

} // namespace tervano::graduations
