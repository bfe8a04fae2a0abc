#include "registers/store/turmastore.h"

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

namespace tervano::registers {

using db::Query;

namespace {

const QString kCamposListagem = P("SELECT tur.id_sede, tur.id_turma, tur.nome_turma, tur.periodo, tur.hora_inicio, "
                                  "tur.hora_fim, tur.seg, tur.ter, tur.qua, tur.qui, tur.sex, tur.sab, "
                                  "prof.nome_professor, moda.nome_modalidade "
                                  "FROM turma tur "
                                  "JOIN modalidade moda ON tur.id_modalidade = moda.id_modalidade "
                                  "LEFT JOIN professor prof ON tur.id_professor = prof.id_professor "
                                  "WHERE tur.id_sede = :id_sede ");

const QString kOrdem = P("tur.nome_turma, moda.nome_modalidade, tur.hora_inicio");

// A class is led by an instructor of its own location, or by none: another location's
// instructor is never offered here, and that location could not see that he leads a class.
void confereProfessor(db::Database& db, const Session& sessao, const QString& idProfessor)
{
    if (idProfessor.isEmpty())
        return;
    if (!Query::scalar(db, P("SELECT 1 FROM professor WHERE id_professor = :id_professor AND id_sede = :id_sede"),
                       {{P(":id_professor"), idProfessor}, {P(":id_sede"), sessao.AUXIdSedeAtiva}})
             .isValid())
        throw Recusa(RecusaTipo::ForaDaSede, P("O professor %1 não pertence à sede ativa").arg(idProfessor));
}

void bindDados(Query& q, const DadosTurma& d)
{
    q.bind(P(":id_modalidade"), d.idModalidade);
    q.bind(P(":id_professor"), d.idProfessor.isEmpty() ? QVariant() : QVariant(d.idProfessor));
    q.bind(P(":nome_turma"), toStoredText(d.nome.trimmed()));
    q.bind(P(":periodo"), toStoredText(d.periodo.trimmed()));
    q.bind(P(":hora_inicio"), d.inicio.toString(P("HH:mm")));
    q.bind(P(":hora_fim"), d.fim.toString(P("HH:mm")));
    q.bind(P(":observacao"), toStoredText(d.observacao.trimmed()));
    for (int i = 0; i < 6; ++i)
        q.bind(u':' + TurmaStore::colunasDias().at(i), d.dias[i] ? QVariant(P("S")) : QVariant());
}

} // namespace

TurmaStore::TurmaStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, P("turma"), P("A turma"))
{
}

const QStringList& TurmaStore::colunasDias()
{
    static const QStringList dias{P("seg"), P("ter"), P("qua"), P("qui"), P("sex"), P("sab")};
    return dias;
}

db::Consulta TurmaStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    db::Consulta c{kCamposListagem, kOrdem, P("id_turma"), {{P("id_sede"), m_sessao.AUXIdSedeAtiva}}};
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += P("AND tur.nome_turma LIKE :pesquisa ");
        c.parametros.insert(P("pesquisa"), padraoPesquisa(pesquisa));
    }
    return c;
}

OpcoesLookup TurmaStore::modalidades() const
{
    Query q = Query::run(m_db, P("SELECT id_modalidade, nome_modalidade FROM modalidade ORDER BY nome_modalidade"));
    return opcoesDaConsulta(q);
}

OpcoesLookup TurmaStore::professores(const QString& atual) const
{
    Query q = Query::run(m_db,
                         P("SELECT id_professor, nome_professor FROM professor "
                           "WHERE id_sede = :id_sede AND (ativo = 'SIM' OR id_professor = :atual) "
                           "ORDER BY nome_professor"),
                         {{P(":id_sede"), m_sessao.AUXIdSedeAtiva}, {P(":atual"), atual.isEmpty() ? QVariant() : QVariant(atual)}});
    return opcoesDaConsulta(q);
}

std::optional<DadosTurma> TurmaStore::carrega(const QString& chave) const
{
    const QVariantMap l = linhaDaSede(chave);
    if (l.isEmpty())
        return std::nullopt;
    DadosTurma d;
    d.idModalidade = l.value(P("id_modalidade")).toString();
    d.idProfessor = l.value(P("id_professor")).toString();
    d.nome = l.value(P("nome_turma")).toString();
    d.periodo = l.value(P("periodo")).toString();
    d.inicio = l.value(P("hora_inicio")).toTime();
    d.fim = l.value(P("hora_fim")).toTime();
    d.observacao = l.value(P("observacao")).toString();
    for (int i = 0; i < 6; ++i)
        d.dias.at(i) = !l.value(colunasDias().at(i)).toString().isEmpty();
    return d;
}

const QStringList& TurmaStore::periodos()
{
    static const QStringList p{P("MANHA"), P("TARDE"), P("NOITE")};
    return p;
}

const RegrasCampos<DadosTurma>& TurmaStore::regras()
{
    static const RegrasCampos<DadosTurma> r{
        {P("DblCbModalidade"), [](const DadosTurma& d) { return !d.idModalidade.isEmpty(); }, P("Preencha a modalidade")},
        {P("DbEdtNomeTurma"), [](const DadosTurma& d) { return preenchido(d.nome); }, P("Preencha o nome da turma")},
        {P("DbCbPeriodo"), [](const DadosTurma& d) { return periodos().contains(d.periodo.trimmed().toUpper()); },
         P("Preencha com MANHA ou TARDE ou NOITE")},
        {P("DbEdtHoraInicio"), [](const DadosTurma& d) { return d.inicio.isValid(); }, P("Preencha o horário inicial")},
        {P("DbEdtHoraFim"), [](const DadosTurma& d) { return d.fim.isValid(); }, P("Preencha o horário final")},
    };
    return r;
}

bool TurmaStore::existe(const QString& nome, const QString& idModalidade) const
{
    return Query::scalar(m_db,
                         P("SELECT COUNT(*) FROM turma WHERE nome_turma = :nome_turma AND id_modalidade = :id_modalidade "
                           "AND id_sede = :id_sede"),
                         {{P(":nome_turma"), toStoredText(nome.trimmed())},
                          {P(":id_modalidade"), idModalidade},
                          {P(":id_sede"), m_sessao.AUXIdSedeAtiva}})
               .toInt()
           > 0;
}

QString TurmaStore::insere(const DadosTurma& dados)
{
    regras().confere(dados);
    db::Transaction t(m_db);
    confereProfessor(m_db, m_sessao, dados.idProfessor);
    Query q(m_db, P("INSERT INTO turma (id_sede, id_modalidade, id_professor, nome_turma, periodo, hora_inicio, hora_fim, "
                    "observacao, seg, ter, qua, qui, sex, sab) "
                    "VALUES (:id_sede, :id_modalidade, :id_professor, :nome_turma, :periodo, :hora_inicio, :hora_fim, "
                    ":observacao, :seg, :ter, :qua, :qui, :sex, :sab)"));
    bindDados(q, dados);
    q.bind(P(":id_sede"), m_sessao.AUXIdSedeAtiva);
    q.exec();
    const QString chave = q.lastInsertId().toString();
    gravaLogDaSede(P("INCLUSÃO DA TURMA ") + chave + P(" - ") + dados.nome.trimmed());
    t.commit();
    return chave;
}

void TurmaStore::altera(const QString& chave, const DadosTurma& dados)
{
    db::Transaction t(m_db);
    confereSede(chave);
    regras().confere(dados);
    confereProfessor(m_db, m_sessao, dados.idProfessor);
    Query q(m_db, P("UPDATE turma SET id_modalidade = :id_modalidade, id_professor = :id_professor, "
                    "nome_turma = :nome_turma, periodo = :periodo, hora_inicio = :hora_inicio, hora_fim = :hora_fim, "
                    "observacao = :observacao, seg = :seg, ter = :ter, qua = :qua, qui = :qui, sex = :sex, sab = :sab "
                    "WHERE id_turma = :id_turma AND id_sede = :id_sede"));
    bindDados(q, dados);
    q.bind(P(":id_turma"), chave);
    q.bind(P(":id_sede"), m_sessao.AUXIdSedeAtiva);
    q.exec();
    gravaLogDaSede(P("ALTERAÇÃO DA TURMA ") + chave + P(" - ") + dados.nome.trimmed());
    t.commit();
}

void TurmaStore::exclui(const QString& chave, const QString& nome)
{
    db::Transaction t(m_db);
    confereSede(chave);
    Query::execute(m_db, P("DELETE FROM turma WHERE id_turma = :id_turma AND id_sede = :id_sede"),
                   {{P(":id_turma"), chave}, {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
    gravaLogDaSede(P("EXCLUSÃO DA TURMA ") + chave + P(" - ") + FNCRemoveAcentos(nome));
    t.commit();
}

} // namespace tervano::registers
