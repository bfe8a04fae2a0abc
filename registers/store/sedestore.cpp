#include "registers/store/sedestore.h"

#include "core/funcoes.h"
#include "core/regrasendereco.h"
#include "core/recusa.h"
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
    return bytes ? *bytes : QByteArray("");
}

// The columns an insert and an update both write, as the screen typed them.
void bindDados(Query& q, const SedeStore::Dados& d)
{
    q.bind({{P(":nome"), toStoredText(d.nome)},
            {P(":cnpj"), d.cnpj},
            {P(":telefone"), d.telefone},
            {P(":celular"), d.celular},
            {P(":responsavel"), toStoredText(d.responsavel)},
            {P(":endereco"), toStoredText(d.endereco)},
            {P(":complemento"), toStoredText(d.complemento)},
            {P(":id_estado"), d.idEstado},
            {P(":id_cidade"), d.idCidade},
            {P(":id_bairro"), d.idBairro}});
}

} // namespace

SedeStore::SedeStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : m_db(db), m_funcoes(funcoes), m_sessao(sessao)
{
}

db::Consulta SedeStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    // The grid shows the name only: the pictures are not read for a list.
    db::Consulta c{P("SELECT id_sede, nome FROM sede"), P("nome"), P("id_sede"), {}};
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += P(" WHERE nome LIKE :pesquisa");
        c.ordem.clear();
        c.parametros.insert(P("pesquisa"), padraoPesquisa(pesquisa));
    }
    return c;
}

db::Consulta SedeStore::relatorio() const
{
    return {P("SELECT s.id_sede, s.nome, s.cnpj, s.telefone, s.celular, s.responsavel, s.endereco, s.complemento, "
              "s.img_fundo, e.nome_estado, e.sigla_estado, c.nome_cidade, b.nome_bairro "
              "FROM sede s "
              "JOIN cidade c ON c.id_cidade = s.id_cidade "
              "JOIN estado e ON e.id_estado = s.id_estado "
              "JOIN bairro b ON b.id_bairro = s.id_bairro"),
            P("s.nome"), P("s.id_sede"), {}};
}

std::optional<SedeStore::Dados> SedeStore::carrega(const QString& id) const
{
    Query q = Query::run(m_db, P("SELECT * FROM sede WHERE id_sede = :id"), {{P(":id"), id}});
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
    d.imgFundo = q.value(P("img_fundo")).toByteArray();
    d.imgRelatorio = q.value(P("img_relatorio")).toByteArray();
    return d;
}

const RegrasCampos<SedeStore::Dados>& SedeStore::regras()
{
    // The CNPJ's check digits are Enter's business alone: a save only needs one typed.
    static const RegrasCampos<Dados> r{
        {P("DbEdtCNPJ"), [](const Dados& d) { return temDigito(d.cnpj); }, P("Preencha o CNPJ")},
        {P("DbEdtNomeSede"), [](const Dados& d) { return preenchido(d.nome); }, P("Preencha o nome da sede")},
        {P("DbEdtResponsavel"), [](const Dados& d) { return preenchido(d.responsavel); },
         P("Preencha o nome do responsável")},
        enderecoPreenchido<Dados>(),
        estadoPreenchido<Dados>(),
        cidadePreenchida<Dados>(),
        bairroPreenchido<Dados>(),
    };
    return r;
}

QString SedeStore::insere(const Dados& d)
{
    regras().confere(d);
    db::Transaction t(m_db);
    Query q(m_db, P("INSERT INTO sede (nome, cnpj, telefone, celular, responsavel, endereco, complemento, id_estado, "
                    "id_cidade, id_bairro, img_fundo, img_relatorio) VALUES (:nome, :cnpj, :telefone, :celular, "
                    ":responsavel, :endereco, :complemento, :id_estado, :id_cidade, :id_bairro, :img_fundo, "
                    ":img_relatorio)"));
    bindDados(q, d);
    q.bind(P(":img_fundo"), imagem(d.imgFundo));
    q.bind(P(":img_relatorio"), imagem(d.imgRelatorio));
    const qint64 id = q.exec().lastInsertId().toLongLong();
    m_funcoes.PROGravaLog(nullptr, P("INCLUSÃO DA SEDE %1 - %2").arg(id).arg(d.nome), m_sessao.AUXIdUsuarioLogado, true);
    t.commit();
    return QString::number(id);
}

void SedeStore::altera(const QString& id, const Dados& d)
{
    regras().confere(d);
    db::Transaction t(m_db);
    Query q(m_db, P("UPDATE sede SET nome = :nome, cnpj = :cnpj, telefone = :telefone, celular = :celular, "
                    "responsavel = :responsavel, endereco = :endereco, complemento = :complemento, "
                    "id_estado = :id_estado, id_cidade = :id_cidade, id_bairro = :id_bairro WHERE id_sede = :id"));
    bindDados(q, d);
    q.bind(P(":id"), id).exec();
    // A picture the user did not replace keeps its stored bytes.
    if (d.imgFundo)
        Query::execute(m_db, P("UPDATE sede SET img_fundo = :img WHERE id_sede = :id"),
                       {{P(":img"), *d.imgFundo}, {P(":id"), id}});
    if (d.imgRelatorio)
        Query::execute(m_db, P("UPDATE sede SET img_relatorio = :img WHERE id_sede = :id"),
                       {{P(":img"), *d.imgRelatorio}, {P(":id"), id}});
    m_funcoes.PROGravaLog(nullptr, P("ALTERAÇÃO DA SEDE %1 - %2").arg(id, d.nome), m_sessao.AUXIdUsuarioLogado, true);
    t.commit();
}

void SedeStore::confereExclusao(const QString& id) const
{
    if (id == u"1")
        throw Recusa(RecusaTipo::SedePrincipal, P("Você não pode excluir essa sede"));
    if (id == m_sessao.AUXIdSedeAtiva)
        throw Recusa(RecusaTipo::SedeAtiva, P("Você não pode excluir a sede enquanto está utilizando a mesma\n\n"
                                              "Favor efetuar o login em outra sede para realizar a exclusão"));
}

void SedeStore::exclui(const QString& id, const QString& nome)
{
    confereExclusao(id);
    db::Transaction t(m_db);
    Query::execute(m_db, P("DELETE FROM sede WHERE id_sede = :id"), {{P(":id"), id}});
    m_funcoes.PROGravaLog(nullptr, P("EXCLUSÃO DA SEDE %1 - %2").arg(id, nome), m_sessao.AUXIdUsuarioLogado, true);
    t.commit();
}

} // namespace tervano::registers
