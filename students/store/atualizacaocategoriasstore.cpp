#include "students/store/atualizacaocategoriasstore.h"

#include "core/dates.h"
#include "core/texto.h"
#include "db/pontosdefalha.h"
#include "db/query.h"
#include "db/transaction.h"
#include "students/store/categoriasalunostore.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tervano::students {

using db::Query;

namespace {

const QString kDescricao = u"CATEGORIAS"_s;

} // namespace

AtualizacaoCategoriasStore::AtualizacaoCategoriasStore(db::Database& db) : m_db(db) {}

std::optional<QString> AtualizacaoCategoriasStore::anoDaUltimaAtualizacao() const
{
    Query q =
        Query::run(m_db, u"SELECT valor FROM parametro WHERE descricao = :d ORDER BY id_parametro LIMIT 1"_s,
                   {{u":d"_s, kDescricao}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

QString AtualizacaoCategoriasStore::funcao(const std::optional<QString>& ultimoAno)
{
    return ultimoAno ? kAtualizar : kInserir;
}

bool AtualizacaoCategoriasStore::perguntaAoEntrar(const std::optional<QString>& ultimoAno, const QDate& hoje)
{
    return !ultimoAno || *ultimoAno != hoje.toString(u"yyyy"_s);
}

int AtualizacaoCategoriasStore::executa(const QString& funcao, const QDate& hoje, const Progresso& progresso)
{
    const int passo = std::max(1, alunosPorPasso);
    db::Transaction t(m_db);
    const int total = Query::scalar(m_db, u"SELECT COUNT(*) FROM aluno"_s).toInt();
    if (total == 0) {
        // No student, no run: the question comes back at the next login.
        t.commit();
        return 0;
    }
    // The first key of each slice: every slice holds `passo` students, however sparse the keys.
    std::vector<qint64> inicios;
    Query q = Query::run(
        m_db,
        u"SELECT id_aluno FROM (SELECT id_aluno, ROW_NUMBER() OVER (ORDER BY id_aluno) AS n FROM aluno) s "
        "WHERE MOD(s.n - 1, :passo) = 0 ORDER BY id_aluno"_s,
        {{u":passo"_s, passo}});
    while (q.next())
        inicios.push_back(q.value(0).toLongLong());
    if (progresso)
        progresso(0, total);
    CategoriasAlunoStore calculo(m_db, hoje.year());
    for (std::size_t i = 0; i < inicios.size(); ++i) {
        const qint64 ultimo =
            i + 1 < inicios.size() ? inicios[i + 1] - 1 : std::numeric_limits<qint64>::max();
        calculo.atualizaAlunos(inicios[i], ultimo);
        // Slices end on no statement of their own: tests break or hold a run here by name.
        db::pontosdefalha::marca(m_db, u"fatia de alunos concluída"_s);
        if (progresso)
            progresso(std::min<qint64>(total, qint64(i + 1) * passo), total);
    }
    gravaParametro(funcao, hoje);
    t.commit();
    return total;
}

void AtualizacaoCategoriasStore::gravaParametro(const QString& funcao, const QDate& hoje)
{
    // `funcao` is what the desk saw before the run; another desk may have written the row
    // since, so the row's existence decides between inserting and changing it. A row found
    // is always "Alterado em".
    const QString alterado = u"Alterado em "_s + toSqlDateText(hoje);
    Query::execute(
        m_db,
        u"INSERT INTO parametro (descricao, valor, observacao) VALUES (:descricao, :valor, :observacao) "
        "ON DUPLICATE KEY UPDATE valor = VALUES(valor), observacao = :alterado"_s,
        {{u":descricao"_s, kDescricao},
         {u":valor"_s, hoje.toString(u"yyyy"_s)},
         {u":observacao"_s, funcao == kInserir ? u"Inserido em "_s + toSqlDateText(hoje) : alterado},
         {u":alterado"_s, alterado}});
}

} // namespace tervano::students
