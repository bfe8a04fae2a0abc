#include "students/store/categoriasalunostore.h"

#include "core/texto.h"
#include "db/query.h"

#include <algorithm>
#include <optional>
#include <QHash>
#include <vector>

namespace tervano::students {

using db::Query;

namespace {

// Weights travel as whole hundredths (DECIMAL(15,2) times 100 is exact), so the range test
// here is the server's, without floating point.
constexpr const char* kCentesimos = "CAST(%1 * 100 AS SIGNED)";

QString centesimos(const char* coluna)
{
    return P(kCentesimos).arg(P(coluna));
}

// The server compares the sex under a case-insensitive collation that ignores trailing
// spaces; the text is brought to that form once, on both sides.
QString sexo(const char* coluna)
{
    return u"UPPER(RTRIM(%1))"_s.arg(P(coluna));
}

// Rows written per multi-row statement: few round trips, well under the placeholder limit.
constexpr int kLinhasPorComando = 500;

} // namespace

struct CategoriasAlunoStore::Categoria
{
    qint64 id;
    int idadeInicial;
    int idadeFinal;
};

struct CategoriasAlunoStore::Peso
{
    qint64 id;
    qint64 modalidade;
    qint64 inicial;
    qint64 final;
};

CategoriasAlunoStore::CategoriasAlunoStore(db::Database& db, int ano) : m_db(db), m_ano(ano)
{
    // In key order, so the first match of a scan is the lowest key. A bound left empty
    // matches nothing, as in the server's BETWEEN.
    Query c = Query::run(
        m_db, u"SELECT id_categoria, id_modalidade, idade_inicial, idade_final FROM categoria "
              "WHERE id_modalidade IS NOT NULL AND idade_inicial IS NOT NULL AND idade_final IS NOT NULL "
              "ORDER BY id_categoria"_s);
    while (c.next())
        m_categorias[c.value(1).toLongLong()].push_back(
            {c.value(0).toLongLong(), c.value(2).toInt(), c.value(3).toInt()});
    Query p =
        Query::run(m_db, u"SELECT id_peso, id_categoria, %1, id_modalidade, %2, %3 FROM peso "
                         "WHERE id_categoria IS NOT NULL AND id_modalidade IS NOT NULL AND sexo IS NOT NULL "
                         "AND peso_inicial IS NOT NULL AND peso_final IS NOT NULL ORDER BY id_peso"_s.arg(
                             sexo("sexo"), centesimos("peso_inicial"), centesimos("peso_final")));
    while (p.next())
        m_pesos[chavePeso(p.value(1).toLongLong(), p.value(2).toString())].push_back(
            {p.value(0).toLongLong(), p.value(3).toLongLong(), p.value(4).toLongLong(),
             p.value(5).toLongLong()});
}

CategoriasAlunoStore::~CategoriasAlunoStore() = default;

QString CategoriasAlunoStore::chavePeso(qint64 categoria, const QString& sexo)
{
    return QString::number(categoria) + u'|' + sexo;
}

int CategoriasAlunoStore::atualiza(AlcanceCategorias alcance, const QVariant& chave)
{
    switch (alcance) {
    case AlcanceCategorias::Aluno:
        return atualiza(u"am.id_aluno = ?"_s, {chave});
    case AlcanceCategorias::Matricula:
        return atualiza(u"am.id_aluno_modalidade = ?"_s, {chave});
    case AlcanceCategorias::Sede:
        return atualiza(u"a.id_sede = ?"_s, {chave});
    }
    return 0;
}

int CategoriasAlunoStore::atualizaAlunos(qint64 primeiroAluno, qint64 ultimoAluno)
{
    // On the enrolment's own column, so the slice is read through its index.
    return atualiza(u"am.id_aluno BETWEEN ? AND ?"_s, {primeiroAluno, ultimoAluno});
}

int CategoriasAlunoStore::atualiza(const QString& filtro, const QVariantList& valores)
{
    // Locked as read: a desk changing one of these students or enrolments meanwhile waits
    // for the run, so nothing is computed from a value that is no longer there. A student
    // without birth date has no age; its enrolments are not read, so not touched.
    Query q(m_db, u"SELECT am.id_aluno_modalidade, am.id_modalidade, am.id_categoria, am.id_peso, "
                  "YEAR(a.data_nascimento), %1, %2 "
                  "FROM aluno_modalidade am JOIN aluno a ON a.id_aluno = am.id_aluno "
                  "WHERE a.data_nascimento IS NOT NULL AND "_s.arg(sexo("a.sexo"), centesimos("a.peso")) +
                      filtro + u" FOR UPDATE"_s);
    for (int i = 0; i < valores.size(); ++i)
        q.bindPosicao(i, valores.at(i));
    q.exec();
    std::vector<Alteracao> alteracoes;
    while (q.next()) {
        const QVariant modalidade = q.value(1);
        std::optional<qint64> categoria;
        std::optional<qint64> peso;
        if (!modalidade.isNull()) {
            categoria = categoriaDa(modalidade.toLongLong(), m_ano - q.value(4).toInt());
            if (categoria && !q.value(5).isNull() && !q.value(6).isNull())
                peso = pesoDa(*categoria, modalidade.toLongLong(), q.value(5).toString(),
                              q.value(6).toLongLong());
        }
        const auto atual = [&q](int coluna) {
            return q.value(coluna).isNull() ? std::nullopt
                                            : std::optional<qint64>(q.value(coluna).toLongLong());
        };
        // A yearly run leaves most enrolments where they were: those are not written.
        if (atual(2) != categoria || atual(3) != peso)
            alteracoes.push_back({q.value(0).toLongLong(), categoria, peso});
    }
    grava(alteracoes);
    return int(alteracoes.size());
}

std::optional<qint64> CategoriasAlunoStore::categoriaDa(qint64 modalidade, int idade) const
{
    const auto it = m_categorias.constFind(modalidade);
    if (it == m_categorias.cend())
        return std::nullopt;
    for (const Categoria& c : *it)
        if (idade >= c.idadeInicial && idade <= c.idadeFinal)
            return c.id;
    return std::nullopt;
}

std::optional<qint64> CategoriasAlunoStore::pesoDa(qint64 categoria, qint64 modalidade, const QString& sexo,
                                                   qint64 centesimos) const
{
    const auto it = m_pesos.constFind(chavePeso(categoria, sexo));
    if (it == m_pesos.cend())
        return std::nullopt;
    for (const Peso& p : *it)
        if (p.modalidade == modalidade && centesimos >= p.inicial && centesimos <= p.final)
            return p.id;
    return std::nullopt;
}

void CategoriasAlunoStore::grava(const std::vector<Alteracao>& alteracoes)
{
    if (alteracoes.empty())
        return;
    // The new values go to a scratch table of this connection, then one joined update writes
    // them: a statement per enrolment would cost a round trip each. Not transactional, so it
    // is emptied before and after; the enrolments' own writes are in the caller's transaction.
    Query::execute(m_db,
                   u"CREATE TEMPORARY TABLE IF NOT EXISTS tmp_categoria_matricula ("
                   "id_aluno_modalidade INT NOT NULL PRIMARY KEY, id_categoria INT NULL, id_peso INT NULL) "
                   "ENGINE=MEMORY"_s);
    Query::execute(m_db, u"DELETE FROM tmp_categoria_matricula"_s);
    const auto insere = [this](const Alteracao* inicio, int linhas) {
        QStringList grupos(linhas, u"(?,?,?)"_s);
        Query q(
            m_db,
            u"INSERT INTO tmp_categoria_matricula (id_aluno_modalidade, id_categoria, id_peso) VALUES "_s +
                grupos.join(u','));
        const QVariant nulo{QMetaType(QMetaType::LongLong)};
        for (int i = 0; i < linhas; ++i) {
            const Alteracao& a = inicio[i];
            q.bindPosicao(3 * i, a.matricula);
            q.bindPosicao(3 * i + 1, a.categoria ? QVariant(*a.categoria) : nulo);
            q.bindPosicao(3 * i + 2, a.peso ? QVariant(*a.peso) : nulo);
        }
        q.exec();
    };
    std::size_t feitas = 0;
    while (feitas < alteracoes.size()) {
        const int linhas = int(std::min<std::size_t>(kLinhasPorComando, alteracoes.size() - feitas));
        insere(alteracoes.data() + feitas, linhas);
        feitas += std::size_t(linhas);
    }
    Query::execute(m_db, u"UPDATE aluno_modalidade am JOIN tmp_categoria_matricula t "
                         "ON t.id_aluno_modalidade = am.id_aluno_modalidade "
                         "SET am.id_categoria = t.id_categoria, am.id_peso = t.id_peso"_s);
    Query::execute(m_db, u"DELETE FROM tmp_categoria_matricula"_s);
}

void atualizaCategorias(db::Database& db, AlcanceCategorias alcance, const QVariant& chave, int ano)
{
    CategoriasAlunoStore(db, ano).atualiza(alcance, chave);
}

} // namespace tervano::students
