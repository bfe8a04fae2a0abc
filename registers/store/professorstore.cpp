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

void bindDados(Query& q, const DadosProfessor& d)
{
    q.bind(P(":nome_professor"), toStoredText(d.nome.trimmed()));
    q.bind(P(":id_cidade"), d.idCidade);
    q.bind(P(":id_estado"), d.idEstado);
    q.bind(P(":id_bairro"), d.idBairro);
    q.bind(P(":endereco"), toStoredText(d.endereco.trimmed()));
    q.bind(P(":complemento"), toStoredText(d.complemento.trimmed()));
    q.bind(P(":data_nascimento"), d.dataNascimento.isValid() ? QVariant(d.dataNascimento) : QVariant());
    q.bind(P(":telefone1"), semMascaraVazia(d.telefone1));
    q.bind(P(":celular"), semMascaraVazia(d.celular));
    q.bind(P(":rg"), d.rg.trimmed());
    q.bind(P(":email"), toStoredText(d.email.trimmed()));
    q.bind(P(":ativo"), d.ativo ? P("SIM") : P("NAO"));
    q.bind(P(":observacao"), toStoredText(d.observacao.trimmed()));
    q.bind(P(":facebook"), toStoredText(d.facebook.trimmed()));
    q.bind(P(":twitter"), toStoredText(d.twitter.trimmed()));
}

} // namespace

ProfessorStore::ProfessorStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, P("professor"), P("O professor"))
{
}

db::Consulta ProfessorStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    db::Consulta c{P("SELECT professor.* FROM professor WHERE id_sede = :id_sede"), P("nome_professor"), P("id_professor"),
                   {{P("id_sede"), m_sessao.AUXIdSedeAtiva}}};
    if (modo == db::ModoListagem::Pesquisa) {
        // A search lists in the order the rows were entered.
        c.sql += P(" AND nome_professor LIKE :pesquisa");
        c.ordem.clear();
        c.parametros.insert(P("pesquisa"), padraoPesquisa(pesquisa));
    }
    return c;
}

db::Consulta ProfessorStore::relatorio() const
{
    return {P("SELECT prof.*, cid.nome_cidade, est.nome_estado, est.sigla_estado, bai.nome_bairro "
              "FROM professor prof "
              "JOIN cidade cid ON prof.id_cidade = cid.id_cidade "
              "JOIN estado est ON prof.id_estado = est.id_estado "
              "JOIN bairro bai ON prof.id_bairro = bai.id_bairro "
              "WHERE prof.id_sede = :id_sede"),
            P("prof.nome_professor"), P("prof.id_professor"), {{P("id_sede"), m_sessao.AUXIdSedeAtiva}}};
}

std::optional<DadosProfessor> ProfessorStore::carrega(const QString& chave) const
{
    const QVariantMap l = linhaDaSede(chave);
    if (l.isEmpty())
        return std::nullopt;
    auto t = [&l](const char* coluna) { return l.value(QString::fromLatin1(coluna)).toString(); };
    DadosProfessor d;
    d.nome = t("nome_professor");
    d.cpf = t("cpf");
    d.rg = t("rg");
    d.dataNascimento = l.value(P("data_nascimento")).toDate();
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
    d.ativo = t("ativo") != u"NAO";
    d.observacao = t("observacao");
    return d;
}

bool ProfessorStore::cpfCadastrado(const QString& cpf) const
{
    return Query::scalar(m_db, P("SELECT COUNT(*) FROM professor WHERE cpf = :cpf AND id_sede = :id_sede"),
                         {{P(":cpf"), cpf}, {P(":id_sede"), m_sessao.AUXIdSedeAtiva}})
               .toInt()
           > 0;
}

const RegrasCampos<DadosProfessor>& ProfessorStore::regras()
{
    static const RegrasCampos<DadosProfessor> r{
        {P("DbEdtCPF"), [](const DadosProfessor& d) { return d.cpfFixo || temDigito(d.cpf); }, P("Preencha o CPF")},
        {P("DbEdtCPF"), [](const DadosProfessor& d) { return d.cpfFixo || cpfDigitadoValido(d.cpf); },
         P("CPF Inválido. Redigite")},
        {P("DbEdtNomeProfessor"), [](const DadosProfessor& d) { return preenchido(d.nome); },
         P("Preencha o nome do professor")},
        enderecoPreenchido<DadosProfessor>(),
        estadoPreenchido<DadosProfessor>(),
        cidadePreenchida<DadosProfessor>(),
        bairroPreenchido<DadosProfessor>(),
    };
    return r;
}

bool ProfessorStore::lideraTurma(const QString& chave) const
{
    return Query::scalar(m_db, P("SELECT COUNT(*) FROM turma WHERE id_professor = :id_professor AND id_sede = :id_sede"),
                         {{P(":id_professor"), chave}, {P(":id_sede"), m_sessao.AUXIdSedeAtiva}})
               .toInt()
           > 0;
}

QString ProfessorStore::insere(const DadosProfessor& dados)
{
    DadosProfessor novo = dados;
    novo.cpfFixo = false;
    regras().confere(novo);
    db::Transaction t(m_db);
    Query q(m_db, P("INSERT INTO professor (nome_professor, id_cidade, id_estado, id_bairro, endereco, complemento, "
                    "data_nascimento, telefone1, celular, rg, cpf, email, ativo, observacao, facebook, twitter, "
                    "data_cadastro, id_sede) "
                    "VALUES (:nome_professor, :id_cidade, :id_estado, :id_bairro, :endereco, :complemento, "
                    ":data_nascimento, :telefone1, :celular, :rg, :cpf, :email, :ativo, :observacao, :facebook, :twitter, "
                    ":data_cadastro, :id_sede)"));
    bindDados(q, dados);
    q.bind(P(":cpf"), dados.cpf);
    q.bind(P(":data_cadastro"), QDate::currentDate());
    q.bind(P(":id_sede"), m_sessao.AUXIdSedeAtiva);
    q.exec();
    const QString chave = q.lastInsertId().toString();
    gravaLogDaSede(P("INCLUSÃO DO PROFESSOR ") + chave + P(" - ") + dados.nome.trimmed());
    t.commit();
    return chave;
}

void ProfessorStore::altera(const QString& chave, const DadosProfessor& dados)
{
    db::Transaction t(m_db);
    confereSede(chave);
    // The CPF is fixed once the instructor is saved.
    DadosProfessor editado = dados;
    editado.cpfFixo = true;
    regras().confere(editado);
    Query q(m_db, P("UPDATE professor SET nome_professor = :nome_professor, id_cidade = :id_cidade, "
                    "id_estado = :id_estado, id_bairro = :id_bairro, endereco = :endereco, complemento = :complemento, "
                    "data_nascimento = :data_nascimento, telefone1 = :telefone1, celular = :celular, rg = :rg, "
                    "email = :email, ativo = :ativo, observacao = :observacao, facebook = :facebook, twitter = :twitter "
                    "WHERE id_professor = :id_professor AND id_sede = :id_sede"));
    bindDados(q, dados);
    q.bind(P(":id_professor"), chave);
    q.bind(P(":id_sede"), m_sessao.AUXIdSedeAtiva);
    q.exec();
    gravaLogDaSede(P("ALTERAÇÃO DO PROFESSOR ") + chave + P(" - ") + dados.nome.trimmed());
    t.commit();
}

void ProfessorStore::exclui(const QString& chave, const QString& nome)
{
    db::Transaction t(m_db);
    confereSede(chave);
    Query::execute(m_db, P("DELETE FROM professor WHERE id_professor = :id_professor AND id_sede = :id_sede"),
                   {{P(":id_professor"), chave}, {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
    gravaLogDaSede(P("EXCLUSÃO DO PROFESSOR ") + chave + P(" - ") + FNCRemoveAcentos(nome));
    t.commit();
}

} // namespace tervano::registers
