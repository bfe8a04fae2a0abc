/*
 * StoreDaSede serves stores whose table m_tabela has a key column id_<table> and an id_sede
 * column. Every read is limited to the session's active location, and log lines go through
 * TFuncoes::PROGravaLog under the logged-in user.
 */
#include "core/store/storedasede.h"

#include "core/recusa.h"
#include "core/tfuncoes.h"
#include "db/dberror.h"
#include "db/query.h"

using namespace Qt::Literals::StringLiterals;

namespace tervano {

StoreDaSede::StoreDaSede(db::Database& db, TFuncoes& funcoes, const Session& sessao, QString tabela,
                         QString artigo)
    : m_db(db), m_funcoes(funcoes), m_sessao(sessao), m_tabela(std::move(tabela)), m_artigo(std::move(artigo))
{
}

QVariantMap StoreDaSede::linhaDaSede(const QString& chave) const
{
    // The table name is the store's own fixed name; the values are bound.
    db::Query q =
        db::Query::run(m_db, u"SELECT * FROM %1 WHERE id_%1 = :chave AND id_sede = :id_sede"_s.arg(m_tabela),
                       {{u":chave"_s, chave}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // An empty map covers both a missing key and a row that belongs to another location.
    return q.next() ? q.linha() : QVariantMap();
}

void StoreDaSede::confereSede(const QString& chave) const
{
    // Only whether the row is there: a student's row carries its pictures.
    const QVariant achou = db::Query::scalar(
        m_db, u"SELECT 1 FROM %1 WHERE id_%1 = :chave AND id_sede = :id_sede"_s.arg(m_tabela),
        {{u":chave"_s, chave}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // No row means the key is missing or belongs to another location, and both cases are refused
    // the same way.
    if (!achou.isValid())
        throw Recusa(RecusaTipo::ForaDaSede, u"%1 %2 não pertence à sede ativa"_s.arg(m_artigo, chave));
}

void StoreDaSede::gravaLog(const QString& texto)
{
    m_funcoes.PROGravaLog(nullptr, texto, m_sessao.AUXIdUsuarioLogado, true);
}

void StoreDaSede::gravaLogDaSede(const QString& texto)
{
    // Example: "EXCLUIU X" becomes "EXCLUIU X - Sede Centro" when the active location is named
    // "Centro".
    gravaLog(texto + u" - Sede "_s + m_sessao.AUXNomeSedeAtiva);
}

} // namespace tervano
