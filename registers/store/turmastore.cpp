/*
 * Reads and writes the turma table, limiting every statement to the location held in the session's
 * AUXIdSedeAtiva. StoreDaSede supplies the shared pieces used here: linhaDaSede for the edited
 * row, confereSede for a key of another location, and gravaLogDaSede for the log line. DadosTurma
 * travels as typed. bindDados turns it into the stored form (trimmed text, "HH:mm" times, "S" or
 * NULL weekdays), and carrega turns a row back into DadosTurma. The writes check the instructor's
 * location and write the row and its log line in one transaction.
 */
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

// The string ends with a space after the location filter so a search clause can be appended
// directly. The inner join drops a class whose modality has no row. The left join keeps a class
// without an instructor, with a NULL instructor name.
const QString kCamposListagem =
    u"SELECT tur.id_sede, tur.id_turma, tur.nome_turma, tur.periodo, tur.hora_inicio, "
    "tur.hora_fim, tur.seg, tur.ter, tur.qua, tur.qui, tur.sex, tur.sab, "
    "prof.nome_professor, moda.nome_modalidade "
    "FROM turma tur "
    "JOIN modalidade moda ON tur.id_modalidade = moda.id_modalidade "
    "LEFT JOIN professor prof ON tur.id_professor = prof.id_professor "
    "WHERE tur.id_sede = :id_sede "_s;

// Search mode keeps this same order; only the filter changes.
const QString kOrdem = u"tur.nome_turma, moda.nome_modalidade, tur.hora_inicio"_s;

// A class is led by an instructor of its own location, or by none: another location's
// instructor is never offered here, and that location could not see that he leads a class.
void confereProfessor(db::Database& db, const Session& sessao, const QString& idProfessor)
{
    // An empty key means no instructor and is always accepted.
    if (idProfessor.isEmpty())
        return;
    // The scalar is invalid when no row matches, which happens when the key is unknown or belongs
    // to another location.
    if (!Query::scalar(db,
                       u"SELECT 1 FROM professor WHERE id_professor = :id_professor AND id_sede = :id_sede"_s,
                       {{u":id_professor"_s, idProfessor}, {u":id_sede"_s, sessao.AUXIdSedeAtiva}})
             .isValid())
        throw Recusa(RecusaTipo::ForaDaSede, u"O professor %1 não pertence à sede ativa"_s.arg(idProfessor));
}

void bindDados(Query& q, const DadosTurma& d)
{
    q.bind(u":id_modalidade"_s, d.idModalidade);
    // No instructor is stored as NULL, not as an empty key.
    q.bind(u":id_professor"_s, d.idProfessor.isEmpty() ? QVariant() : QVariant(d.idProfessor));
    q.bind(u":nome_turma"_s, toStoredText(d.nome.trimmed()));
    q.bind(u":periodo"_s, toStoredText(d.periodo.trimmed()));
    // An invalid QTime would format to an empty string, but regras refuses invalid times before
    // any write reaches this point.
    q.bind(u":hora_inicio"_s, d.inicio.toString(u"HH:mm"_s));
    q.bind(u":hora_fim"_s, d.fim.toString(u"HH:mm"_s));
    q.bind(u":observacao"_s, toStoredText(d.observacao.trimmed()));
    // The six weekday parameters follow colunasDias and the six flags of dias in the same order.
    // id_sede and id_turma are bound by each caller.
    for (int i = 0; i < 6; ++i)
        q.bind(u':' + TurmaStore::colunasDias().at(i), d.dias[i] ? QVariant(u"S"_s) : QVariant());
}

} // namespace

TurmaStore::TurmaStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"turma"_s, u"A turma"_s)
{
}

const QStringList& TurmaStore::colunasDias()
{
    static const QStringList dias{u"seg"_s, u"ter"_s, u"qua"_s, u"qui"_s, u"sex"_s, u"sab"_s};
    return dias;
}

db::Consulta TurmaStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    // The location key is always a parameter, so both list modes show only the active location's
    // classes.
    db::Consulta c{kCamposListagem, kOrdem, u"id_turma"_s, {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
    if (modo == db::ModoListagem::Pesquisa) {
        // The clause starts with AND because the base statement already has a WHERE. Like the
        // base, it ends in a space.
        c.sql += u"AND tur.nome_turma LIKE :pesquisa "_s;
        c.parametros.insert(u"pesquisa"_s, padraoPesquisa(pesquisa));
    }
    return c;
}

OpcoesLookup TurmaStore::modalidades() const
{
    Query q =
        Query::run(m_db, u"SELECT id_modalidade, nome_modalidade FROM modalidade ORDER BY nome_modalidade"_s);
    return opcoesDaConsulta(q);
}

OpcoesLookup TurmaStore::professores(const QString& atual) const
{
    Query q = Query::run(m_db,
                         u"SELECT id_professor, nome_professor FROM professor "
                         "WHERE id_sede = :id_sede AND (ativo = 'SIM' OR id_professor = :atual) "
                         "ORDER BY nome_professor"_s,
                         {{u":id_sede"_s, m_sessao.AUXIdSedeAtiva},
                          {u":atual"_s, atual.isEmpty() ? QVariant() : QVariant(atual)}});
    return opcoesDaConsulta(q);
}

std::optional<DadosTurma> TurmaStore::carrega(const QString& chave) const
{
    // An empty map means the key is unknown or belongs to another location; both give none.
    const QVariantMap l = linhaDaSede(chave);
    if (l.isEmpty())
        return std::nullopt;
    DadosTurma d;
    d.idModalidade = l.value(u"id_modalidade"_s).toString();
    d.idProfessor = l.value(u"id_professor"_s).toString();
    d.nome = l.value(u"nome_turma"_s).toString();
    d.periodo = l.value(u"periodo"_s).toString();
    d.inicio = l.value(u"hora_inicio"_s).toTime();
    d.fim = l.value(u"hora_fim"_s).toTime();
    d.observacao = l.value(u"observacao"_s).toString();
    for (int i = 0; i < 6; ++i)
        d.dias.at(i) = !l.value(colunasDias().at(i)).toString().isEmpty();
    return d;
}

const QStringList& TurmaStore::periodos()
{
    static const QStringList p{u"MANHA"_s, u"TARDE"_s, u"NOITE"_s};
    return p;
}

const RegrasCampos<DadosTurma>& TurmaStore::regras()
{
    // The period rule compares trimmed, upper-cased text, so " tarde " passes.
    static const RegrasCampos<DadosTurma> r{
        {u"DblCbModalidade"_s, [](const DadosTurma& d) { return !d.idModalidade.isEmpty(); },
         u"Preencha a modalidade"_s},
        {u"DbEdtNomeTurma"_s, [](const DadosTurma& d) { return preenchido(d.nome); },
         u"Preencha o nome da turma"_s},
        {u"DbCbPeriodo"_s,
         [](const DadosTurma& d) { return periodos().contains(d.periodo.trimmed().toUpper()); },
         u"Preencha com MANHA ou TARDE ou NOITE"_s},
        {u"DbEdtHoraInicio"_s, [](const DadosTurma& d) { return d.inicio.isValid(); },
         u"Preencha o horário inicial"_s},
        {u"DbEdtHoraFim"_s, [](const DadosTurma& d) { return d.fim.isValid(); },
         u"Preencha o horário final"_s},
    };
    return r;
}

bool TurmaStore::existe(const QString& nome, const QString& idModalidade) const
{
    // The name is trimmed and passed through toStoredText, exactly as bindDados writes it. A typed
    // "  Judo A " is therefore compared with what saving it would store.
    return Query::scalar(m_db,
                         u"SELECT COUNT(*) FROM turma WHERE nome_turma = :nome_turma AND id_modalidade = "
                         u":id_modalidade "
                         "AND id_sede = :id_sede"_s,
                         {{u":nome_turma"_s, toStoredText(nome.trimmed())},
                          {u":id_modalidade"_s, idModalidade},
                          {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}})
               .toInt() > 0;
}

QString TurmaStore::insere(const DadosTurma& dados)
{
    // The rules run before the transaction opens. The instructor check runs inside it, just before
    // the insert.
    regras().confere(dados);
    db::Transaction t(m_db);
    confereProfessor(m_db, m_sessao, dados.idProfessor);
    Query q(
        m_db,
        u"INSERT INTO turma (id_sede, id_modalidade, id_professor, nome_turma, periodo, hora_inicio, "
        u"hora_fim, "
        "observacao, seg, ter, qua, qui, sex, sab) "
        "VALUES (:id_sede, :id_modalidade, :id_professor, :nome_turma, :periodo, :hora_inicio, :hora_fim, "
        ":observacao, :seg, :ter, :qua, :qui, :sex, :sab)"_s);
    bindDados(q, dados);
    // The location always comes from the session, never from DadosTurma.
    q.bind(u":id_sede"_s, m_sessao.AUXIdSedeAtiva);
    q.exec();
    // The key is taken as text from the insert and is used both in the log line and as the return
    // value.
    const QString chave = q.lastInsertId().toString();
    gravaLogDaSede(u"INCLUSÃO DA TURMA "_s + chave + u" - "_s + dados.nome.trimmed());
    t.commit();
    return chave;
}

void TurmaStore::altera(const QString& chave, const DadosTurma& dados)
{
    // Here the transaction opens first and confereSede runs before the rules. A key of another
    // location is therefore refused even when the record would also break a rule.
    db::Transaction t(m_db);
    confereSede(chave);
    regras().confere(dados);
    confereProfessor(m_db, m_sessao, dados.idProfessor);
    Query q(
        m_db,
        u"UPDATE turma SET id_modalidade = :id_modalidade, id_professor = :id_professor, "
        "nome_turma = :nome_turma, periodo = :periodo, hora_inicio = :hora_inicio, hora_fim = :hora_fim, "
        "observacao = :observacao, seg = :seg, ter = :ter, qua = :qua, qui = :qui, sex = :sex, sab = :sab "
        "WHERE id_turma = :id_turma AND id_sede = :id_sede"_s);
    bindDados(q, dados);
    // The WHERE also names the active location, a second limit beside confereSede.
    q.bind(u":id_turma"_s, chave);
    q.bind(u":id_sede"_s, m_sessao.AUXIdSedeAtiva);
    q.exec();
    gravaLogDaSede(u"ALTERAÇÃO DA TURMA "_s + chave + u" - "_s + dados.nome.trimmed());
    t.commit();
}

void TurmaStore::exclui(const QString& chave, const QString& nome)
{
    db::Transaction t(m_db);
    confereSede(chave);
    Query::execute(m_db, u"DELETE FROM turma WHERE id_turma = :id_turma AND id_sede = :id_sede"_s,
                   {{u":id_turma"_s, chave}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // The log line uses the given name passed through FNCRemoveAcentos, not the row's stored name.
    // exclui checks no field rules.
    gravaLogDaSede(u"EXCLUSÃO DA TURMA "_s + chave + u" - "_s + FNCRemoveAcentos(nome));
    t.commit();
}

} // namespace tervano::registers
