/*
 * Reads and writes the sede table for the location screens. listagem and relatorio return
 * statements for the caller to run, carrega reads one row into Dados, and insere, altera and
 * exclui write it. Each write first passes the field rules (or confereExclusao, for exclui) and
 * only then opens a transaction. Its log line is written through PROGravaLog before the commit, so
 * the row and the log line commit together. The pictures are the only fields where an empty value
 * in Dados means "leave the stored value": an empty optional writes an empty blob on insert and
 * skips the column on update.
 */
#include "registers/store/sedestore.h"

#include "core/funcoes.h"
#include "core/recusa.h"
#include "core/regrasendereco.h"
#include "core/session.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "core/tfuncoes.h"
#include "db/query.h"
#include "db/transaction.h"

namespace tervano::registers {

using db::Query;

namespace {

// A blob column is never null once written by this screen: no picture is an empty value.
QVariant imagem(const std::optional<QByteArray>& bytes)
{
    // An empty optional becomes an empty byte array rather than a null QVariant, so an inserted
    // row holds an empty blob in each picture column.
    return bytes ? *bytes : QByteArray("");
}

// The columns an insert and an update both write, as the screen typed them.
void bindDados(Query& q, const SedeStore::Dados& d)
{
    // Text fields go through toStoredText, while the CNPJ, phone and key fields are bound as
    // typed. The picture parameters are left to the caller because insere and altera treat them
    // differently.
    q.bind({{u":nome"_s, toStoredText(d.nome)},
            {u":cnpj"_s, d.cnpj},
            {u":telefone"_s, d.telefone},
            {u":celular"_s, d.celular},
            {u":responsavel"_s, toStoredText(d.responsavel)},
            {u":endereco"_s, toStoredText(d.endereco)},
            {u":complemento"_s, toStoredText(d.complemento)},
            {u":id_estado"_s, d.idEstado},
            {u":id_cidade"_s, d.idCidade},
            {u":id_bairro"_s, d.idBairro}});
}

} // namespace

SedeStore::SedeStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : m_db(db), m_funcoes(funcoes), m_sessao(sessao)
{
}

db::Consulta SedeStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    // The grid shows the name only: the pictures are not read for a list.
    db::Consulta c{u"SELECT id_sede, nome FROM sede"_s, u"nome"_s, u"id_sede"_s, {}};
    // Search mode appends a LIKE filter on nome, using the pattern padraoPesquisa builds from the
    // typed text. It also clears the order that normal mode sets to nome.
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += u" WHERE nome LIKE :pesquisa"_s;
        c.ordem.clear();
        c.parametros.insert(u"pesquisa"_s, padraoPesquisa(pesquisa));
    }
    return c;
}

db::Consulta SedeStore::relatorio() const
{
    // These are inner joins, so a location whose state, city or neighbourhood key matches no row
    // is left out of the report.
    return {
        u"SELECT s.id_sede, s.nome, s.cnpj, s.telefone, s.celular, s.responsavel, s.endereco, s.complemento, "
        "s.img_fundo, e.nome_estado, e.sigla_estado, c.nome_cidade, b.nome_bairro "
        "FROM sede s "
        "JOIN cidade c ON c.id_cidade = s.id_cidade "
        "JOIN estado e ON e.id_estado = s.id_estado "
        "JOIN bairro b ON b.id_bairro = s.id_bairro"_s,
        u"s.nome"_s,
        u"s.id_sede"_s,
        {}};
}

std::optional<SedeStore::Dados> SedeStore::carrega(const QString& id) const
{
    Query q = Query::run(m_db, u"SELECT * FROM sede WHERE id_sede = :id"_s, {{u":id"_s, id}});
    // No row for the key gives none, not an empty Dados.
    if (!q.next())
        return std::nullopt;
    auto t = [&q](const char* coluna) { return q.value(QString::fromLatin1(coluna)).toString(); };
    Dados d;
    d.nome = t("nome");
    d.cnpj = t("cnpj");
    d.telefone = t("telefone");
    d.celular = t("celular");
    d.responsavel = t("responsavel");
    d.endereco = t("endereco");
    d.complemento = t("complemento");
    d.idEstado = t("id_estado");
    d.idCidade = t("id_cidade");
    d.idBairro = t("id_bairro");
    // Both pictures are always filled, and a NULL column gives an empty byte array inside a
    // non-empty optional. Passing a loaded Dados straight to altera therefore rewrites both
    // pictures with the loaded bytes.
    d.imgFundo = q.value(u"img_fundo"_s).toByteArray();
    d.imgRelatorio = q.value(u"img_relatorio"_s).toByteArray();
    return d;
}

const RegrasCampos<SedeStore::Dados>& SedeStore::regras()
{
    // The CNPJ's check digits are Enter's business alone: a save only needs one typed.
    static const RegrasCampos<Dados> r{
        {u"DbEdtCNPJ"_s, [](const Dados& d) { return temDigito(d.cnpj); }, u"Preencha o CNPJ"_s},
        {u"DbEdtNomeSede"_s, [](const Dados& d) { return preenchido(d.nome); }, u"Preencha o nome da sede"_s},
        {u"DbEdtResponsavel"_s, [](const Dados& d) { return preenchido(d.responsavel); },
         u"Preencha o nome do responsável"_s},
        enderecoPreenchido<Dados>(),
        estadoPreenchido<Dados>(),
        cidadePreenchida<Dados>(),
        bairroPreenchido<Dados>(),
    };
    return r;
}

QString SedeStore::insere(const Dados& d)
{
    // The rules run before the transaction opens, so a refused record never reaches the database.
    regras().confere(d);
    db::Transaction t(m_db);
    Query q(
        m_db,
        u"INSERT INTO sede (nome, cnpj, telefone, celular, responsavel, endereco, complemento, id_estado, "
        "id_cidade, id_bairro, img_fundo, img_relatorio) VALUES (:nome, :cnpj, :telefone, :celular, "
        ":responsavel, :endereco, :complemento, :id_estado, :id_cidade, :id_bairro, :img_fundo, "
        ":img_relatorio)"_s);
    bindDados(q, d);
    q.bind(u":img_fundo"_s, imagem(d.imgFundo));
    q.bind(u":img_relatorio"_s, imagem(d.imgRelatorio));
    // The new key comes from the insert itself. The log line uses it as a number, and the caller
    // gets it as text.
    const qint64 id = q.exec().lastInsertId().toLongLong();
    m_funcoes.PROGravaLog(nullptr, u"INCLUSÃO DA SEDE %1 - %2"_s.arg(id).arg(d.nome),
                          m_sessao.AUXIdUsuarioLogado, true);
    t.commit();
    return QString::number(id);
}

void SedeStore::altera(const QString& id, const Dados& d)
{
    regras().confere(d);
    db::Transaction t(m_db);
    Query q(m_db,
            u"UPDATE sede SET nome = :nome, cnpj = :cnpj, telefone = :telefone, celular = :celular, "
            "responsavel = :responsavel, endereco = :endereco, complemento = :complemento, "
            "id_estado = :id_estado, id_cidade = :id_cidade, id_bairro = :id_bairro WHERE id_sede = :id"_s);
    bindDados(q, d);
    // The main columns are written first. The picture updates below run in the same transaction,
    // and only for the pictures the caller set.
    q.bind(u":id"_s, id).exec();
    // A picture the user did not replace keeps its stored bytes.
    if (d.imgFundo)
        Query::execute(m_db, u"UPDATE sede SET img_fundo = :img WHERE id_sede = :id"_s,
                       {{u":img"_s, *d.imgFundo}, {u":id"_s, id}});
    if (d.imgRelatorio)
        Query::execute(m_db, u"UPDATE sede SET img_relatorio = :img WHERE id_sede = :id"_s,
                       {{u":img"_s, *d.imgRelatorio}, {u":id"_s, id}});
    m_funcoes.PROGravaLog(nullptr, u"ALTERAÇÃO DA SEDE %1 - %2"_s.arg(id, d.nome),
                          m_sessao.AUXIdUsuarioLogado, true);
    t.commit();
}

void SedeStore::confereExclusao(const QString& id) const
{
    // The main location is checked before the active one, so deleting key 1 while logged into it
    // gives the first message.
    if (id == u"1")
        throw Recusa(RecusaTipo::SedePrincipal, u"Você não pode excluir essa sede"_s);
    if (id == m_sessao.AUXIdSedeAtiva)
        throw Recusa(RecusaTipo::SedeAtiva,
                     u"Você não pode excluir a sede enquanto está utilizando a mesma\n\n"
                     "Favor efetuar o login em outra sede para realizar a exclusão"_s);
}

void SedeStore::exclui(const QString& id, const QString& nome)
{
    // The refusals run before the transaction opens. A ReferenceInUse error thrown by the DELETE
    // propagates past the commit, so the commit is never reached.
    confereExclusao(id);
    db::Transaction t(m_db);
    Query::execute(m_db, u"DELETE FROM sede WHERE id_sede = :id"_s, {{u":id"_s, id}});
    m_funcoes.PROGravaLog(nullptr, u"EXCLUSÃO DA SEDE %1 - %2"_s.arg(id, nome), m_sessao.AUXIdUsuarioLogado,
                          true);
    t.commit();
}

} // namespace tervano::registers
