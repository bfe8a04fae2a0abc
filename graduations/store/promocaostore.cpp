/*
 * Records, reverses and lists promotions of enrolments (aluno_modalidade) to the next graduation
 * of their rule, for the active location. promove locks the ticked enrolments, checks each against
 * what the desk saw, moves it to the next graduation, books a fee installment when the rule has a
 * positive fee, and inserts a promocao row keeping the previous graduation date, all in one
 * transaction. desfaz reverses the latest promotion of an enrolment that has not been undone,
 * cancels its unpaid installment and marks it undone. historico and consultaPromovidos share
 * kColunasPromocao, which lePromocao reads by position, so the column order and the reader must
 * change together.
 */
#include "graduations/store/promocaostore.h"

#include "core/funcoes.h"
#include "core/recusa.h"
#include "core/session.h"
#include "db/query.h"
#include "db/transaction.h"
#include "finance/store/contasreceberstore.h"

#include <QHash>
#include <QSet>
#include <utility>

namespace tervano::graduations {

using db::Query;

namespace {

// The history's columns, shared by the student's history and the printed list of a grading.
const char* const kColunasPromocao =
    "SELECT p.id_promocao, p.data_promocao, p.id_aluno, a.nome_aluno, p.id_aluno_modalidade, "
    "p.id_modalidade, "
    "m.nome_modalidade, p.id_graduacao_de, gd.nome_graduacao AS graduacao_de, p.id_graduacao_para, "
    "gp.nome_graduacao AS graduacao_para, p.id_contas_receber, cr.valor AS valor_taxa, u.nome AS "
    "nome_usuario, "
    "IF(p.data_desfeita IS NULL, '', 'DESFEITA') AS situacao, t.nome_turma "
    "FROM promocao p JOIN aluno a ON a.id_aluno = p.id_aluno "
    "JOIN modalidade m ON m.id_modalidade = p.id_modalidade "
    "JOIN graduacao gd ON gd.id_graduacao = p.id_graduacao_de "
    "JOIN graduacao gp ON gp.id_graduacao = p.id_graduacao_para "
    "JOIN usuario u ON u.id_usuario = p.id_usuario "
    "LEFT JOIN contas_receber cr ON cr.id_contas_receber = p.id_contas_receber "
    "LEFT JOIN aluno_modalidade am ON am.id_aluno_modalidade = p.id_aluno_modalidade "
    "LEFT JOIN turma t ON t.id_turma = am.id_turma "
    "WHERE p.id_sede = :sede";

// Positions follow kColunasPromocao: 12 is the installment's value, NULL through the LEFT JOIN
// when there is none; 14 is the situation text, non-empty only for an undone promotion. Column 15
// (nome_turma) is not read here.
Promocao lePromocao(const Query& q)
{
    Promocao p;
    p.idPromocao = q.value(0).toString();
    p.data = q.value(1).toDate();
    p.idAluno = q.value(2).toString();
    p.nomeAluno = q.value(3).toString();
    p.idAlunoModalidade = q.value(4).toString();
    p.idModalidade = q.value(5).toString();
    p.nomeModalidade = q.value(6).toString();
    p.idGraduacaoDe = q.value(7).toString();
    p.nomeGraduacaoDe = q.value(8).toString();
    p.idGraduacaoPara = q.value(9).toString();
    p.nomeGraduacaoPara = q.value(10).toString();
    // A NULL key stays an empty string, which promove and desfaz test with isEmpty.
    p.idParcela = q.value(11).isNull() ? QString() : q.value(11).toString();
    p.taxa = Money::fromVariant(q.value(12));
    p.nomeUsuario = q.value(13).toString();
    p.desfeita = !q.value(14).toString().isEmpty();
    return p;
}

QVariant dataOuNulo(const QDate& d)
{
    // An invalid date becomes a typed NULL, so an enrolment that never had a graduation stores
    // data_anterior as NULL, and desfaz later restores data_ultima_graduacao to NULL.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

} // namespace

PromocaoStore::PromocaoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"promocao"_s, u"A promoção"_s)
{
}

QList<Promocao> PromocaoStore::promove(const QList<ItemPromocao>& itens, const QDate& data)
{
    // Both refusals come before the transaction opens, so nothing is locked for them.
    if (itens.isEmpty())
        throw Recusa(RecusaTipo::SemDados, u"Marque os alunos a promover"_s);
    if (!data.isValid())
        throw Recusa(RecusaTipo::CampoInvalido, u"Data inválida"_s);

    finance::ContasReceberStore parcelas(m_db, m_funcoes, m_sessao);
    QList<Promocao> feitas;
    QSet<QString> vistas;
    db::Transaction t(m_db);
    // Every ticked enrolment locked first, in key order, by one statement: two desks with
    // overlapping lists wait for each other instead of locking crosswise, and whatever this
    // transaction reads afterwards sees the enrolments as they stand now, not as they stood
    // when the list was read.
    QStringList chaves;
    // Keys are deduplicated in first-seen order: items A, B, A give :m0 = A and :m1 = B.
    for (const ItemPromocao& item : itens)
        if (!chaves.contains(item.idAlunoModalidade))
            chaves << item.idAlunoModalidade;
    QStringList marcadores;
    for (qsizetype i = 0; i < chaves.size(); ++i)
        marcadores << u":m%1"_s.arg(i);
    Query trava(m_db,
                u"SELECT id_aluno_modalidade, id_graduacao, data_ultima_graduacao FROM aluno_modalidade "
                "WHERE id_aluno_modalidade IN ("_s +
                    marcadores.join(u", "_s) + u") ORDER BY id_aluno_modalidade FOR UPDATE"_s);
    for (qsizetype i = 0; i < chaves.size(); ++i)
        trava.bind(marcadores.at(i), chaves.at(i));
    trava.exec();
    // Keyed by enrolment: the graduation kept as a raw QVariant so NULL can be told apart, and the
    // last graduation date.
    QHash<QString, std::pair<QVariant, QDate>> atuais;
    while (trava.next())
        atuais.insert(trava.value(0).toString(), {trava.value(1), trava.value(2).toDate()});

    for (const ItemPromocao& item : itens) {
        // A repeated item is skipped; its first occurrence is the one promoted.
        if (vistas.contains(item.idAlunoModalidade))
            continue;
        vistas.insert(item.idAlunoModalidade);
        const auto atual = atuais.constFind(item.idAlunoModalidade);
        // The location is bound under two names, one for each place it is used.
        Query q = Query::run(
            m_db,
            u"SELECT am.id_aluno, a.nome_aluno, am.id_modalidade, m.nome_modalidade, am.id_graduacao, "
            "g.nome_graduacao, r.id_graduacao_proxima, gp.nome_graduacao, r.valor_taxa, "
            "am.data_ultima_graduacao FROM aluno_modalidade am "
            "JOIN turma t ON t.id_turma = am.id_turma AND t.id_sede = :sede "
            "JOIN aluno a ON a.id_aluno = am.id_aluno AND a.id_sede = :sede_aluno "
            "JOIN modalidade m ON m.id_modalidade = am.id_modalidade "
            "LEFT JOIN graduacao g ON g.id_graduacao = am.id_graduacao "
            "LEFT JOIN graduacao_regra r ON r.id_graduacao = am.id_graduacao "
            "LEFT JOIN graduacao gp ON gp.id_graduacao = r.id_graduacao_proxima "
            "WHERE am.id_aluno_modalidade = :id"_s,
            {{u":sede"_s, m_sessao.AUXIdSedeAtiva},
             {u":sede_aluno"_s, m_sessao.AUXIdSedeAtiva},
             {u":id"_s, item.idAlunoModalidade}});
        // Missing from the lock result means the key does not exist; a failed read here means its
        // class or student belongs to another location.
        if (atual == atuais.cend() || !q.next())
            throw Recusa(RecusaTipo::ForaDaSede,
                         u"A matrícula %1 não pertence à sede ativa"_s.arg(item.idAlunoModalidade));
        Promocao p;
        p.idAluno = q.value(0).toString();
        p.nomeAluno = q.value(1).toString();
        p.idAlunoModalidade = item.idAlunoModalidade;
        p.idModalidade = q.value(2).toString();
        p.nomeModalidade = q.value(3).toString();
        p.idGraduacaoDe = q.value(4).toString();
        p.nomeGraduacaoDe = q.value(5).toString();
        p.idGraduacaoPara = q.value(6).isNull() ? QString() : q.value(6).toString();
        p.nomeGraduacaoPara = q.value(7).toString();
        const QDate anterior = atual->second;
        p.data = data;
        // Three must agree: the locked row's graduation, this read's, and what the desk saw. A
        // list read at AZUL, with another desk having promoted the student to ROXA since, is
        // refused; the throw skips commit, so no earlier item of this call is committed either.
        if (atual->first.isNull() || atual->first.toString() != item.idGraduacao ||
            p.idGraduacaoDe != item.idGraduacao)
            throw Recusa(RecusaTipo::CampoInvalido,
                         u"A graduação de %1 mudou desde a pesquisa. Pesquise novamente."_s.arg(p.nomeAluno));
        // An enrolment at the last graduation of its path has no rule step to follow.
        if (p.idGraduacaoPara.isEmpty())
            throw Recusa(RecusaTipo::CampoInvalido, u"A graduação %1 de %2 não tem próxima graduação"_s.arg(
                                                        p.nomeGraduacaoDe, p.nomeAluno));
        // The same day as the last graduation passes: last on 10/03, a promotion on 10/03 is
        // accepted, on 09/03 refused.
        if (anterior.isValid() && data < anterior)
            throw Recusa(RecusaTipo::CampoInvalido,
                         u"A data da graduação de %1 é anterior à sua última graduação (%2)"_s.arg(
                             p.nomeAluno, anterior.toString(u"dd/MM/yyyy"_s)));

        Query::execute(
            m_db,
            u"UPDATE aluno_modalidade SET id_graduacao = :para, data_ultima_graduacao = :data "
            "WHERE id_aluno_modalidade = :id"_s,
            {{u":para"_s, p.idGraduacaoPara}, {u":data"_s, data}, {u":id"_s, item.idAlunoModalidade}});
        // A typed NULL, so promocao.id_contas_receber stays NULL when the rule has no fee or a
        // zero one.
        QVariant parcela(QMetaType::fromType<qint64>());
        // A NULL or zero fee books no installment; only a positive value does.
        if (!q.value(8).isNull() && Money::fromVariant(q.value(8)).cents() > 0) {
            p.taxa = Money::fromVariant(q.value(8));
            parcela = parcelas.insereAvulsa(p.idAluno, p.taxa, data);
            p.idParcela = parcela.toString();
        }
        p.idPromocao = QString::number(Query::insert(
            m_db,
            u"INSERT INTO promocao (id_sede, id_aluno, id_aluno_modalidade, id_modalidade, id_graduacao_de, "
            "id_graduacao_para, data_promocao, data_anterior, id_usuario, id_contas_receber) VALUES (:sede, "
            ":aluno, "
            ":matricula, :modalidade, :de, :para, :data, :anterior, :usuario, :parcela)"_s,
            {{u":sede"_s, m_sessao.AUXIdSedeAtiva},
             {u":aluno"_s, p.idAluno},
             {u":matricula"_s, p.idAlunoModalidade},
             {u":modalidade"_s, p.idModalidade},
             {u":de"_s, p.idGraduacaoDe},
             {u":para"_s, p.idGraduacaoPara},
             {u":data"_s, data},
             {u":anterior"_s, dataOuNulo(anterior)},
             {u":usuario"_s, m_sessao.AUXIdUsuarioLogado},
             {u":parcela"_s, parcela}}));
        gravaLogDaSede(u"PROMOÇÃO DO ALUNO %1 - %2 - %3 PARA %4"_s.arg(
            p.idAluno, FNCRemoveAcentos(p.nomeAluno), FNCRemoveAcentos(p.nomeGraduacaoDe),
            FNCRemoveAcentos(p.nomeGraduacaoPara)));
        feitas << p;
    }
    // Commit only after every item passed; the list follows the items' order with repeats dropped.
    t.commit();
    return feitas;
}

Promocao PromocaoStore::desfaz(const QString& idAlunoModalidade)
{
    db::Transaction t(m_db);
    // The enrolment is locked before the promotion is read, as in promove, so the check below sees
    // its graduation as it stands now.
    Query trava = Query::run(
        m_db, u"SELECT id_graduacao FROM aluno_modalidade WHERE id_aluno_modalidade = :id FOR UPDATE"_s,
        {{u":id"_s, idAlunoModalidade}});
    // Among promotions not undone, the highest key is taken as the latest one.
    Query q =
        Query::run(m_db,
                   P(kColunasPromocao) + u" AND p.id_aluno_modalidade = :id AND p.data_desfeita IS NULL "
                                         "ORDER BY p.id_promocao DESC LIMIT 1"_s,
                   {{u":sede"_s, m_sessao.AUXIdSedeAtiva}, {u":id"_s, idAlunoModalidade}});
    // Covers both an unknown enrolment and one with no promotion left to undo.
    if (!trava.next() || !q.next())
        throw Recusa(RecusaTipo::SemDados, u"Não há promoção a desfazer para esta matrícula"_s);
    Promocao p = lePromocao(q);
    // Only the latest promotion is undone, and only while the enrolment still stands at the
    // graduation it reached. After AZUL to ROXA and ROXA to MARROM, the MARROM one is undone
    // first, and then ROXA's becomes the latest and matches.
    if (trava.value(0).toString() != p.idGraduacaoPara)
        throw Recusa(RecusaTipo::CampoInvalido,
                     u"%1 já mudou de graduação depois da promoção a %2: ela não pode ser desfeita"_s.arg(
                         p.nomeAluno, p.nomeGraduacaoPara));
    if (!p.idParcela.isEmpty()) {
        // Paid is "L", or a paid installment a new booklet replaced, which keeps its receipt.
        const QVariant recebida =
            Query::scalar(m_db,
                          u"SELECT status = 'L' OR data_recebimento IS NOT NULL FROM contas_receber "
                          "WHERE id_contas_receber = :id FOR UPDATE"_s,
                          {{u":id"_s, p.idParcela}});
        // Reversing a received fee would leave money unaccounted for, so the receipt has to be
        // reversed first.
        if (recebida.toBool())
            throw Recusa(
                RecusaTipo::ParcelaIndisponivel,
                u"A taxa da promoção de %1 já foi recebida. Estorne o recebimento antes de desfazer."_s.arg(
                    p.nomeAluno));
        // Cancelled, not deleted: the installment stays in the history the desk can trace.
        Query::execute(
            m_db,
            u"UPDATE contas_receber SET status = 'C' WHERE id_contas_receber = :id AND status IN ('A', 'I')"_s,
            {{u":id"_s, p.idParcela}});
    }
    // The previous graduation and date come from the promocao row itself, joined in the statement,
    // so a NULL data_anterior restores NULL.
    Query::execute(m_db,
                   u"UPDATE aluno_modalidade am JOIN promocao p ON p.id_promocao = :promocao "
                   "SET am.id_graduacao = p.id_graduacao_de, am.data_ultima_graduacao = p.data_anterior "
                   "WHERE am.id_aluno_modalidade = :id"_s,
                   {{u":promocao"_s, p.idPromocao}, {u":id"_s, idAlunoModalidade}});
    // Marked rather than deleted, so the history lists it as "DESFEITA" with who undid it.
    Query::execute(m_db,
                   u"UPDATE promocao SET data_desfeita = NOW(), id_usuario_desfez = :usuario "
                   "WHERE id_promocao = :promocao"_s,
                   {{u":usuario"_s, m_sessao.AUXIdUsuarioLogado}, {u":promocao"_s, p.idPromocao}});
    gravaLogDaSede(u"PROMOÇÃO DESFEITA DO ALUNO %1 - %2 - %3 PARA %4"_s.arg(
        p.idAluno, FNCRemoveAcentos(p.nomeAluno), FNCRemoveAcentos(p.nomeGraduacaoDe),
        FNCRemoveAcentos(p.nomeGraduacaoPara)));
    t.commit();
    // Set after the commit; the other fields are as they were read before the updates.
    p.desfeita = true;
    return p;
}

QList<Promocao> PromocaoStore::historico(const QString& idAluno, const QString& idModalidade) const
{
    const db::Consulta c = consultaHistorico(idAluno, idModalidade);
    Query q(m_db, c.ordenada());
    // The keys of Consulta have no colon, so it is added when binding.
    for (auto it = c.parametros.cbegin(); it != c.parametros.cend(); ++it)
        q.bind(u":"_s + it.key(), it.value());
    q.exec();
    QList<Promocao> lista;
    while (q.next())
        lista << lePromocao(q);
    return lista;
}

db::Consulta PromocaoStore::consultaHistorico(const QString& idAluno, const QString& idModalidade) const
{
    db::Consulta c;
    c.sql = P(kColunasPromocao) + u" AND p.id_aluno = :aluno"_s;
    c.parametros = {{u"sede"_s, m_sessao.AUXIdSedeAtiva}, {u"aluno"_s, idAluno}};
    if (!idModalidade.isEmpty()) {
        c.sql += u" AND p.id_modalidade = :modalidade"_s;
        c.parametros.insert(u"modalidade"_s, idModalidade);
    }
    // Newest first; promotions on the same day come by key, latest first.
    c.ordem = u"p.data_promocao DESC, p.id_promocao DESC"_s;
    c.chave = u"p.id_promocao"_s;
    return c;
}

db::Consulta PromocaoStore::consultaPromovidos(const QStringList& idsPromocao) const
{
    db::Consulta c;
    c.sql = P(kColunasPromocao);
    c.parametros = {{u"sede"_s, m_sessao.AUXIdSedeAtiva}};
    // One placeholder per key, named by its position: the keys themselves are bound.
    QStringList marcadores;
    for (qsizetype i = 0; i < idsPromocao.size(); ++i) {
        marcadores << u":promocao%1"_s.arg(i);
        c.parametros.insert(u"promocao%1"_s.arg(i), idsPromocao.at(i));
    }
    // An empty list yields no rows through "1 = 0", rather than the statement "IN ()", which is
    // invalid SQL.
    c.sql += marcadores.isEmpty() ? u" AND 1 = 0"_s
                                  : u" AND p.id_promocao IN ("_s + marcadores.join(u", "_s) + u")"_s;
    c.ordem = u"a.nome_aluno"_s;
    c.chave = u"p.id_promocao"_s;
    return c;
}

} // namespace tervano::graduations
