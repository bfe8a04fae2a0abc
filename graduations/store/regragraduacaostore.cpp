/*
 * Keeps each modality's graduation path in graduacao_regra, where one rule row gives a graduation
 * its place (ordem), its next graduation and what that step asks. Reads join graduacao with its
 * rule. Each write runs inside a db::Transaction, locks the rows it reads with FOR UPDATE, and
 * writes a log line through PROGravaLog just before commit. Each write keeps the orders within a
 * modality at 1..n: grava appends at the maximum plus one, retira closes the gap, move swaps two
 * neighbours, and importaModelo renumbers everything. A Recusa thrown before commit leaves the
 * transaction uncommitted.
 */
#include "graduations/store/regragraduacaostore.h"

#include "core/funcoes.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/tfuncoes.h"
#include "db/query.h"
#include "db/transaction.h"

#include <QHash>
#include <QSet>

namespace tervano::graduations {

using db::Query;

namespace {

// Upper bounds for grava's range checks. The lower bounds are passed at each call: 0 for months
// and classes, 1 for age.
constexpr int kMesesMaximos = 600;
constexpr int kAulasMaximas = 10000;
constexpr int kIdadeMaxima = 120;

// A null QVariant that still carries a type, bound wherever an optional column (next graduation,
// minimum age) must be written as SQL NULL.
QVariant nulo()
{
    return QVariant(QMetaType::fromType<int>());
}

// Both bounds are inclusive. For example, 600 months passes with bounds 0 and 600, but 601 is
// refused, and the message names the field and the range.
void confereFaixa(int valor, int minimo, int maximo, const QString& campo)
{
    if (valor < minimo || valor > maximo)
        throw Recusa(RecusaTipo::CampoInvalido,
                     u"%1 deve estar entre %2 e %3"_s.arg(campo).arg(minimo).arg(maximo));
}

} // namespace

// Holds references only, so the database, functions and session must outlive the store.
RegraGraduacaoStore::RegraGraduacaoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : m_db(db), m_funcoes(funcoes), m_sessao(sessao)
{
}

// The LEFT JOIN keeps graduations that have no rule, and COALESCE gives them ordem 0 (off the
// path). "r.ordem IS NULL" sorts false before true, so path steps come first by order, then the
// others by name, with the id breaking ties between equal names.
QList<PassoGraduacao> RegraGraduacaoStore::passos(const QString& idModalidade) const
{
    Query q =
        Query::run(m_db,
                   u"SELECT g.id_graduacao, g.nome_graduacao, COALESCE(r.ordem, 0), r.id_graduacao_proxima, "
                   "p.nome_graduacao, COALESCE(r.meses_minimos, 0), COALESCE(r.aulas_minimas, 0), "
                   "r.idade_minima, r.valor_taxa FROM graduacao g "
                   "LEFT JOIN graduacao_regra r ON r.id_graduacao = g.id_graduacao "
                   "LEFT JOIN graduacao p ON p.id_graduacao = r.id_graduacao_proxima "
                   "WHERE g.id_modalidade = :id_modalidade "
                   "ORDER BY r.ordem IS NULL, r.ordem, g.nome_graduacao, g.id_graduacao"_s,
                   {{u":id_modalidade"_s, idModalidade}});
    QList<PassoGraduacao> passos;
    while (q.next()) {
        PassoGraduacao p;
        p.idGraduacao = q.value(0).toString();
        p.nomeGraduacao = q.value(1).toString();
        p.ordem = q.value(2).toInt();
        p.idProxima = q.value(3).isNull() ? QString() : q.value(3).toString();
        p.nomeProxima = q.value(4).toString();
        p.mesesMinimos = q.value(5).toInt();
        p.aulasMinimas = q.value(6).toInt();
        // A NULL age or fee leaves the optional empty, meaning no minimum age or no fee, rather
        // than zero.
        if (!q.value(7).isNull())
            p.idadeMinima = q.value(7).toInt();
        if (!q.value(8).isNull())
            p.taxa = Money::fromVariant(q.value(8));
        passos << p;
    }
    return passos;
}

// Unlike passos, this uses an inner JOIN on the rule, so only graduations already on the path
// appear.
db::Consulta RegraGraduacaoStore::consulta(const QString& idModalidade) const
{
    return {
        u"SELECT r.id_graduacao, r.ordem, g.nome_graduacao, r.id_graduacao_proxima, "
        "p.nome_graduacao AS nome_proxima, r.meses_minimos, r.aulas_minimas, r.idade_minima, r.valor_taxa "
        "FROM graduacao_regra r JOIN graduacao g ON g.id_graduacao = r.id_graduacao "
        "LEFT JOIN graduacao p ON p.id_graduacao = r.id_graduacao_proxima "
        "WHERE g.id_modalidade = :id_modalidade"_s,
        u"r.ordem"_s,
        u"r.id_graduacao"_s,
        {{u"id_modalidade"_s, idModalidade}}};
}

// Every modality is listed, with no filter on the session's location.
db::Consulta RegraGraduacaoStore::modalidades() const
{
    return {u"SELECT modalidade.id_modalidade, modalidade.nome_modalidade FROM modalidade"_s,
            u"modalidade.nome_modalidade"_s,
            u"modalidade.id_modalidade"_s,
            {}};
}

// An anti-join: a graduation qualifies only when no rule row matches it.
OpcoesLookup RegraGraduacaoStore::foraDoCaminho(const QString& idModalidade) const
{
    return opcoesDaConsulta(m_db,
                            u"SELECT g.id_graduacao, g.nome_graduacao FROM graduacao g "
                            "LEFT JOIN graduacao_regra r ON r.id_graduacao = g.id_graduacao "
                            "WHERE g.id_modalidade = :m AND r.id_graduacao IS NULL "
                            "ORDER BY g.nome_graduacao, g.id_graduacao"_s,
                            {{u":m"_s, idModalidade}});
}

OpcoesLookup RegraGraduacaoStore::graduacoes(const QString& idModalidade) const
{
    return opcoesDaConsulta(m_db,
                            u"SELECT id_graduacao, nome_graduacao FROM graduacao WHERE id_modalidade = :m "
                            "ORDER BY nome_graduacao, id_graduacao"_s,
                            {{u":m"_s, idModalidade}});
}

// All range checks run before the transaction opens, so a refusal here touches nothing. An absent
// fee means no fee, but a present one must be at least one cent.
void RegraGraduacaoStore::grava(const PassoGraduacao& passo)
{
    confereFaixa(passo.mesesMinimos, 0, kMesesMaximos, u"O tempo mínimo em meses"_s);
    confereFaixa(passo.aulasMinimas, 0, kAulasMaximas, u"O número mínimo de aulas"_s);
    if (passo.idadeMinima)
        confereFaixa(*passo.idadeMinima, 1, kIdadeMaxima, u"A idade mínima"_s);
    if (passo.taxa && passo.taxa->cents() <= 0)
        throw Recusa(RecusaTipo::CampoInvalido, u"A taxa deve ser maior do que zero"_s);

    db::Transaction t(m_db);
    // Locks the graduation row, so two saves of the same graduation run one after the other. The
    // modality read here is the one the next graduation and the cycle check are compared against.
    Query g = Query::run(
        m_db, u"SELECT id_modalidade, nome_graduacao FROM graduacao WHERE id_graduacao = :id FOR UPDATE"_s,
        {{u":id"_s, passo.idGraduacao}});
    if (!g.next())
        throw Recusa(RecusaTipo::CampoInvalido, u"Graduação não encontrada"_s);
    const QString modalidade = g.value(0).toString();
    const QString nome = g.value(1).toString();
    if (!passo.idProxima.isEmpty()) {
        if (passo.idProxima == passo.idGraduacao)
            throw Recusa(RecusaTipo::CampoInvalido,
                         u"A próxima graduação não pode ser a própria graduação"_s);
        const QVariant daModalidade =
            Query::scalar(m_db, u"SELECT id_modalidade FROM graduacao WHERE id_graduacao = :id"_s,
                          {{u":id"_s, passo.idProxima}});
        // An invalid result means the next graduation does not exist at all.
        if (!daModalidade.isValid() || daModalidade.toString() != modalidade)
            throw Recusa(RecusaTipo::CampoInvalido, u"A próxima graduação deve ser da mesma modalidade"_s);
        // Following the path from the next graduation must never come back here, or students
        // would be promoted round in a circle.
        QHash<QString, QString> proximas;
        // Loads the modality's whole current map from graduation to next graduation, so the walk
        // below needs no further queries.
        Query r = Query::run(m_db,
                             u"SELECT r.id_graduacao, r.id_graduacao_proxima FROM graduacao_regra r "
                             "JOIN graduacao g ON g.id_graduacao = r.id_graduacao "
                             "WHERE g.id_modalidade = :m AND r.id_graduacao_proxima IS NOT NULL"_s,
                             {{u":m"_s, modalidade}});
        while (r.next())
            proximas.insert(r.value(0).toString(), r.value(1).toString());
        QSet<QString> vistas;
        // Walks from the proposed next graduation along the existing rules. The walk stops at the
        // path's end (empty next) or on reaching a graduation already seen, which guards against
        // an older loop among other rules. Example: saving A→B while B→C and C→A exist visits B,
        // then C, then A, and is refused.
        for (QString atual = passo.idProxima; !atual.isEmpty() && !vistas.contains(atual);
             atual = proximas.value(atual)) {
            if (atual == passo.idGraduacao)
                throw Recusa(
                    RecusaTipo::CampoInvalido,
                    u"A próxima graduação leva de volta a %1: o caminho não pode voltar"_s.arg(nome));
            vistas.insert(atual);
        }
    }

    // Whether a rule already exists decides between update and insert: an existing step keeps its
    // place in the order, and a new one is appended.
    const QVariant ordemAtual =
        Query::scalar(m_db, u"SELECT ordem FROM graduacao_regra WHERE id_graduacao = :id"_s,
                      {{u":id"_s, passo.idGraduacao}});
    const QVariant proxima = passo.idProxima.isEmpty() ? nulo() : QVariant(passo.idProxima);
    const QVariant idade = passo.idadeMinima ? QVariant(*passo.idadeMinima) : nulo();
    // The fee is bound as SQL text from Money, or as a typed NULL when there is none.
    const QVariant taxa =
        passo.taxa ? QVariant(passo.taxa->toSqlText()) : QVariant(QMetaType::fromType<QString>());
    if (ordemAtual.isValid()) {
        Query::execute(
            m_db,
            u"UPDATE graduacao_regra SET id_graduacao_proxima = :p, meses_minimos = :meses, "
            "aulas_minimas = :aulas, idade_minima = :idade, valor_taxa = :taxa WHERE id_graduacao = :id"_s,
            {{u":p"_s, proxima},
             {u":meses"_s, passo.mesesMinimos},
             {u":aulas"_s, passo.aulasMinimas},
             {u":idade"_s, idade},
             {u":taxa"_s, taxa},
             {u":id"_s, passo.idGraduacao}});
    } else {
        // INSERT…SELECT computes the order in the same statement. The aggregate still yields one
        // row when the modality has no rules yet, so COALESCE makes the first step 1. With rules
        // at 1..4, the new step gets 5.
        Query::execute(
            m_db,
            u"INSERT INTO graduacao_regra (id_graduacao, ordem, id_graduacao_proxima, meses_minimos, "
            "aulas_minimas, idade_minima, valor_taxa) SELECT :id, COALESCE(MAX(r.ordem), 0) + 1, :p, "
            ":meses, :aulas, :idade, :taxa FROM graduacao_regra r JOIN graduacao g "
            "ON g.id_graduacao = r.id_graduacao AND g.id_modalidade = :m"_s,
            {{u":id"_s, passo.idGraduacao},
             {u":p"_s, proxima},
             {u":meses"_s, passo.mesesMinimos},
             {u":aulas"_s, passo.aulasMinimas},
             {u":idade"_s, idade},
             {u":taxa"_s, taxa},
             {u":m"_s, modalidade}});
    }
    // The log line is written inside the transaction, so it is committed together with the rule.
    m_funcoes.PROGravaLog(nullptr,
                          u"REGRA DE GRADUAÇÃO %1 - %2"_s.arg(passo.idGraduacao, FNCRemoveAcentos(nome)),
                          m_sessao.AUXIdUsuarioLogado, true);
    t.commit();
}

// A graduation with no rule makes this return without writing a log line or committing anything.
void RegraGraduacaoStore::retira(const QString& idGraduacao)
{
    db::Transaction t(m_db);
    const QVariant nome = Query::scalar(
        m_db, u"SELECT nome_graduacao FROM graduacao WHERE id_graduacao = :id"_s, {{u":id"_s, idGraduacao}});
    Query q = Query::run(
        m_db,
        u"SELECT r.ordem, g.id_modalidade FROM graduacao_regra r "
        "JOIN graduacao g ON g.id_graduacao = r.id_graduacao WHERE r.id_graduacao = :id FOR UPDATE"_s,
        {{u":id"_s, idGraduacao}});
    if (!q.next())
        return;
    const int ordem = q.value(0).toInt();
    const QString modalidade = q.value(1).toString();
    // Clears every rule that pointed here before deleting, so no step is left leading to a
    // graduation off the path.
    Query::execute(
        m_db, u"UPDATE graduacao_regra SET id_graduacao_proxima = NULL WHERE id_graduacao_proxima = :id"_s,
        {{u":id"_s, idGraduacao}});
    Query::execute(m_db, u"DELETE FROM graduacao_regra WHERE id_graduacao = :id"_s,
                   {{u":id"_s, idGraduacao}});
    // The path keeps its numbers one after the other.
    Query::execute(m_db,
                   u"UPDATE graduacao_regra r JOIN graduacao g ON g.id_graduacao = r.id_graduacao "
                   "SET r.ordem = r.ordem - 1 WHERE g.id_modalidade = :m AND r.ordem > :o"_s,
                   {{u":m"_s, modalidade}, {u":o"_s, ordem}});
    m_funcoes.PROGravaLog(
        nullptr, u"REGRA DE GRADUAÇÃO RETIRADA %1 - %2"_s.arg(idGraduacao, FNCRemoveAcentos(nome.toString())),
        m_sessao.AUXIdUsuarioLogado, true);
    t.commit();
}

// Both this row and its neighbour are locked before the swap.
void RegraGraduacaoStore::move(const QString& idGraduacao, bool acima)
{
    db::Transaction t(m_db);
    Query q = Query::run(
        m_db,
        u"SELECT r.ordem, g.id_modalidade FROM graduacao_regra r "
        "JOIN graduacao g ON g.id_graduacao = r.id_graduacao WHERE r.id_graduacao = :id FOR UPDATE"_s,
        {{u":id"_s, idGraduacao}});
    if (!q.next())
        throw Recusa(RecusaTipo::CampoInvalido, u"A graduação não está no caminho da modalidade"_s);
    const int ordem = q.value(0).toInt();
    const QString modalidade = q.value(1).toString();
    // The neighbour is the nearest order below or above, not necessarily ordem±1. Moving order 3
    // up next to order 2 gives it 2 and gives the neighbour 3.
    Query v =
        Query::run(m_db,
                   acima ? u"SELECT r.id_graduacao, r.ordem FROM graduacao_regra r JOIN graduacao g "
                           "ON g.id_graduacao = r.id_graduacao WHERE g.id_modalidade = :m AND r.ordem < :o "
                           "ORDER BY r.ordem DESC LIMIT 1 FOR UPDATE"_s
                         : u"SELECT r.id_graduacao, r.ordem FROM graduacao_regra r JOIN graduacao g "
                           "ON g.id_graduacao = r.id_graduacao WHERE g.id_modalidade = :m AND r.ordem > :o "
                           "ORDER BY r.ordem LIMIT 1 FOR UPDATE"_s,
                   {{u":m"_s, modalidade}, {u":o"_s, ordem}});
    if (!v.next())
        return; // already first (or last)
    const QString vizinha = v.value(0).toString();
    const int ordemVizinha = v.value(1).toInt();
    Query::execute(m_db, u"UPDATE graduacao_regra SET ordem = :o WHERE id_graduacao = :id"_s,
                   {{u":o"_s, ordemVizinha}, {u":id"_s, idGraduacao}});
    Query::execute(m_db, u"UPDATE graduacao_regra SET ordem = :o WHERE id_graduacao = :id"_s,
                   {{u":o"_s, ordem}, {u":id"_s, vizinha}});
    t.commit();
}

// The preset is found by its exact name among those modelos() returns, before any transaction
// opens.
int RegraGraduacaoStore::importaModelo(const QString& idModalidade, const QString& nomeModelo)
{
    const QList<ModeloGraduacao> todos = modelos();
    const auto modelo = std::find_if(todos.begin(), todos.end(),
                                     [&](const ModeloGraduacao& m) { return m.nome == nomeModelo; });
    if (modelo == todos.end())
        throw Recusa(RecusaTipo::CampoInvalido, u"Modelo de graduações desconhecido: %1"_s.arg(nomeModelo));

    db::Transaction t(m_db);
    // Locking the modality row makes two imports into the same modality run one after the other.
    const QVariant nomeModalidade =
        Query::scalar(m_db, u"SELECT nome_modalidade FROM modalidade WHERE id_modalidade = :m FOR UPDATE"_s,
                      {{u":m"_s, idModalidade}});
    if (!nomeModalidade.isValid())
        throw Recusa(RecusaTipo::CampoInvalido, u"Modalidade não encontrada"_s);

    // The modality's graduations by name as the desk would type them: a club that already has
    // "FAIXA AZUL" keeps its row (and its students) and only gains the step.
    QHash<QString, QString> porNome;
    Query g =
        Query::run(m_db, u"SELECT id_graduacao, nome_graduacao FROM graduacao WHERE id_modalidade = :m"_s,
                   {{u":m"_s, idModalidade}});
    // Existing names are keyed trimmed, upper-cased and without accents, so a stored "Faixa Azul "
    // matches the preset's "FAIXA AZUL".
    while (g.next())
        porNome.insert(FNCRemoveAcentos(g.value(1).toString().trimmed().toUpper()), g.value(0).toString());
    // Returns the id of the graduation with this preset name, inserting it with the preset's own
    // text when no name matches. The cache is updated so later calls reuse that id.
    const auto chave = [&](const char* nome) {
        const QString texto = QString::fromUtf8(nome);
        const QString k = FNCRemoveAcentos(texto.toUpper());
        if (!porNome.contains(k))
            porNome.insert(
                k, QString::number(Query::insert(
                       m_db, u"INSERT INTO graduacao (nome_graduacao, id_modalidade) VALUES (:n, :m)"_s,
                       {{u":n"_s, texto}, {u":m"_s, idModalidade}})));
        return porNome.value(k);
    };

    // The preset's steps come first in the path, in its order; the modality's other steps
    // follow in theirs.
    QStringList ids;
    for (const PassoModelo& p : modelo->passos)
        ids << chave(p.graduacao);
    // Creates every graduation a preset step leads to before any rule is rewritten.
    for (const PassoModelo& p : modelo->passos)
        if (p.proxima)
            chave(p.proxima);
    // Moves every existing order above 1000, so the preset's steps can take 1..n without meeting
    // old numbers. Leftover rules are the ones still above 1000 afterwards.
    Query::execute(m_db,
                   u"UPDATE graduacao_regra r JOIN graduacao g ON g.id_graduacao = r.id_graduacao "
                   "SET r.ordem = r.ordem + 1000 WHERE g.id_modalidade = :m"_s,
                   {{u":m"_s, idModalidade}});
    int ordem = 0;
    for (const PassoModelo& p : modelo->passos) {
        const QString id = chave(p.graduacao);
        // Any earlier rule of a preset graduation is replaced. Imported steps carry no fee, and a
        // preset minimum age of 0 is stored as NULL.
        Query::execute(m_db, u"DELETE FROM graduacao_regra WHERE id_graduacao = :id"_s, {{u":id"_s, id}});
        Query::execute(
            m_db,
            u"INSERT INTO graduacao_regra (id_graduacao, ordem, id_graduacao_proxima, meses_minimos, "
            "aulas_minimas, idade_minima, valor_taxa) VALUES (:id, :o, :p, :meses, :aulas, :idade, NULL)"_s,
            {{u":id"_s, id},
             {u":o"_s, ++ordem},
             {u":p"_s, p.proxima ? QVariant(chave(p.proxima)) : nulo()},
             {u":meses"_s, p.mesesMinimos},
             {u":aulas"_s, p.aulasMinimas},
             {u":idade"_s, p.idadeMinima > 0 ? QVariant(p.idadeMinima) : nulo()}});
    }
    // The steps left from before keep their order after the preset's.
    Query::execute(m_db, u"SET @ordem_graduacao := :o"_s, {{u":o"_s, ordem}});
    // A session variable, seeded with the preset's last order, is incremented once per row in
    // ordem order. Example: a three-step preset plus leftovers at 1001 and 1004 gives the
    // leftovers 4 and 5.
    Query::execute(m_db,
                   u"UPDATE graduacao_regra SET ordem = (@ordem_graduacao := @ordem_graduacao + 1) "
                   "WHERE ordem > 1000 AND id_graduacao IN (SELECT id_graduacao FROM graduacao WHERE "
                   "id_modalidade = :m) "
                   "ORDER BY ordem"_s,
                   {{u":m"_s, idModalidade}});
    m_funcoes.PROGravaLog(
        nullptr,
        u"IMPORTAÇÃO DO MODELO DE GRADUAÇÕES %1 NA MODALIDADE %2 - %3"_s.arg(
            FNCRemoveAcentos(modelo->nome), idModalidade, FNCRemoveAcentos(nomeModalidade.toString())),
        m_sessao.AUXIdUsuarioLogado, true);
    t.commit();
    // Counts the preset's steps written, not the graduations created.
    return int(modelo->passos.size());
}

} // namespace tervano::graduations
