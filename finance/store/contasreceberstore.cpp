#include "finance/store/contasreceberstore.h"

#include "core/codigobarrasparcela.h"
#include "core/funcoes.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/texto.h"
#include "db/pontosdefalha.h"
#include "db/query.h"
#include "db/transaction.h"
#include "finance/store/arquivonovoscarnes.h"

#include <algorithm>
#include <QHash>
#include <QSqlQuery>

namespace tervano::finance {

using db::Query;

namespace {

constexpr int kMaximoParcelas = 99;
// 8 placeholders a row stay well under the server's 65,535 a statement.
constexpr int kLinhasPorInsert = 4000;
// Students whose booklets share one set of statements in a run.
constexpr int kAlunosPorBloco = 200;

const char* const kInsereParcelas =
    "INSERT INTO contas_receber (id_aluno, id_usuario, id_sede, data_emissao, "
    "data_vencimento, valor, status, codigo_barras) VALUES ";

// The installments of a plan, as a plan change or a new booklet sees them: a one-off charge
// (a graduation fee, `insereAvulsa`, which its promotion row points to) is owed whatever the
// plan, so they leave it open, and its promotion can still find it.
const char* const kDoPlano = " AND NOT EXISTS (SELECT 1 FROM promocao avulsa WHERE avulsa.id_contas_receber "
                             "= contas_receber.id_contas_receber)";

// "?,?,?" for a list of `n` values.
QString marcadores(int n)
{
    QString m;
    m.reserve(2 * n);
    for (int i = 0; i < n; ++i)
        m += i ? u",?"_s : u"?"_s;
    return m;
}

} // namespace

ContasReceberStore::ContasReceberStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"contas_receber"_s, u"A parcela"_s)
{
}

QDate ContasReceberStore::proximoVencimento(const QDate& data)
{
    // Qt clamps to the shorter month's end, and stepping from the clamped date keeps it
    // there (31/01 -> 28/02 -> 28/03), as the booklets have always been dated.
    return data.addMonths(1);
}

void ContasReceberStore::confereParcelas(const QDate& primeiroVencimento, int quantidade)
{
    if (quantidade < 1)
        throw Recusa(RecusaTipo::CampoInvalido, u"A quantidade de parcelas tem que ser maior do que zero"_s);
    if (quantidade > kMaximoParcelas)
        throw Recusa(RecusaTipo::CampoInvalido, u"A quantidade de parcelas tem que ser no máximo 99"_s);
    if (!primeiroVencimento.isValid())
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha a data de vencimento"_s);
}

// The steps of a plan change and of a new booklet that tests break or hold: "cancelou 42".
void ContasReceberStore::etapa(const QString& nome, const QString& idAluno) const
{
    db::pontosdefalha::marca(m_db, nome + u' ' + idAluno);
}

void ContasReceberStore::PROInsereContasReceber(const QString& idAluno, const QString& idCombo,
                                                const QDate& primeiroVencimento, int quantidade)
{
    confereParcelas(primeiroVencimento, quantidade);
    db::Transaction t(m_db);
    insereSeries({{idAluno, idCombo, {}}}, primeiroVencimento, quantidade);
    t.commit();
}

void ContasReceberStore::insereSeries(const QList<AlunoNovoCarne>& alunos, const QDate& primeiroVencimento,
                                      int quantidade)
{
    QStringList chavesAlunos, chavesCombos;
    for (const AlunoNovoCarne& a : alunos) {
        if (!chavesAlunos.contains(a.idAluno))
            chavesAlunos << a.idAluno;
        if (!chavesCombos.contains(a.idCombo))
            chavesCombos << a.idCombo;
    }
    const auto doLocal = [this](const QString& sql, const QStringList& chaves) {
        Query q(m_db, sql + marcadores(int(chaves.size())) + u')');
        q.bindPosicao(0, m_sessao.AUXIdSedeAtiva);
        for (int i = 0; i < chaves.size(); ++i)
            q.bindPosicao(i + 1, chaves.at(i));
        q.exec();
        return q;
    };
    QStringList alunosDaSede;
    Query qa = doLocal(u"SELECT id_aluno FROM aluno WHERE id_sede = ? AND id_aluno IN ("_s, chavesAlunos);
    while (qa.next())
        alunosDaSede << qa.value(0).toString();
    for (const QString& a : chavesAlunos)
        if (!alunosDaSede.contains(a))
            throw Recusa(RecusaTipo::ForaDaSede, u"O aluno %1 não pertence à sede ativa"_s.arg(a));
    // The total of each plan as it is now: later price changes never reach these rows.
    QHash<QString, QString> totais;
    Query qc = doLocal(
        u"SELECT c.id_combo, (SELECT SUM(d.valor) FROM combo_detalhe d WHERE d.id_combo = c.id_combo) "
        "FROM combo c WHERE c.id_sede = ? AND c.id_combo IN ("_s,
        chavesCombos);
    while (qc.next())
        totais.insert(qc.value(0).toString(), Money::fromVariant(qc.value(1)).toSqlText());
    for (const QString& c : chavesCombos)
        if (!totais.contains(c))
            throw Recusa(RecusaTipo::ForaDaSede, u"O combo %1 não pertence à sede ativa"_s.arg(c));

    QList<QDate> vencimentos{primeiroVencimento};
    while (vencimentos.size() < quantidade)
        vencimentos << proximoVencimento(vencimentos.last());

    // One INSERT for the whole series (for a run, for many); positional placeholders, because
    // checking each name against a long statement would cost more than the insert.
    const QVariant usuario = m_sessao.AUXIdUsuarioLogado, sede = m_sessao.AUXIdSedeAtiva,
                   hoje = QDate::currentDate(), aberta = u"A"_s;
    const qsizetype linhas = alunos.size() * quantidade;
    for (qsizetype inicio = 0; inicio < linhas; inicio += kLinhasPorInsert) {
        const int n = int(std::min<qsizetype>(kLinhasPorInsert, linhas - inicio));
        QString sql = P(kInsereParcelas);
        sql.reserve(sql.size() + n * 18);
        for (int i = 0; i < n; ++i)
            sql += i ? u",(?,?,?,?,?,?,?,?)"_s : u"(?,?,?,?,?,?,?,?)"_s;
        Query q(m_db, sql);
        int pos = 0;
        for (qsizetype linha = inicio; linha < inicio + n; ++linha) {
            const AlunoNovoCarne& a = alunos.at(linha / quantidade);
            const QDate& vencimento = vencimentos.at(linha % quantidade);
            q.bindPosicao(pos++, a.idAluno);
            q.bindPosicao(pos++, usuario);
            q.bindPosicao(pos++, sede);
            q.bindPosicao(pos++, hoje);
            q.bindPosicao(pos++, vencimento);
            q.bindPosicao(pos++, totais.value(a.idCombo));
            q.bindPosicao(pos++, aberta);
            q.bindPosicao(pos++,
                          codigoBarrasParcela(vencimento, a.idCombo.toLongLong(), a.idAluno.toLongLong()));
        }
        q.exec();
    }
}

qint64 ContasReceberStore::insereAvulsa(const QString& idAluno, Money valor, const QDate& vencimento)
{
    if (valor.cents() <= 0)
        throw Recusa(RecusaTipo::CampoInvalido, u"O valor da parcela tem que ser maior do que zero"_s);
    if (!vencimento.isValid())
        throw Recusa(RecusaTipo::CampoInvalido, u"Data de vencimento inválida"_s);
    const QVariant doAluno =
        Query::scalar(m_db, u"SELECT 1 FROM aluno WHERE id_aluno = :id_aluno AND id_sede = :id_sede"_s,
                      {{u":id_aluno"_s, idAluno}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    if (!doAluno.isValid())
        throw Recusa(RecusaTipo::ForaDaSede, u"O aluno %1 não pertence à sede ativa"_s.arg(idAluno));
    return Query::insert(m_db,
                         P(kInsereParcelas) +
                             u"(:id_aluno, :id_usuario, :id_sede, CURRENT_DATE, :vencimento, "
                             ":valor, 'A', :codigo)"_s,
                         {{u":id_aluno"_s, idAluno},
                          {u":id_usuario"_s, m_sessao.AUXIdUsuarioLogado},
                          {u":id_sede"_s, m_sessao.AUXIdSedeAtiva},
                          {u":vencimento"_s, vencimento},
                          {u":valor"_s, valor.toSqlText()},
                          {u":codigo"_s, codigoBarrasParcela(vencimento, 0, idAluno.toLongLong())}});
}

void ContasReceberStore::aplicaSituacaoAluno(const QString& idAluno, bool ativo)
{
    db::Transaction t(m_db);
    if (ativo)
        // Suspended installments already due stay suspended: reactivating is no pardon.
        Query::execute(
            m_db,
            u"UPDATE contas_receber SET status = 'A' WHERE id_aluno = :id_aluno AND id_sede = :id_sede "
            "AND status = 'I' AND data_vencimento >= :hoje"_s,
            {{u":id_aluno"_s, idAluno},
             {u":id_sede"_s, m_sessao.AUXIdSedeAtiva},
             {u":hoje"_s, QDate::currentDate()}});
    else
        Query::execute(
            m_db,
            u"UPDATE contas_receber SET status = 'I' WHERE id_aluno = :id_aluno AND id_sede = :id_sede "
            "AND status = 'A'"_s,
            {{u":id_aluno"_s, idAluno}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    t.commit();
}

std::optional<ContasReceberStore::ComboDoAluno> ContasReceberStore::comboDoAluno(const QString& idAluno) const
{
    Query q = Query::run(
        m_db,
        u"SELECT al.nome_aluno, al.id_combo, co.nome_combo, al.data_cadastro, al.data_nascimento, "
        "al.img_foto, (SELECT SUM(d.valor) FROM combo_detalhe d WHERE d.id_combo = al.id_combo) AS total "
        "FROM aluno al LEFT JOIN combo co ON co.id_combo = al.id_combo "
        "WHERE al.id_aluno = :id_aluno AND al.id_sede = :id_sede"_s,
        {{u":id_aluno"_s, idAluno}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    if (!q.next())
        return std::nullopt;
    ComboDoAluno c;
    c.nomeAluno = q.value(0).toString();
    c.idCombo = q.value(1).isNull() ? QString() : q.value(1).toString();
    c.nomeCombo = q.value(2).toString();
    c.dataCadastro = q.value(3).toDate();
    c.dataNascimento = q.value(4).toDate();
    c.foto = q.value(5).toByteArray();
    if (c.nomeCombo != nomeComboLivre())
        c.totalCombo = Money::fromVariant(q.value(6));
    return c;
}

void ContasReceberStore::alteraCombo(const QString& idAluno, const QString& idComboNovo,
                                     const QDate& primeiroVencimento, int quantidade)
{
    if (idComboNovo.isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha o combo"_s);
    if (!primeiroVencimento.isValid())
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha a data de vencimento"_s);
    db::Transaction t(m_db);
    const std::optional<ComboDoAluno> atual = comboDoAluno(idAluno);
    if (!atual)
        throw Recusa(RecusaTipo::ForaDaSede, u"O aluno %1 não pertence à sede ativa"_s.arg(idAluno));
    const QVariant nomeNovo = Query::scalar(
        m_db, u"SELECT nome_combo FROM combo WHERE id_combo = :id_combo AND id_sede = :id_sede"_s,
        {{u":id_combo"_s, idComboNovo}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    if (!nomeNovo.isValid())
        throw Recusa(RecusaTipo::ForaDaSede, u"O combo %1 não pertence à sede ativa"_s.arg(idComboNovo));

    const QString inicioLog = u"ALTEROU COMBO DO CLIENTE "_s + idAluno + u" - "_s +
                              FNCRemoveAcentos(atual->nomeAluno) + u" - DE "_s +
                              FNCRemoveAcentos(atual->nomeCombo);
    if (nomeNovo.toString() != nomeComboLivre()) {
        Query::execute(m_db,
                       u"UPDATE contas_receber SET status = 'C' WHERE id_aluno = :id_aluno AND status = 'A' "
                       "AND id_sede = :id_sede"_s +
                           P(kDoPlano),
                       {{u":id_aluno"_s, idAluno}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
        etapa(u"cancelou"_s, idAluno);
        PROInsereContasReceber(idAluno, idComboNovo, primeiroVencimento, quantidade);
        etapa(u"gerou"_s, idAluno);
        gravaLog(inicioLog + u" - PARA "_s + FNCRemoveAcentos(nomeNovo.toString()));
    } else {
        // Only what is still owed goes: a paid installment is money the cash book already holds.
        Query::execute(m_db,
                       u"DELETE FROM contas_receber WHERE id_aluno = :id_aluno AND id_sede = :id_sede "
                       "AND status IN ('A', 'I')"_s +
                           P(kDoPlano),
                       {{u":id_aluno"_s, idAluno}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
        etapa(u"excluiu"_s, idAluno);
        gravaLog(inicioLog + u" - PARA LIVRE"_s);
    }
    Query::execute(
        m_db, u"UPDATE aluno SET id_combo = :id_combo WHERE id_aluno = :id_aluno AND id_sede = :id_sede"_s,
        {{u":id_combo"_s, idComboNovo}, {u":id_aluno"_s, idAluno}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    t.commit();
}

QList<ContasReceberStore::AlunoNovoCarne> ContasReceberStore::alunosParaNovoCarne(TipoNovoCarne tipo) const
{
    QString sql = u"SELECT cr.id_aluno, al.id_combo, al.nome_aluno FROM contas_receber cr "
                  "JOIN aluno al ON al.id_aluno = cr.id_aluno "
                  "WHERE cr.id_sede = :id_sede "
                  "GROUP BY cr.id_aluno, al.id_combo, al.nome_aluno"_s;
    switch (tipo) {
    case TipoNovoCarne::QuitadosTotalmente:
        sql += u" HAVING COUNT(CASE WHEN cr.status = 'A' THEN 0 END) = 0"_s;
        break;
    case TipoNovoCarne::ComParcelasEmAberto:
        sql += u" HAVING COUNT(CASE WHEN cr.status = 'A' THEN 0 END) <> 0"_s;
        break;
    case TipoNovoCarne::Todos:
        break;
    }
    sql += u" ORDER BY al.nome_aluno, cr.id_aluno"_s;
    Query q = Query::run(m_db, sql, {{u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    QList<AlunoNovoCarne> lista;
    while (q.next())
        lista.append({q.value(0).toString(), q.value(1).isNull() ? QString() : q.value(1).toString(),
                      q.value(2).toString()});
    return lista;
}

void ContasReceberStore::substituiParcelas(const QList<AlunoNovoCarne>& alunos)
{
    // Two desks making one student's booklet queue on the student's row: the later run finds
    // the earlier one's series and replaces it, so one series stays open, never two.
    Query trava(m_db, u"SELECT id_aluno FROM aluno WHERE id_sede = ? AND id_aluno IN ("_s +
                          marcadores(int(alunos.size())) + u") FOR UPDATE"_s);
    trava.bindPosicao(0, m_sessao.AUXIdSedeAtiva);
    for (int i = 0; i < alunos.size(); ++i)
        trava.bindPosicao(i + 1, alunos.at(i).idAluno);
    trava.exec();
    // Open and paid rows alike: a paid one keeps its receipt fields and still counts as received.
    Query q(m_db, u"UPDATE contas_receber SET status = 'N' WHERE id_sede = ? AND status IN ('A', 'L') AND "
                  "id_aluno IN ("_s +
                      marcadores(int(alunos.size())) + u')' + P(kDoPlano));
    q.bindPosicao(0, m_sessao.AUXIdSedeAtiva);
    for (int i = 0; i < alunos.size(); ++i)
        q.bindPosicao(i + 1, alunos.at(i).idAluno);
    q.exec();
    for (const AlunoNovoCarne& a : alunos)
        etapa(u"substituiu"_s, a.idAluno);
}

void ContasReceberStore::geraNovoCarne(const AlunoNovoCarne& aluno, const QDate& primeiroVencimento,
                                       int quantidade)
{
    confereParcelas(primeiroVencimento, quantidade);
    db::Transaction t(m_db);
    substituiParcelas({aluno});
    insereSeries({aluno}, primeiroVencimento, quantidade);
    t.commit();
}

void ContasReceberStore::geraNovosCarnes(const QList<AlunoNovoCarne>& alunos, const QDate& primeiroVencimento,
                                         int quantidade, ArquivoNovosCarnes& arquivo,
                                         const std::function<void(int feitos)>& progresso)
{
    confereParcelas(primeiroVencimento, quantidade);
    const auto anota = [&](int feitos) {
        arquivo.adicionaAluno(alunos.at(feitos - 1).nome);
        if (progresso)
            progresso(feitos);
    };
    // The usual case, every student fine, costs a few statements per block instead of a few
    // per student. Names are written once the run is in force, so the file never lists a
    // booklet that was rolled back.
    try {
        db::Transaction t(m_db);
        for (qsizetype inicio = 0; inicio < alunos.size(); inicio += kAlunosPorBloco) {
            const QList<AlunoNovoCarne> bloco = alunos.mid(inicio, kAlunosPorBloco);
            substituiParcelas(bloco);
            insereSeries(bloco, primeiroVencimento, quantidade);
        }
        t.commit();
    } catch (const std::exception&) {
        // Something failed and none of the run is in force. Going again one student at a time
        // stops exactly at the one that fails, with the students before it done.
        for (int i = 0; i < alunos.size(); ++i) {
            geraNovoCarne(alunos.at(i), primeiroVencimento, quantidade);
            anota(i + 1);
        }
        return;
    }
    for (int i = 0; i < alunos.size(); ++i)
        anota(i + 1);
}

} // namespace tervano::finance
