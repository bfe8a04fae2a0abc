/*
 * Builds the placeholders of a student contract and merges them into a template document.
 * ContratoAlunoStore::marcadores first checks the student against the active location. It then
 * gathers the location's header and school placeholders, the validity from open receivables, the
 * student and responsible-person data, the enrolment code and the plan total, and every query is
 * filtered by the active location. GeradorContrato::gera checks the template and collects the
 * placeholders before its try block. So a refusal or a database error from those steps keeps its
 * own kind, while any failure in opening, filling or saving the document is rewrapped as
 * ErroComMensagem.
 */
#include "students/store/contratoalunostore.h"

#include "core/dates.h"
#include "core/errocommensagem.h"
#include "core/money.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/texto.h"
#include "db/query.h"
#include "documents/store/mergeerror.h"
#include "documents/store/pastassaida.h"
#include "documents/store/sededocumentostore.h"

#include <QFileInfo>

namespace tervano::students {

using db::Query;
using documents::Placeholder;

ContratoAlunoStore::ContratoAlunoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"aluno"_s, u"O aluno"_s)
{
}

std::vector<Placeholder> ContratoAlunoStore::marcadores(const PedidoContrato& pedido, const QDate& hoje) const
{
    // The location check comes before any read, so a student of another location is refused
    // without its data being loaded.
    confereSede(pedido.idAluno);
    const documents::DadosSedeDocumento sede =
        documents::SedeDocumentoStore(m_db).carrega(m_sessao.AUXIdSedeAtiva);
    std::vector<Placeholder> m = sede.marcadoresCabecalho();
    for (Placeholder& p : sede.marcadoresEscola())
        m.push_back(std::move(p));

    // The contract runs from the first to the last installment still open.
    Query validade =
        Query::run(m_db,
                   u"SELECT MIN(cr.data_vencimento), MAX(cr.data_vencimento) FROM contas_receber cr "
                   "JOIN aluno al ON al.id_aluno = cr.id_aluno "
                   "WHERE cr.id_aluno = :id_aluno AND al.id_sede = :id_sede AND cr.status = 'A'"_s,
                   {{u":id_aluno"_s, pedido.idAluno}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // An aggregate without GROUP BY always yields one row, so next() is not tested. With no open
    // ('A') installment, MIN and MAX are NULL and reach toScreenDate as invalid dates.
    validade.next();
    m.push_back({u"[validade_inicial]"_s, toScreenDate(validade.value(0).toDate())});
    m.push_back({u"[validade_final]"_s, toScreenDate(validade.value(1).toDate())});

    // Outer joins: a student without neighbourhood or plan still gets the rest filled.
    Query aluno = Query::run(
        m_db,
        u"SELECT al.nome_aluno, al.data_nascimento, al.endereco, al.complemento, "
        "ba.nome_bairro, ci.nome_cidade, es.nome_estado, al.telefone_responsavel, "
        "al.celular_responsavel, al.nome_responsavel, al.cpf_responsavel, "
        "(SELECT SUM(cd.valor) FROM combo_detalhe cd WHERE cd.id_combo = co.id_combo) AS total_combo "
        "FROM aluno al "
        "LEFT JOIN estado es ON es.id_estado = al.id_estado "
        "LEFT JOIN cidade ci ON ci.id_cidade = al.id_cidade "
        "LEFT JOIN bairro ba ON ba.id_bairro = al.id_bairro "
        "LEFT JOIN combo co ON co.id_combo = al.id_combo "
        "WHERE al.id_aluno = :id_aluno AND al.id_sede = :id_sede"_s,
        {{u":id_aluno"_s, pedido.idAluno}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    aluno.next();
    // Reads a column by name as text. A NULL from one of the outer joins becomes an empty string,
    // so that placeholder prints empty.
    auto t = [&aluno](const char* coluna) { return aluno.value(P(coluna)).toString(); };

    // The enrolment's own code: the student's code column is written by no screen.
    QString codigo;
    // Only when both the modality and the class are given; otherwise [codigo_aluno] stays empty.
    // If several enrolments match, ORDER BY with LIMIT 1 takes the one with the lowest key.
    if (!pedido.idModalidade.isEmpty() && !pedido.idTurma.isEmpty())
        codigo = Query::scalar(m_db,
                               u"SELECT am.codigo_aluno FROM aluno_modalidade am "
                               "JOIN aluno al ON al.id_aluno = am.id_aluno "
                               "WHERE am.id_aluno = :id_aluno AND am.id_turma = :id_turma "
                               "AND am.id_modalidade = :id_modalidade AND al.id_sede = :id_sede "
                               "ORDER BY am.id_aluno_modalidade LIMIT 1"_s,
                               {{u":id_aluno"_s, pedido.idAluno},
                                {u":id_turma"_s, pedido.idTurma},
                                {u":id_modalidade"_s, pedido.idModalidade},
                                {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}})
                     .toString();

    // The correlated subquery sums every detail value of the student's plan; a student without a
    // plan, or a plan without details, gives NULL here.
    const Money total = Money::fromVariant(aluno.value(u"total_combo"_s));
    // The address and complement are always joined with the label, so an empty complement still
    // prints, as in "Rua A, 10 / Complemento : ".
    m.insert(m.end(),
             {{u"[nome_aluno]"_s, t("nome_aluno")},
              {u"[codigo_aluno]"_s, codigo},
              {u"[data_nascimento]"_s, toScreenDate(aluno.value(u"data_nascimento"_s).toDate())},
              {u"[endereco_responsavel]"_s, t("endereco") + u" / Complemento : "_s + t("complemento")},
              {u"[bairro_responsavel]"_s, t("nome_bairro")},
              {u"[cidade_responsavel]"_s, t("nome_cidade")},
              {u"[estado_responsavel]"_s, t("nome_estado")},
              {u"[telefone_responsavel]"_s, t("telefone_responsavel")},
              {u"[celular_responsavel]"_s, t("celular_responsavel")},
              {u"[valor_pagamento]"_s, u"R$ "_s + total.format(u"##0.00"_s)},
              {u"[responsavel_atleta]"_s, t("nome_responsavel")},
              {u"[cpf_responsavel]"_s, t("cpf_responsavel")},
              {u"[data_atual]"_s, toScreenDate(hoje)}});
    return m;
}

void GeradorContrato::confereModelo(const QString& modelo)
{
    // The empty test comes first. isFile also rejects a path that names a directory.
    if (modelo.isEmpty() || !QFileInfo(modelo).isFile())
        throw Recusa(RecusaTipo::ModeloAusente, u"O Documento de Contrato Padrão não foi encontrado!"_s);
}

QString GeradorContrato::gera(const ContratoAlunoStore& store, const QString& modelo,
                              const QString& pastaSistema, const PedidoContrato& pedido, const QDate& hoje)
{
    // The template is checked before any database read, so a missing template is refused without
    // touching the student.
    confereModelo(modelo);
    const std::vector<Placeholder> marcadores = store.marcadores(pedido, hoje);
    try {
        // Refused rather than renamed: "A/B" and "A-B" would otherwise overwrite each
        // other's contract.
        if (documents::PastasSaida::nomeSeguro(pedido.nomeAluno) != pedido.nomeAluno)
            throw documents::MergeError(
                u"O nome \"%1\" tem caracteres que um nome de arquivo não aceita."_s.arg(pedido.nomeAluno));
        // The placeholders are replaced in vector order. The file goes to the location's contract
        // folder under pastaSistema, named after the student as the list shows it.
        documents::DocumentMerge merge = documents::DocumentMerge::open(modelo);
        merge.replace(marcadores);
        return merge.save(documents::PastasSaida::pastaContratos(pastaSistema, store.nomeSede()),
                          pedido.nomeAluno);
    } catch (const std::exception& e) {
        // Every std::exception raised inside the try, the MergeError for an unsafe name included,
        // ends here. Its what() text, read as UTF-8, becomes the detail under the desk's fixed
        // message.
        throw ErroComMensagem(u"Não consegui gerar o contrato.\nVerifique se o nome do atleta não possui "
                              "caracteres inválidos."_s,
                              QString::fromUtf8(e.what()));
    }
}

} // namespace tervano::students
