/*
 * PixSedeStore keeps one sede_pix row per location, keyed by the session's AUXIdSedeAtiva. Only a
 * reference to the session is held, so each call uses the location active at that moment. grava
 * replaces or deletes the row, recebedor fills an empty name or city from the location, and
 * payload adds an amount and txid to the receiver and passes it to pix::payload.
 */
#include "core/store/pixsedestore.h"

#include "core/pixbrcode.h"
#include "core/recusa.h"
#include "db/query.h"

using namespace Qt::Literals::StringLiterals;

namespace tervano::pix {

using db::Query;

PixSedeStore::PixSedeStore(db::Database& db, const Session& sessao) : m_db(db), m_sessao(sessao) {}

DadosPixSede PixSedeStore::carrega() const
{
    Query q = Query::run(m_db, u"SELECT chave, nome, cidade FROM sede_pix WHERE id_sede = :id_sede"_s,
                         {{u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // No row gives an empty DadosPixSede, which means the location has no PIX.
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

void PixSedeStore::grava(const DadosPixSede& d)
{
    const db::Params sede{{u":id_sede"_s, m_sessao.AUXIdSedeAtiva}};
    // A blank key deletes the row instead of storing an empty key.
    if (d.chave.trimmed().isEmpty()) {
        Query::execute(m_db, u"DELETE FROM sede_pix WHERE id_sede = :id_sede"_s, sede);
        return;
    }
    const std::optional<Chave> chave = interpretaChave(d.chave);
    if (!chave)
        throw Recusa(RecusaTipo::CampoInvalido, u"Chave PIX inválida"_s);
    // Inserts, or on a duplicate key overwrites the three columns, so saving again updates the row
    // instead of adding one. The key stored is chave->texto, as interpretaChave returned it.
    Query::execute(
        m_db,
        u"INSERT INTO sede_pix (id_sede, chave, nome, cidade) VALUES (:id_sede, :chave, :nome, :cidade) "
        "ON DUPLICATE KEY UPDATE chave = VALUES(chave), nome = VALUES(nome), cidade = VALUES(cidade)"_s,
        {{u":id_sede"_s, m_sessao.AUXIdSedeAtiva},
         {u":chave"_s, chave->texto},
         {u":nome"_s, d.nome.trimmed().left(25)},
         {u":cidade"_s, d.cidade.trimmed().left(15)}});
}

std::optional<Cobranca> PixSedeStore::recebedor() const
{
    Query q =
        Query::run(m_db,
                   u"SELECT p.chave, COALESCE(NULLIF(p.nome, ''), s.nome), "
                   "COALESCE(NULLIF(p.cidade, ''), c.nome_cidade) FROM sede_pix p "
                   "JOIN sede s ON s.id_sede = p.id_sede LEFT JOIN cidade c ON c.id_cidade = s.id_cidade "
                   "WHERE p.id_sede = :id_sede"_s,
                   {{u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    if (!q.next())
        return std::nullopt;
    // The amount and txid are left empty for payload to set.
    return Cobranca{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), Money(), QString()};
}

QString PixSedeStore::payload(Money valor, const QString& txid) const
{
    std::optional<Cobranca> c = recebedor();
    if (!c)
        return {};
    // The receiver is read again on every call, so a change saved through grava is used by the
    // next code.
    c->valor = valor;
    c->txid = txid;
    return pix::payload(*c);
}

} // namespace tervano::pix
