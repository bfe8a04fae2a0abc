#include "events/store/escalacaostore.h"

#include "core/funcoes.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/textrules.h"
#include "core/texto.h"
#include "db/query.h"
#include "db/transaction.h"

namespace tervano::events {

using db::Query;

EscalacaoStore::EscalacaoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, P("escalacao"), P("A escalação"))
{
}

db::Consulta EscalacaoStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    db::Consulta c{P("SELECT esc.*, cat.nome_categoria FROM escalacao esc "
                     "LEFT JOIN categoria cat ON cat.id_categoria = esc.id_categoria WHERE esc.id_sede = :id_sede"),
                   P("esc.data_escalacao"), P("esc.id_escalacao"), {{P("id_sede"), m_sessao.AUXIdSedeAtiva}}};
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += P(" AND esc.descricao LIKE :pesquisa");
        c.ordem = P("esc.descricao");
        c.parametros.insert(P("pesquisa"), padraoPesquisa(pesquisa));
    } else if (modo == db::ModoListagem::SemResultado) {
        // The desk looked for a title: the whole list comes back in title order.
        c.ordem = P("esc.descricao");
    }
    return c;
}

std::optional<DadosEscalacao> EscalacaoStore::carrega(const QString& idEscalacao) const
{
    const QVariantMap l = linhaDaSede(idEscalacao);
    if (l.isEmpty())
        return std::nullopt;
    return DadosEscalacao{l.value(P("descricao")).toString(), l.value(P("data_escalacao")).toDate(),
                          l.value(P("id_categoria")).toString()};
}

const RegrasCampos<DadosEscalacao>& EscalacaoStore::regras()
{
    static const RegrasCampos<DadosEscalacao> r{
        {P("DbEdtDescricao"), [](const DadosEscalacao& d) { return preenchido(d.descricao); }, P("Preencha a descrição")},
        {P("DbEdtDataEscalacao"), [](const DadosEscalacao& d) { return d.data.isValid(); },
         P("Preencha a data da escalação")},
        {P("DblCbCategoria"), [](const DadosEscalacao& d) { return !d.idCategoria.isEmpty(); }, P("Preencha a categoria")},
    };
    return r;
}

QString EscalacaoStore::insere(const DadosEscalacao& d)
{
    regras().confere(d);
    db::Transaction t(m_db);
    const QString chave = QString::number(
        Query::insert(m_db,
                      P("INSERT INTO escalacao (id_sede, descricao, data_escalacao, id_categoria) "
                        "VALUES (:id_sede, :descricao, :data_escalacao, :id_categoria)"),
                      {{P(":id_sede"), m_sessao.AUXIdSedeAtiva},
                       {P(":descricao"), toStoredText(d.descricao.trimmed())},
                       {P(":data_escalacao"), d.data},
                       {P(":id_categoria"), d.idCategoria}}));
    gravaLog(P("INCLUSÃO DO ESCALAÇÃO ") + chave + P(" - ") + d.descricao.trimmed());
    t.commit();
    return chave;
}

void EscalacaoStore::altera(const QString& idEscalacao, const DadosEscalacao& d)
{
    regras().confere(d);
    db::Transaction t(m_db);
    confereSede(idEscalacao);
    Query::execute(m_db,
                   P("UPDATE escalacao SET descricao = :descricao, data_escalacao = :data_escalacao, "
                     "id_categoria = :id_categoria WHERE id_escalacao = :id AND id_sede = :id_sede"),
                   {{P(":descricao"), toStoredText(d.descricao.trimmed())},
                    {P(":data_escalacao"), d.data},
                    {P(":id_categoria"), d.idCategoria},
                    {P(":id"), idEscalacao},
                    {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
    gravaLog(P("ALTERAÇÃO DA ESCALAÇÃO ") + idEscalacao + P(" - ") + d.descricao.trimmed());
    t.commit();
}

void EscalacaoStore::exclui(const QString& idEscalacao)
{
    db::Transaction t(m_db);
    const QVariantMap linha = linhaDaSede(idEscalacao);
    if (linha.isEmpty())
        confereSede(idEscalacao);
    // Members first, so no member is left without its team.
    Query::execute(m_db, P("DELETE FROM escalacao_aluno WHERE id_escalacao = :id"), {{P(":id"), idEscalacao}});
    Query::execute(m_db, P("DELETE FROM escalacao WHERE id_escalacao = :id"), {{P(":id"), idEscalacao}});
    gravaLog(P("EXCLUSÃO DA ESCALAÇÃO ") + idEscalacao + P(" - ") +
             FNCRemoveAcentos(linha.value(P("descricao")).toString()));
    t.commit();
}

OpcoesLookup EscalacaoStore::categoriasComModalidade() const
{
    return opcoesDaConsulta(m_db, P("SELECT cat.id_categoria AS chave, CONCAT(cat.nome_categoria, ' - ', moda.nome_modalidade) "
                                    "AS texto FROM categoria cat JOIN modalidade moda ON moda.id_modalidade = cat.id_modalidade "
                                    "ORDER BY cat.nome_categoria, moda.nome_modalidade, cat.id_categoria"));
}

OpcoesLookup EscalacaoStore::categorias() const
{
    return opcoesDaConsulta(m_db, P("SELECT id_categoria AS chave, nome_categoria AS texto FROM categoria "
                                    "ORDER BY nome_categoria, id_categoria"));
}

OpcoesLookup EscalacaoStore::alunos(const QString& idCategoria, const QString& digitado, int limite) const
{
    // A student enrolled twice is still one entry.
    QString sql = P("SELECT al.id_aluno, al.nome_aluno FROM aluno al WHERE al.ativo = 'SIM' AND al.id_sede = :id_sede");
    if (!idCategoria.isEmpty())
        sql += P(" AND EXISTS (SELECT 1 FROM aluno_modalidade alm WHERE alm.id_aluno = al.id_aluno "
                 "AND alm.id_categoria = :id_categoria)");
    if (!digitado.trimmed().isEmpty())
        sql += P(" AND al.nome_aluno LIKE :parte");
    Query q(m_db, sql + P(" ORDER BY al.nome_aluno, al.id_aluno LIMIT :limite"));
    q.bind({{P(":id_sede"), m_sessao.AUXIdSedeAtiva}, {P(":limite"), limite}});
    if (!idCategoria.isEmpty())
        q.bind(P(":id_categoria"), idCategoria);
    if (!digitado.trimmed().isEmpty())
        q.bind(P(":parte"), padraoPesquisa(digitado));
    q.exec();
    return opcoesDaConsulta(q);
}

db::Consulta EscalacaoStore::membros(const QString& idEscalacao) const
{
    return {P("SELECT ea.id_escalacao_aluno, ea.id_escalacao, ea.id_aluno, al.nome_aluno, ea.id_categoria, "
              "cat.nome_categoria FROM escalacao_aluno ea JOIN escalacao esc ON esc.id_escalacao = ea.id_escalacao "
              "LEFT JOIN aluno al ON al.id_aluno = ea.id_aluno AND al.id_sede = esc.id_sede "
              "LEFT JOIN categoria cat ON cat.id_categoria = ea.id_categoria "
              "WHERE ea.id_escalacao = :id_escalacao AND esc.id_sede = :id_sede"),
            P("al.nome_aluno"),
            P("ea.id_escalacao_aluno"),
            {{P("id_escalacao"), idEscalacao}, {P("id_sede"), m_sessao.AUXIdSedeAtiva}}};
}

QString EscalacaoStore::nomeAluno(const QString& idAluno) const
{
    const QVariant nome = Query::scalar(m_db, P("SELECT nome_aluno FROM aluno WHERE id_aluno = :a AND id_sede = :s"),
                                        {{P(":a"), idAluno}, {P(":s"), m_sessao.AUXIdSedeAtiva}});
    if (!nome.isValid())
        throw Recusa(RecusaTipo::ForaDaSede, P("O aluno %1 não pertence à sede ativa").arg(idAluno));
    return nome.toString();
}

void EscalacaoStore::incluiMembro(const QString& idEscalacao, const QString& idAluno, const QString& idCategoria)
{
    if (idCategoria.isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, P("Preencha a categoria"));
    if (idAluno.isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, P("Preencha o aluno"));
    db::Transaction t(m_db);
    confereSede(idEscalacao);
    const QString nome = nomeAluno(idAluno);
    if (Query::scalar(m_db, P("SELECT 1 FROM escalacao_aluno WHERE id_escalacao = :e AND id_aluno = :a FOR UPDATE"),
                      {{P(":e"), idEscalacao}, {P(":a"), idAluno}})
            .isValid())
        throw Recusa(RecusaTipo::JaCadastrado, P("O aluno já se encontra inserido"));
    Query::execute(m_db, P("INSERT INTO escalacao_aluno (id_escalacao, id_aluno, id_categoria) VALUES (:e, :a, :c)"),
                   {{P(":e"), idEscalacao}, {P(":a"), idAluno}, {P(":c"), idCategoria}});
    gravaLog(P("INSERÇÃO DETALHES ESCALAÇÃO ") + idEscalacao + P(" - ALUNO = ") + nome);
    t.commit();
}

void EscalacaoStore::excluiMembro(const QString& idEscalacao, const QString& idAluno)
{
    db::Transaction t(m_db);
    confereSede(idEscalacao);
    // A student of another location is never a member here: refused before the log names them.
    const QString nome = nomeAluno(idAluno);
    // The line is written before the member goes, in the same transaction.
    gravaLog(P("EXCLUSÃO DE DETALHES ESCALAÇÃO ") + idAluno + P(" - ALUNO = ") + nome);
    Query::execute(m_db, P("DELETE FROM escalacao_aluno WHERE id_aluno = :a AND id_escalacao = :e"),
                   {{P(":a"), idAluno}, {P(":e"), idEscalacao}});
    t.commit();
}

db::Consulta EscalacaoStore::relatorio(const QString& idEscalacao) const
{
    return {P("SELECT esc.descricao, esc.data_escalacao, ea.id_escalacao_aluno, ea.id_aluno, al.nome_aluno, al.rg, "
              "al.data_nascimento, cat.nome_categoria FROM escalacao esc "
              "JOIN escalacao_aluno ea ON ea.id_escalacao = esc.id_escalacao JOIN aluno al ON al.id_aluno = ea.id_aluno "
              "JOIN categoria cat ON cat.id_categoria = ea.id_categoria "
              "WHERE esc.id_escalacao = :id_escalacao AND esc.id_sede = :id_sede"),
            P("al.nome_aluno"),
            P("ea.id_escalacao_aluno"),
            {{P("id_escalacao"), idEscalacao}, {P("id_sede"), m_sessao.AUXIdSedeAtiva}}};
}

} // namespace tervano::events
