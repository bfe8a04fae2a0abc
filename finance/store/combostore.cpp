/*
 * Keeps the plans (combo) of the active location and their priced items (combo_detalhe). Screens
 * read through db::Consulta descriptions (statement, order, key column, parameters), look-up lists
 * and scalar queries. Every item query either joins combo to check the location or runs after
 * `confereSede`. Writes validate the fields first, then open a transaction, check the location,
 * write, log and commit. If any step throws before `commit`, the commit is never reached. A plan's
 * total is always computed with SUM over its items.
 */
#include "finance/store/combostore.h"

#include "core/funcoes.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "core/tfuncoes.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/transaction.h"

#include <QSqlRecord>

namespace tervano::finance {

using db::Query;

ComboStore::ComboStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"combo"_s, u"O combo"_s)
{
}

db::Consulta ComboStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    // The total rides on the list statement (one sum per plan through the item index), so a
    // page of plans costs one query however many plans there are.
    db::Consulta c{u"SELECT c.id_combo, c.nome_combo, c.observacao, c.id_sede, "
                   "(SELECT SUM(d.valor) FROM combo_detalhe d WHERE d.id_combo = c.id_combo) AS valorcombo "
                   "FROM combo c WHERE c.id_sede = :id_sede"_s,
                   u"c.nome_combo"_s,
                   u"id_combo"_s,
                   {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
    // Search mode narrows by name with a LIKE on the pattern from `padraoPesquisa`, and drops the
    // by-name order.
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += u" AND c.nome_combo LIKE :pesquisa"_s;
        c.ordem.clear();
        c.parametros.insert(u"pesquisa"_s, padraoPesquisa(pesquisa));
    }
    return c;
}

db::Consulta ComboStore::itens(const QString& idCombo) const
{
    // Joining combo keeps out the items of another location's plan. The inner join on modalidade
    // leaves out an item whose modality row is missing. No order is given.
    return {u"SELECT d.id_combo_detalhe, d.id_combo, d.id_modalidade, m.nome_modalidade, d.valor "
            "FROM combo_detalhe d "
            "JOIN combo c ON c.id_combo = d.id_combo "
            "JOIN modalidade m ON m.id_modalidade = d.id_modalidade "
            "WHERE d.id_combo = :id_combo AND c.id_sede = :id_sede"_s,
            {},
            u"id_combo_detalhe"_s,
            {{u"id_combo"_s, idCombo}, {u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
}

// Rows are grouped by plan key, not by plan name, and the item key identifies each row.
db::Consulta ComboStore::relatorio() const
{
    // The observation printed is the modality's own, not the plan's.
    return {u"SELECT cd.id_combo_detalhe, cd.id_combo, cd.id_modalidade, cd.valor, c.nome_combo, "
            "m.nome_modalidade, m.observacao "
            "FROM combo_detalhe cd "
            "JOIN combo c ON cd.id_combo = c.id_combo "
            "JOIN modalidade m ON cd.id_modalidade = m.id_modalidade "
            "WHERE c.id_sede = :id_sede"_s,
            u"c.id_combo"_s,
            u"cd.id_combo_detalhe"_s,
            {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
}

OpcoesLookup ComboStore::modalidades() const
{
    // Modalities are not filtered by location; every one is offered.
    Query q =
        Query::run(m_db, u"SELECT id_modalidade, nome_modalidade FROM modalidade ORDER BY nome_modalidade"_s);
    return opcoesDaConsulta(q);
}

OpcoesLookup ComboStore::combos() const
{
    // Plans with the same name stay in a fixed order through the key tie-break.
    Query q = Query::run(
        m_db,
        u"SELECT id_combo, nome_combo FROM combo WHERE id_sede = :id_sede ORDER BY nome_combo, id_combo"_s,
        {{u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    return opcoesDaConsulta(q);
}

Money ComboStore::total(const QString& idCombo) const
{
    // SUM over no rows is NULL. This happens both for a plan with no items and for a plan of
    // another location, which the join with combo excludes.
    return Money::fromVariant(
        Query::scalar(m_db,
                      u"SELECT SUM(d.valor) FROM combo_detalhe d JOIN combo c ON c.id_combo = d.id_combo "
                      "WHERE d.id_combo = :id_combo AND c.id_sede = :id_sede"_s,
                      {{u":id_combo"_s, idCombo}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}}));
}

std::optional<ComboStore::DadosCombo> ComboStore::carrega(const QString& idCombo) const
{
    // An empty map is taken as not found in this location.
    const QVariantMap l = linhaDaSede(idCombo);
    if (l.isEmpty())
        return std::nullopt;
    return DadosCombo{l.value(u"nome_combo"_s).toString(), l.value(u"observacao"_s).toString()};
}

bool ComboStore::nomeCadastrado(const QString& nome) const
{
    // The name is compared in the form `insere` stores it (trimmed, through toStoredText), and
    // only within the active location; the same name elsewhere does not count.
    return Query::scalar(
               m_db, u"SELECT COUNT(*) FROM combo WHERE nome_combo = :nome_combo AND id_sede = :id_sede"_s,
               {{u":nome_combo"_s, toStoredText(nome.trimmed())}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}})
               .toInt() > 0;
}

QString ComboStore::nomeModalidade(const QString& idModalidade) const
{
    // An unknown modality gives an invalid value, so the log gets an empty name.
    return Query::scalar(m_db,
                         u"SELECT nome_modalidade FROM modalidade WHERE id_modalidade = :id_modalidade"_s,
                         {{u":id_modalidade"_s, idModalidade}})
        .toString();
}

const RegrasCampos<ComboStore::DadosCombo>& ComboStore::regras()
{
    // Built once and shared by every instance. Each rule holds the edit field's name, its check
    // and the message. Only the name is checked.
    static const RegrasCampos<DadosCombo> r{
        {u"DbEdtNomeCombo"_s, [](const DadosCombo& d) { return preenchido(d.nome); },
         u"Preencha o nome do combo"_s},
    };
    return r;
}

QString ComboStore::insere(const QString& nome, const QString& observacao)
{
    // Rules are checked before the transaction opens, so a refused plan never reaches the
    // database.
    regras().confere({nome, observacao});
    db::Transaction t(m_db);
    // Query::insert returns the generated key as a number, which is turned into text for the log
    // and the caller.
    const QString chave = QString::number(Query::insert(
        m_db,
        u"INSERT INTO combo (id_sede, nome_combo, observacao) VALUES (:id_sede, :nome_combo, :observacao)"_s,
        {{u":id_sede"_s, m_sessao.AUXIdSedeAtiva},
         {u":nome_combo"_s, toStoredText(nome.trimmed())},
         {u":observacao"_s, toStoredText(observacao.trimmed())}}));
    // The log line is written before commit, inside the same transaction as the insert.
    gravaLogDaSede(u"INCLUSÃO DO COMBO "_s + chave + u" - "_s + nome.trimmed());
    t.commit();
    return chave;
}

void ComboStore::altera(const QString& idCombo, const QString& nome, const QString& observacao)
{
    regras().confere({nome, observacao});
    db::Transaction t(m_db);
    // The UPDATE repeats `id_sede` in its WHERE, so even on its own it changes no row of another
    // location.
    confereSede(idCombo);
    Query::execute(m_db,
                   u"UPDATE combo SET nome_combo = :nome_combo, observacao = :observacao "
                   "WHERE id_combo = :id_combo AND id_sede = :id_sede"_s,
                   {{u":nome_combo"_s, toStoredText(nome.trimmed())},
                    {u":observacao"_s, toStoredText(observacao.trimmed())},
                    {u":id_combo"_s, idCombo},
                    {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    gravaLogDaSede(u"ALTERAÇÃO DO COMBO "_s + idCombo + u" - "_s + nome.trimmed());
    t.commit();
}

void ComboStore::exclui(const QString& idCombo, const QString& nome)
{
    // The item DELETE below has no location filter; only the `confereSede` before it keeps it to
    // this location's plans.
    db::Transaction t(m_db);
    confereSede(idCombo);
    // Items first: they refer to the plan.
    Query::execute(m_db, u"DELETE FROM combo_detalhe WHERE id_combo = :id_combo"_s,
                   {{u":id_combo"_s, idCombo}});
    Query::execute(m_db, u"DELETE FROM combo WHERE id_combo = :id_combo AND id_sede = :id_sede"_s,
                   {{u":id_combo"_s, idCombo}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // The name logged is the caller's, with accents removed, not one reread from the database.
    gravaLogDaSede(u"EXCLUSÃO DO COMBO "_s + idCombo + u" - "_s + FNCRemoveAcentos(nome));
    t.commit();
}

bool ComboStore::modalidadeNoCombo(const QString& idCombo, const QString& idModalidade) const
{
    // The join with combo makes a plan of another location count as not containing the modality.
    return Query::scalar(
               m_db,
               u"SELECT COUNT(*) FROM combo_detalhe d JOIN combo c ON c.id_combo = d.id_combo "
               "WHERE d.id_modalidade = :id_modalidade AND d.id_combo = :id_combo AND c.id_sede = :id_sede"_s,
               {{u":id_modalidade"_s, idModalidade},
                {u":id_combo"_s, idCombo},
                {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}})
               .toInt() > 0;
}

void ComboStore::insereItem(const QString& idCombo, const QString& idModalidade, Money valor)
{
    db::Transaction t(m_db);
    confereSede(idCombo);
    // The duplicate check runs inside the transaction, after the location check and before the
    // insert.
    if (modalidadeNoCombo(idCombo, idModalidade))
        throw Recusa(RecusaTipo::ModalidadeRepetida, u"A modalidade já se encontra inserida"_s);
    Query::execute(
        m_db,
        u"INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) VALUES (:id_combo, :id_modalidade, :valor)"_s,
        {{u":id_combo"_s, idCombo}, {u":id_modalidade"_s, idModalidade}, {u":valor"_s, valor.toSqlText()}});
    // The modality's name is looked up again for the log, inside the same transaction.
    gravaLog(u"INSERÇÃO DETALHES COMBO "_s + idCombo + u" - MODALIDADE = "_s + nomeModalidade(idModalidade));
    t.commit();
}

void ComboStore::alteraValorItem(const QString& idCombo, const QString& idModalidade, Money valor)
{
    db::Transaction t(m_db);
    confereSede(idCombo);
    // The row is found by plan and modality rather than by item key. `insereItem` refuses a
    // repeated modality, so through this store that pair names one item.
    Query::execute(
        m_db,
        u"UPDATE combo_detalhe SET valor = :valor WHERE id_combo = :id_combo AND id_modalidade = :id_modalidade"_s,
        {{u":valor"_s, valor.toSqlText()}, {u":id_combo"_s, idCombo}, {u":id_modalidade"_s, idModalidade}});
    gravaLog(u"ALTERAÇÃO DETALHES COMBO "_s + idCombo + u" - MODALIDADE = "_s + nomeModalidade(idModalidade));
    t.commit();
}

void ComboStore::excluiItem(const QString& idComboDetalhe, const QString& nomeModalidade)
{
    db::Transaction t(m_db);
    // No `confereSede` here: the location check is the join in the DELETE itself, and `execute`
    // returns the number of rows removed.
    const int apagados =
        Query::execute(m_db,
                       u"DELETE d FROM combo_detalhe d JOIN combo c ON c.id_combo = d.id_combo "
                       "WHERE d.id_combo_detalhe = :id_combo_detalhe AND c.id_sede = :id_sede"_s,
                       {{u":id_combo_detalhe"_s, idComboDetalhe}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // Zero rows means an unknown key or an item of another location's plan; the throw comes before
    // commit.
    if (apagados == 0)
        throw Recusa(RecusaTipo::ForaDaSede, u"O item %1 não pertence à sede ativa"_s.arg(idComboDetalhe));
    gravaLog(u"EXCLUSÃO DE DETALHES COMBO "_s + idComboDetalhe + u" - MODALIDADE = "_s + nomeModalidade);
    t.commit();
}

} // namespace tervano::finance
