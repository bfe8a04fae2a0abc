/*
 * Keeps the line-ups of the active location (escalacao) and their members (escalacao_aluno) on top
 * of StoreDaSede, which supplies linhaDaSede, confereSede and gravaLog. Each write runs inside a
 * transaction that also holds its log line, written before commit. Writes that name an existing
 * team first check it against the location with confereSede. The lookups feed the edit screen's
 * pickers, and the Consulta builders return SQL with named parameters for the caller to run, each
 * restricted to teams of the session's location.
 */
#include "events/store/escalacaostore.h"

#include "core/funcoes.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "db/query.h"
#include "db/transaction.h"

namespace tervano::events {

using db::Query;

EscalacaoStore::EscalacaoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"escalacao"_s, u"A escalação"_s)
{
}

db::Consulta EscalacaoStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    // The named parameters of a Consulta carry no leading colon, unlike those given to Query.
    db::Consulta c{
        u"SELECT esc.*, cat.nome_categoria FROM escalacao esc "
        "LEFT JOIN categoria cat ON cat.id_categoria = esc.id_categoria WHERE esc.id_sede = :id_sede"_s,
        u"esc.data_escalacao"_s,
        u"esc.id_escalacao"_s,
        {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
    // A search adds a LIKE on the title, built by padraoPesquisa, and orders by title instead of
    // date.
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += u" AND esc.descricao LIKE :pesquisa"_s;
        c.ordem = u"esc.descricao"_s;
        c.parametros.insert(u"pesquisa"_s, padraoPesquisa(pesquisa));
    } else if (modo == db::ModoListagem::SemResultado) {
        // The desk looked for a title: the whole list comes back in title order.
        c.ordem = u"esc.descricao"_s;
    }
    return c;
}

std::optional<DadosEscalacao> EscalacaoStore::carrega(const QString& idEscalacao) const
{
    // An empty map means linhaDaSede found no row for the key, and the caller gets nullopt rather
    // than a Recusa.
    const QVariantMap l = linhaDaSede(idEscalacao);
    if (l.isEmpty())
        return std::nullopt;
    return DadosEscalacao{l.value(u"descricao"_s).toString(), l.value(u"data_escalacao"_s).toDate(),
                          l.value(u"id_categoria"_s).toString()};
}

const RegrasCampos<DadosEscalacao>& EscalacaoStore::regras()
{
    // Built once on first use. Example: a record with an empty description, a valid date and
    // category "3" breaks only the first rule, whose message is "Preencha a descrição".
    static const RegrasCampos<DadosEscalacao> r{
        {u"DbEdtDescricao"_s, [](const DadosEscalacao& d) { return preenchido(d.descricao); },
         u"Preencha a descrição"_s},
        {u"DbEdtDataEscalacao"_s, [](const DadosEscalacao& d) { return d.data.isValid(); },
         u"Preencha a data da escalação"_s},
        {u"DblCbCategoria"_s, [](const DadosEscalacao& d) { return !d.idCategoria.isEmpty(); },
         u"Preencha a categoria"_s},
    };
    return r;
}

QString EscalacaoStore::insere(const DadosEscalacao& d)
{
    // The rules run before the transaction opens, so a refused record reaches no SQL.
    regras().confere(d);
    db::Transaction t(m_db);
    // The title is stored trimmed and passed through toStoredText, while the log line below gets
    // it trimmed only.
    const QString chave = QString::number(
        Query::insert(m_db,
                      u"INSERT INTO escalacao (id_sede, descricao, data_escalacao, id_categoria) "
                      "VALUES (:id_sede, :descricao, :data_escalacao, :id_categoria)"_s,
                      {{u":id_sede"_s, m_sessao.AUXIdSedeAtiva},
                       {u":descricao"_s, toStoredText(d.descricao.trimmed())},
                       {u":data_escalacao"_s, d.data},
                       {u":id_categoria"_s, d.idCategoria}}));
    gravaLog(u"INCLUSÃO DO ESCALAÇÃO "_s + chave + u" - "_s + d.descricao.trimmed());
    t.commit();
    return chave;
}

void EscalacaoStore::altera(const QString& idEscalacao, const DadosEscalacao& d)
{
    regras().confere(d);
    db::Transaction t(m_db);
    // The team is checked against the location inside the transaction, and the UPDATE repeats the
    // id_sede filter.
    confereSede(idEscalacao);
    Query::execute(m_db,
                   u"UPDATE escalacao SET descricao = :descricao, data_escalacao = :data_escalacao, "
                   "id_categoria = :id_categoria WHERE id_escalacao = :id AND id_sede = :id_sede"_s,
                   {{u":descricao"_s, toStoredText(d.descricao.trimmed())},
                    {u":data_escalacao"_s, d.data},
                    {u":id_categoria"_s, d.idCategoria},
                    {u":id"_s, idEscalacao},
                    {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    gravaLog(u"ALTERAÇÃO DA ESCALAÇÃO "_s + idEscalacao + u" - "_s + d.descricao.trimmed());
    t.commit();
}

void EscalacaoStore::exclui(const QString& idEscalacao)
{
    db::Transaction t(m_db);
    // The row is read before the deletes so the log can still name the team. When nothing is
    // found, the key goes to confereSede to be checked against the location.
    const QVariantMap linha = linhaDaSede(idEscalacao);
    if (linha.isEmpty())
        confereSede(idEscalacao);
    // Members first, so no member is left without its team.
    Query::execute(m_db, u"DELETE FROM escalacao_aluno WHERE id_escalacao = :id"_s,
                   {{u":id"_s, idEscalacao}});
    // Both deletes filter by team key alone and rely on the location check above.
    Query::execute(m_db, u"DELETE FROM escalacao WHERE id_escalacao = :id"_s, {{u":id"_s, idEscalacao}});
    gravaLog(u"EXCLUSÃO DA ESCALAÇÃO "_s + idEscalacao + u" - "_s +
             FNCRemoveAcentos(linha.value(u"descricao"_s).toString()));
    t.commit();
}

OpcoesLookup EscalacaoStore::categoriasComModalidade() const
{
    // The inner join leaves out any category whose modality row is missing.
    return opcoesDaConsulta(
        m_db, u"SELECT cat.id_categoria AS chave, CONCAT(cat.nome_categoria, ' - ', moda.nome_modalidade) "
              "AS texto FROM categoria cat JOIN modalidade moda ON moda.id_modalidade = cat.id_modalidade "
              "ORDER BY cat.nome_categoria, moda.nome_modalidade, cat.id_categoria"_s);
}

OpcoesLookup EscalacaoStore::categorias() const
{
    return opcoesDaConsulta(m_db, u"SELECT id_categoria AS chave, nome_categoria AS texto FROM categoria "
                                  "ORDER BY nome_categoria, id_categoria"_s);
}

OpcoesLookup EscalacaoStore::alunos(const QString& idCategoria, const QString& digitado, int limite) const
{
    // A student enrolled twice is still one entry.
    QString sql =
        u"SELECT al.id_aluno, al.nome_aluno FROM aluno al WHERE al.ativo = 'SIM' AND al.id_sede = :id_sede"_s;
    if (!idCategoria.isEmpty())
        sql += u" AND EXISTS (SELECT 1 FROM aluno_modalidade alm WHERE alm.id_aluno = al.id_aluno "
               "AND alm.id_categoria = :id_categoria)"_s;
    // The name filter is added only when digitado has more than spaces; padraoPesquisa then
    // receives the untrimmed text. With "  " every active student of the location is eligible, up
    // to limite.
    if (!digitado.trimmed().isEmpty())
        sql += u" AND al.nome_aluno LIKE :parte"_s;
    Query q(m_db, sql + u" ORDER BY al.nome_aluno, al.id_aluno LIMIT :limite"_s);
    // Each placeholder is bound under the same condition that added it to the SQL, so the text and
    // the bindings stay in step.
    q.bind({{u":id_sede"_s, m_sessao.AUXIdSedeAtiva}, {u":limite"_s, limite}});
    if (!idCategoria.isEmpty())
        q.bind(u":id_categoria"_s, idCategoria);
    if (!digitado.trimmed().isEmpty())
        q.bind(u":parte"_s, padraoPesquisa(digitado));
    q.exec();
    return opcoesDaConsulta(q);
}

db::Consulta EscalacaoStore::membros(const QString& idEscalacao) const
{
    // The student join is a LEFT JOIN limited to the team's location, so a member whose student
    // row is missing there is still listed, with a NULL name.
    return {
        u"SELECT ea.id_escalacao_aluno, ea.id_escalacao, ea.id_aluno, al.nome_aluno, ea.id_categoria, "
        "cat.nome_categoria FROM escalacao_aluno ea JOIN escalacao esc ON esc.id_escalacao = ea.id_escalacao "
        "LEFT JOIN aluno al ON al.id_aluno = ea.id_aluno AND al.id_sede = esc.id_sede "
        "LEFT JOIN categoria cat ON cat.id_categoria = ea.id_categoria "
        "WHERE ea.id_escalacao = :id_escalacao AND esc.id_sede = :id_sede"_s,
        u"al.nome_aluno"_s,
        u"ea.id_escalacao_aluno"_s,
        {{u"id_escalacao"_s, idEscalacao}, {u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
}

QString EscalacaoStore::nomeAluno(const QString& idAluno) const
{
    // Query::scalar gives an invalid QVariant when no row matches, which here means the student is
    // unknown or belongs to another location.
    const QVariant nome =
        Query::scalar(m_db, u"SELECT nome_aluno FROM aluno WHERE id_aluno = :a AND id_sede = :s"_s,
                      {{u":a"_s, idAluno}, {u":s"_s, m_sessao.AUXIdSedeAtiva}});
    if (!nome.isValid())
        throw Recusa(RecusaTipo::ForaDaSede, u"O aluno %1 não pertence à sede ativa"_s.arg(idAluno));
    return nome.toString();
}

void EscalacaoStore::incluiMembro(const QString& idEscalacao, const QString& idAluno,
                                  const QString& idCategoria)
{
    // The category is checked before the student, so when both are empty the message asks for the
    // category.
    if (idCategoria.isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha a categoria"_s);
    if (idAluno.isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha o aluno"_s);
    db::Transaction t(m_db);
    // The team and then the student are checked against the location, and the student's name is
    // kept for the log line.
    confereSede(idEscalacao);
    const QString nome = nomeAluno(idAluno);
    // Read with FOR UPDATE inside the transaction, so the duplicate check and the insert below run
    // under the same lock.
    if (Query::scalar(m_db,
                      u"SELECT 1 FROM escalacao_aluno WHERE id_escalacao = :e AND id_aluno = :a FOR UPDATE"_s,
                      {{u":e"_s, idEscalacao}, {u":a"_s, idAluno}})
            .isValid())
        throw Recusa(RecusaTipo::JaCadastrado, u"O aluno já se encontra inserido"_s);
    // The member's category is stored on its own row and is not compared with the team's category.
    Query::execute(
        m_db, u"INSERT INTO escalacao_aluno (id_escalacao, id_aluno, id_categoria) VALUES (:e, :a, :c)"_s,
        {{u":e"_s, idEscalacao}, {u":a"_s, idAluno}, {u":c"_s, idCategoria}});
    gravaLog(u"INSERÇÃO DETALHES ESCALAÇÃO "_s + idEscalacao + u" - ALUNO = "_s + nome);
    t.commit();
}

void EscalacaoStore::excluiMembro(const QString& idEscalacao, const QString& idAluno)
{
    db::Transaction t(m_db);
    // The DELETE is silent when the student is not a member, but the log line is still written,
    // and it carries the student's key rather than the team's.
    confereSede(idEscalacao);
    // A student of another location is never a member here: refused before the log names them.
    const QString nome = nomeAluno(idAluno);
    // The line is written before the member goes, in the same transaction.
    gravaLog(u"EXCLUSÃO DE DETALHES ESCALAÇÃO "_s + idAluno + u" - ALUNO = "_s + nome);
    Query::execute(m_db, u"DELETE FROM escalacao_aluno WHERE id_aluno = :a AND id_escalacao = :e"_s,
                   {{u":a"_s, idAluno}, {u":e"_s, idEscalacao}});
    t.commit();
}

db::Consulta EscalacaoStore::relatorio(const QString& idEscalacao) const
{
    // Inner joins drop members whose student or category row is missing, and a team without
    // members gives no rows; unlike in membros, the student join is not limited by location.
    return {u"SELECT esc.descricao, esc.data_escalacao, ea.id_escalacao_aluno, ea.id_aluno, al.nome_aluno, "
            u"al.rg, "
            "al.data_nascimento, cat.nome_categoria FROM escalacao esc "
            "JOIN escalacao_aluno ea ON ea.id_escalacao = esc.id_escalacao JOIN aluno al ON al.id_aluno = "
            "ea.id_aluno "
            "JOIN categoria cat ON cat.id_categoria = ea.id_categoria "
            "WHERE esc.id_escalacao = :id_escalacao AND esc.id_sede = :id_sede"_s,
            u"al.nome_aluno"_s,
            u"ea.id_escalacao_aluno"_s,
            {{u"id_escalacao"_s, idEscalacao}, {u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
}

} // namespace tervano::events
