/*
 * Keeps the instructor rows of the active location in the professor table: it builds the list and
 * report queries, loads one row into a DadosProfessor, checks a CPF or a class link, and inserts,
 * updates or deletes. Every statement filters on id_sede, taken from the session's AUXIdSedeAtiva,
 * so rows of other locations are never read or written. The writes check the field rules, then run
 * the statement and the log line in one db::Transaction, committing last. bindDados supplies the
 * columns that INSERT and UPDATE share. The CPF is bound only on insert.
 */
#include "registers/store/professorstore.h"

#include "core/funcoes.h"
#include "core/regrasendereco.h"
#include "core/session.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "core/tfuncoes.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/transaction.h"

#include <QSqlRecord>

namespace tervano::registers {

using db::Query;

namespace {

// Binds the columns common to INSERT and UPDATE. The CPF, registration date, key and location are
// bound by the callers, because the UPDATE has no cpf column. Every text is trimmed; rg is only
// trimmed, while the free-text fields also go through toStoredText.
void bindDados(Query& q, const DadosProfessor& d)
{
    q.bind(u":nome_professor"_s, toStoredText(d.nome.trimmed()));
    q.bind(u":id_cidade"_s, d.idCidade);
    q.bind(u":id_estado"_s, d.idEstado);
    q.bind(u":id_bairro"_s, d.idBairro);
    q.bind(u":endereco"_s, toStoredText(d.endereco.trimmed()));
    q.bind(u":complemento"_s, toStoredText(d.complemento.trimmed()));
    // A null or invalid date binds an empty QVariant, so the column is stored as NULL rather than
    // as an invalid date.
    q.bind(u":data_nascimento"_s, d.dataNascimento.isValid() ? QVariant(d.dataNascimento) : QVariant());
    q.bind(u":telefone1"_s, semMascaraVazia(d.telefone1));
    q.bind(u":celular"_s, semMascaraVazia(d.celular));
    q.bind(u":rg"_s, d.rg.trimmed());
    q.bind(u":email"_s, toStoredText(d.email.trimmed()));
    // Stored as the text SIM or NAO; carrega treats any value other than NAO as active.
    q.bind(u":ativo"_s, d.ativo ? u"SIM"_s : u"NAO"_s);
    q.bind(u":observacao"_s, toStoredText(d.observacao.trimmed()));
    q.bind(u":facebook"_s, toStoredText(d.facebook.trimmed()));
    q.bind(u":twitter"_s, toStoredText(d.twitter.trimmed()));
}

} // namespace

ProfessorStore::ProfessorStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"professor"_s, u"O professor"_s)
{
}

// By default this lists the location's rows ordered by nome_professor, with id_professor as the
// key column. Search mode appends a LIKE filter and drops the order.
db::Consulta ProfessorStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    db::Consulta c{u"SELECT professor.* FROM professor WHERE id_sede = :id_sede"_s,
                   u"nome_professor"_s,
                   u"id_professor"_s,
                   {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
    if (modo == db::ModoListagem::Pesquisa) {
        // A search lists in the order the rows were entered.
        c.sql += u" AND nome_professor LIKE :pesquisa"_s;
        c.ordem.clear();
        c.parametros.insert(u"pesquisa"_s, padraoPesquisa(pesquisa));
    }
    return c;
}

db::Consulta ProfessorStore::relatorio() const
{
    // These are inner joins, so an instructor with no matching cidade, estado or bairro row does
    // not appear in the report.
    return {u"SELECT prof.*, cid.nome_cidade, est.nome_estado, est.sigla_estado, bai.nome_bairro "
            "FROM professor prof "
            "JOIN cidade cid ON prof.id_cidade = cid.id_cidade "
            "JOIN estado est ON prof.id_estado = est.id_estado "
            "JOIN bairro bai ON prof.id_bairro = bai.id_bairro "
            "WHERE prof.id_sede = :id_sede"_s,
            u"prof.nome_professor"_s,
            u"prof.id_professor"_s,
            {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
}

std::optional<DadosProfessor> ProfessorStore::carrega(const QString& chave) const
{
    // An empty map means the key is not a row of the active location.
    const QVariantMap l = linhaDaSede(chave);
    if (l.isEmpty())
        return std::nullopt;
    // Reads a column as text. A missing or NULL column yields an empty string.
    auto t = [&l](const char* coluna) { return l.value(QString::fromLatin1(coluna)).toString(); };
    DadosProfessor d;
    d.nome = t("nome_professor");
    d.cpf = t("cpf");
    d.rg = t("rg");
    d.dataNascimento = l.value(u"data_nascimento"_s).toDate();
    d.telefone1 = t("telefone1");
    d.celular = t("celular");
    d.email = t("email");
    d.endereco = t("endereco");
    d.complemento = t("complemento");
    d.idEstado = t("id_estado");
    d.idCidade = t("id_cidade");
    d.idBairro = t("id_bairro");
    d.facebook = t("facebook");
    d.twitter = t("twitter");
    // Only the exact text NAO loads as inactive. An empty or missing value loads as active.
    d.ativo = t("ativo") != u"NAO";
    d.observacao = t("observacao");
    return d;
}

bool ProfessorStore::cpfCadastrado(const QString& cpf) const
{
    // Counts matches only within the active location, so the same CPF in another location returns
    // false.
    return Query::scalar(m_db, u"SELECT COUNT(*) FROM professor WHERE cpf = :cpf AND id_sede = :id_sede"_s,
                         {{u":cpf"_s, cpf}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}})
               .toInt() > 0;
}

const RegrasCampos<DadosProfessor>& ProfessorStore::regras()
{
    // This function-local static is built once, on the first call. The two DbEdtCPF rules run in
    // order, emptiness first and then validity. Both pass when cpfFixo is set, so an edit skips
    // them.
    static const RegrasCampos<DadosProfessor> r{
        {u"DbEdtCPF"_s, [](const DadosProfessor& d) { return d.cpfFixo || temDigito(d.cpf); },
         u"Preencha o CPF"_s},
        {u"DbEdtCPF"_s, [](const DadosProfessor& d) { return d.cpfFixo || cpfDigitadoValido(d.cpf); },
         u"CPF Inválido. Redigite"_s},
        {u"DbEdtNomeProfessor"_s, [](const DadosProfessor& d) { return preenchido(d.nome); },
         u"Preencha o nome do professor"_s},
        enderecoPreenchido<DadosProfessor>(),
        estadoPreenchido<DadosProfessor>(),
        cidadePreenchida<DadosProfessor>(),
        bairroPreenchido<DadosProfessor>(),
    };
    return r;
}

bool ProfessorStore::lideraTurma(const QString& chave) const
{
    // Counts only the turma rows of the active location that point to this key.
    return Query::scalar(
               m_db,
               u"SELECT COUNT(*) FROM turma WHERE id_professor = :id_professor AND id_sede = :id_sede"_s,
               {{u":id_professor"_s, chave}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}})
               .toInt() > 0;
}

QString ProfessorStore::insere(const DadosProfessor& dados)
{
    // A copy with cpfFixo forced to false, so a new record always goes through the CPF rules, even
    // if the caller passed true.
    DadosProfessor novo = dados;
    novo.cpfFixo = false;
    // A record that breaks a rule is refused here, before any transaction is opened.
    regras().confere(novo);
    db::Transaction t(m_db);
    Query q(m_db,
            u"INSERT INTO professor (nome_professor, id_cidade, id_estado, id_bairro, endereco, complemento, "
            "data_nascimento, telefone1, celular, rg, cpf, email, ativo, observacao, facebook, twitter, "
            "data_cadastro, id_sede) "
            "VALUES (:nome_professor, :id_cidade, :id_estado, :id_bairro, :endereco, :complemento, "
            ":data_nascimento, :telefone1, :celular, :rg, :cpf, :email, :ativo, :observacao, :facebook, "
            ":twitter, "
            ":data_cadastro, :id_sede)"_s);
    bindDados(q, dados);
    // Bound here because bindDados leaves the CPF out.
    q.bind(u":cpf"_s, dados.cpf);
    q.bind(u":data_cadastro"_s, QDate::currentDate());
    q.bind(u":id_sede"_s, m_sessao.AUXIdSedeAtiva);
    q.exec();
    // The generated key is used in the log line and returned to the caller.
    const QString chave = q.lastInsertId().toString();
    gravaLogDaSede(u"INCLUSÃO DO PROFESSOR "_s + chave + u" - "_s + dados.nome.trimmed());
    t.commit();
    return chave;
}

void ProfessorStore::altera(const QString& chave, const DadosProfessor& dados)
{
    db::Transaction t(m_db);
    // Confirms inside the transaction that the key belongs to the active location; a key from
    // another location throws before anything is written.
    confereSede(chave);
    // The CPF is fixed once the instructor is saved.
    DadosProfessor editado = dados;
    // With cpfFixo set, the CPF rules pass. The UPDATE below never touches cpf, so the stored
    // value stays as first saved.
    editado.cpfFixo = true;
    regras().confere(editado);
    Query q(
        m_db,
        u"UPDATE professor SET nome_professor = :nome_professor, id_cidade = :id_cidade, "
        "id_estado = :id_estado, id_bairro = :id_bairro, endereco = :endereco, complemento = :complemento, "
        "data_nascimento = :data_nascimento, telefone1 = :telefone1, celular = :celular, rg = :rg, "
        "email = :email, ativo = :ativo, observacao = :observacao, facebook = :facebook, twitter = :twitter "
        "WHERE id_professor = :id_professor AND id_sede = :id_sede"_s);
    bindDados(q, dados);
    q.bind(u":id_professor"_s, chave);
    q.bind(u":id_sede"_s, m_sessao.AUXIdSedeAtiva);
    q.exec();
    gravaLogDaSede(u"ALTERAÇÃO DO PROFESSOR "_s + chave + u" - "_s + dados.nome.trimmed());
    t.commit();
}

void ProfessorStore::exclui(const QString& chave, const QString& nome)
{
    db::Transaction t(m_db);
    confereSede(chave);
    Query::execute(m_db, u"DELETE FROM professor WHERE id_professor = :id_professor AND id_sede = :id_sede"_s,
                   {{u":id_professor"_s, chave}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // Unlike insert and update, which log the trimmed name, the delete log uses the name with
    // accents removed.
    gravaLogDaSede(u"EXCLUSÃO DO PROFESSOR "_s + chave + u" - "_s + FNCRemoveAcentos(nome));
    t.commit();
}

} // namespace tervano::registers
