/*
 * LoginStore runs its queries on usuario, sede, tela_acesso and the two accounts tables through
 * db::Query, always with bound parameters. Password checking is static and takes a stored form: a
 * '$'-prefixed hash checked by verifyPassword, or the older scrambled hex. Either can set
 * precisaHash, and the caller then calls gravaHashSenha to store a fresh hash.
 */
#include "core/store/loginstore.h"

#include "core/passwordhash.h"
#include "core/scrambling.h"
#include "core/texto.h"
#include "db/query.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace tervano {

using db::Query;

namespace {

bool pareceCodificada(const QString& armazenada)
{
    // The pattern is compiled once. It needs whole pairs of upper-case hex digits: "0A1F" matches,
    // while "0a1f" and "0A1" do not.
    static const QRegularExpression hex(u"^(?:[0-9A-F]{2})+$"_s);
    return hex.match(armazenada).hasMatch();
}

} // namespace

LoginStore::LoginStore(db::Database& db) : m_db(db) {}

QList<LoginStore::Sede> LoginStore::sedes() const
{
    QList<Sede> result;
    Query q = Query::run(m_db, u"SELECT id_sede, nome FROM sede ORDER BY nome"_s);
    while (q.next())
        result.append({q.value(0).toString(), q.value(1).toString()});
    return result;
}

std::optional<LoginStore::Usuario> LoginStore::usuarioPorLogin(const QString& login) const
{
    Query q =
        Query::run(m_db, u"SELECT id_usuario, login, nome, ativo, senha FROM usuario WHERE login = :login"_s,
                   {{u":login"_s, login}});
    // No row gives nullopt; otherwise only the first row is read.
    if (!q.next())
        return std::nullopt;
    // The values are taken in the SELECT's column order, which matches Usuario's member order.
    return Usuario{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                   q.value(4).toString()};
}

bool LoginStore::senhaConfere(const QString& senhaDigitada, const QString& armazenada, bool* precisaHash)
{
    // Reset first, so every false return leaves the flag false.
    if (precisaHash)
        *precisaHash = false;
    // The '$' prefix marks the hashed form, and such values never reach the scrambled comparison
    // below.
    if (armazenada.startsWith(u'$')) {
        const bool ok = verifyPassword(senhaDigitada, armazenada);
        // A rehash is asked for only after a successful verify, and only when needsRehash says so.
        if (ok && precisaHash)
            *precisaHash = needsRehash(armazenada);
        return ok;
    }
    // Databases from before hashing keep the scrambled text until the user's next login.
    if (!armazenada.isEmpty() && pareceCodificada(armazenada) &&
        FNCCodifica(senhaDigitada, kChaveCodificacao) == armazenada) {
        // The match was found by scrambling the typed text with the same key and comparing the hex
        // texts, so no decoding is done. An old form always asks for the upgrade.
        if (precisaHash)
            *precisaHash = true;
        return true;
    }
    return false;
}

void LoginStore::gravaHashSenha(const QString& idUsuario, const QString& senha)
{
    // For an id that matches no user, the UPDATE changes no row and raises no refusal.
    Query::execute(m_db, u"UPDATE usuario SET senha = :senha WHERE id_usuario = :id"_s,
                   {{u":senha"_s, hashPassword(senha)}, {u":id"_s, idUsuario}});
}

QString LoginStore::senhaArmazenada(const QString& idUsuario) const
{
    return Query::scalar(m_db, u"SELECT senha FROM usuario WHERE id_usuario = :id"_s, {{u":id"_s, idUsuario}})
        .toString();
}

bool LoginStore::temAcessoNaSede(const QString& idUsuario, const QString& idSede) const
{
    // Any tela_acesso row of this user at this location grants access.
    return Query::scalar(
               m_db, u"SELECT COUNT(*) FROM tela_acesso WHERE id_usuario = :usuario AND id_sede = :sede"_s,
               {{u":usuario"_s, idUsuario}, {u":sede"_s, idSede}})
               .toInt() > 0;
}

void LoginStore::carregaDadosSede(Session& session) const
{
    // Outer joins: a location saved without a neighbourhood still gets its header data.
    Query q =
        Query::run(m_db,
                   u"SELECT se.nome, se.cnpj, se.endereco, ba.nome_bairro, ci.nome_cidade, es.sigla_estado "
                   "FROM sede se "
                   "LEFT JOIN estado es ON es.id_estado = se.id_estado "
                   "LEFT JOIN cidade ci ON ci.id_cidade = se.id_cidade "
                   "LEFT JOIN bairro ba ON ba.id_bairro = se.id_bairro "
                   "WHERE se.id_sede = :sede"_s,
                   {{u":sede"_s, session.AUXIdSedeAtiva}});
    // An unknown location leaves the session's location fields as they were.
    if (!q.next())
        return;
    session.AUXNomeSedeAtiva = q.value(0).toString();
    session.AUXCnpjSede = q.value(1).toString();
    session.AUXEnderecoSede = q.value(2).toString();
    session.AUXBairroSede = q.value(3).toString();
    // Example: "Campinas" and "SP" give "Campinas / SP". A location without a city still gets " /
    // SP", because a null value reads as empty.
    session.AUXCidadeUFSede = q.value(4).toString() + u" / "_s + q.value(5).toString();
}

void LoginStore::registraUltimoAcesso(const QString& idUsuario)
{
    // Stores the machine's local current date and time.
    Query::execute(m_db, u"UPDATE usuario SET data_ultimo_acesso = :agora WHERE id_usuario = :id"_s,
                   {{u":agora"_s, QDateTime::currentDateTime()}, {u":id"_s, idUsuario}});
}

LoginStore::Totais LoginStore::totaisDoDia(const QString& idSede) const
{
    // The date is read once, so both sums use the same day.
    const QDate hoje = QDate::currentDate();
    Totais t;
    // Only receivables with status 'A' due today at this location are summed; payables with paga
    // 'NAO' are summed below.
    t.receber = Money::fromVariant(Query::scalar(
        m_db,
        u"SELECT SUM(valor) FROM contas_receber WHERE data_vencimento = :hoje AND status = 'A' AND id_sede = :sede"_s,
        {{u":hoje"_s, hoje}, {u":sede"_s, idSede}}));
    t.pagar = Money::fromVariant(Query::scalar(
        m_db,
        u"SELECT SUM(valor) FROM contas_pagar WHERE data_vencimento = :hoje AND paga = 'NAO' AND id_sede = :sede"_s,
        {{u":hoje"_s, hoje}, {u":sede"_s, idSede}}));
    return t;
}

} // namespace tervano
