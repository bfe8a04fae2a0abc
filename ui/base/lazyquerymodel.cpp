/*
 * A read-only table model over a SQL statement that loads its rows one page at a time. abre counts
 * the rows and resets the model. data and linha map a row to its page (row / kTamanhoPagina) and
 * its offset in that page. pagina fetches a missing page with LIMIT/OFFSET and caches it in
 * m_paginas. A failed page is not cached and is announced once through falhaLeitura.
 * posicaoDaChave and todasAsLinhas query the server directly, bypassing the cache.
 */
#include "ui/base/lazyquerymodel.h"

#include "core/money.h"
#include "db/database.h"
#include "db/query.h"
#include "ui/base/falha.h"

#include <QBrush>
#include <QFont>

using namespace Qt::Literals::StringLiterals;

namespace tervano::ui {

namespace {

db::Query preparada(db::Database& db, const QString& sql, const QVariantMap& parametros)
{
    db::Query q(db, sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.bind(u':' + it.key(), it.value());
    return q;
}

const QString kFalha = u"(falha ao carregar)"_s;

} // namespace

QString ColunaGrade::texto(const QVariant& valor) const
{
    if (tipo != TipoColuna::Texto)
        return Money::textoColuna(valor);
    return formato ? formato(valor) : valor.toString();
}

Qt::Alignment ColunaGrade::alinhamentoCelula() const
{
    return tipo != TipoColuna::Texto ? Qt::AlignRight | Qt::AlignVCenter : alinhamento;
}

LazyQueryModel::LazyQueryModel(db::Database& db, QList<ColunaGrade> colunas, QObject* parent)
    : QAbstractTableModel(parent), m_db(db), m_colunas(std::move(colunas))
{
}

void LazyQueryModel::abre(const db::Consulta& consulta)
{
    // Counted before the model changes, so a failure leaves the old list in place.
    db::Query contagem =
        preparada(m_db, u"SELECT COUNT(*) FROM ("_s + consulta.sql + u") AS listagem"_s, consulta.parametros);
    contagem.exec();
    // A count that returns no row leaves the list empty. Resetting m_avisou lets this opening
    // report its own first failed page.
    const int total = contagem.next() ? contagem.value(0).toInt() : 0;
    beginResetModel();
    m_consulta = consulta;
    m_total = total;
    m_paginas.clear();
    m_avisou = false;
    endResetModel();
}

void LazyQueryModel::fecha()
{
    beginResetModel();
    m_consulta = {};
    m_total = 0;
    m_paginas.clear();
    endResetModel();
}

const QList<QVariantMap>* LazyQueryModel::pagina(int numero) const
{
    auto it = m_paginas.find(numero);
    if (it != m_paginas.end())
        return &*it;
    QList<QVariantMap> linhas;
    // pagina is reached from data(), so a failure is kept here rather than thrown. Page n reads at
    // most kTamanhoPagina rows, starting at row n*kTamanhoPagina.
    const std::exception_ptr falha = guardaFalha([&] {
        db::Query q =
            preparada(m_db, m_consulta.ordenada() + u" LIMIT :tervano_limite OFFSET :tervano_inicio"_s,
                      m_consulta.parametros);
        q.bind(u":tervano_limite"_s, kTamanhoPagina);
        q.bind(u":tervano_inicio"_s, numero * kTamanhoPagina);
        q.exec();
        while (q.next())
            linhas.append(q.linha());
    });
    if (falha) {
        // Not cached: the next look at these rows tries again. The screen hears it once
        // per opening, not once per painted cell.
        if (!m_avisou) {
            m_avisou = true;
            // The first argument is "conexao" for a lost connection and empty otherwise; the
            // second is the failure's detail.
            emit falhaLeitura(Falha::conexaoPerdida(falha) ? u"conexao"_s : QString(), Falha::detalhe(falha));
        }
        return nullptr;
    }
    // A page that loads re-arms the announcement, so a later failure is reported again.
    m_avisou = false;
    return &*m_paginas.insert(numero, linhas);
}

QVariantMap LazyQueryModel::linha(int row) const
{
    // A row outside the count, a failed page, or a page shorter than expected each give an empty
    // map.
    if (row < 0 || row >= m_total)
        return {};
    const QList<QVariantMap>* p = pagina(row / kTamanhoPagina);
    const int dentro = row % kTamanhoPagina;
    return p && dentro < p->size() ? p->at(dentro) : QVariantMap();
}

int LazyQueryModel::posicaoDaChave(const QVariant& chave) const
{
    // Returns -1 when no list is open, the key is empty, or the statement does not begin with
    // "SELECT ". Query failures are not caught here.
    if (m_consulta.sql.isEmpty() || !chave.isValid() || chave.toString().isEmpty())
        return -1;
    // The statement's own SELECT gets the row number in the list's order as an extra
    // column; the server numbers the rows and sends back one.
    const QString sql = m_consulta.sql.trimmed();
    if (!sql.startsWith(u"SELECT "_s, Qt::CaseInsensitive))
        return -1;
    // Example: "SELECT a.id, a.nome FROM aluno a" becomes "SELECT ROW_NUMBER() ... - 1 AS
    // tervano_posicao, a.id, a.nome FROM aluno a" inside the derived table, filtered on "id". The
    // minus one makes the result a zero-based model row.
    const QString numerada = u"SELECT tervano_posicao FROM (SELECT ROW_NUMBER() OVER (ORDER BY %1) - 1 "
                             "AS tervano_posicao, %2) AS numeradas WHERE %3 = :tervano_chave"_s.arg(
                                 m_consulta.ordemCompleta(), sql.mid(7),
                                 // Outside the derived table the key has no table name.
                                 m_consulta.chave.section(QLatin1Char('.'), -1));
    db::Query q = preparada(m_db, numerada, m_consulta.parametros);
    q.bind(u":tervano_chave"_s, chave);
    q.exec();
    return q.next() ? q.value(0).toInt() : -1;
}

QList<QVariantMap> LazyQueryModel::todasAsLinhas() const
{
    QList<QVariantMap> linhas;
    // Reads every row in one statement, bypassing the page cache; failures reach the caller.
    if (m_consulta.sql.isEmpty())
        return linhas;
    db::Query q = preparada(m_db, m_consulta.ordenada(), m_consulta.parametros);
    q.exec();
    while (q.next())
        linhas.append(q.linha());
    return linhas;
}

LazyQueryModel::Estilo LazyQueryModel::estiloInativos(const QString& campo)
{
    return [campo](const QVariantMap& linha, int role) -> QVariant {
        // Only rows whose `campo` reads exactly "NAO" are styled, with red struck-out text; any
        // other row or role keeps the view's default.
        if (linha.value(campo).toString() != u"NAO")
            return {};
        if (role == Qt::ForegroundRole)
            return QBrush(Qt::red);
        if (role == Qt::FontRole) {
            QFont fonte;
            fonte.setStrikeOut(true);
            return fonte;
        }
        return {};
    };
}

int LazyQueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_total;
}

int LazyQueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant LazyQueryModel::data(const QModelIndex& index, int role) const
{
    // Rows past m_total are refused before any page is fetched.
    if (!index.isValid() || index.row() >= m_total)
        return {};
    const QList<QVariantMap>* p = pagina(index.row() / kTamanhoPagina);
    if (!p) {
        // A failed page says so instead of passing for empty rows.
        if (role == Qt::DisplayRole)
            return index.column() == 0 ? kFalha : QString();
        if (role == Qt::ForegroundRole)
            return QBrush(Qt::red);
        return {};
    }
    const int dentro = index.row() % kTamanhoPagina;
    const QVariantMap l = dentro < p->size() ? p->at(dentro) : QVariantMap();
    if (role == Qt::DisplayRole) {
        const ColunaGrade& coluna = m_colunas.at(index.column());
        return coluna.texto(l.value(coluna.campo));
    }
    // A text column with no alignment gives zero and is skipped, leaving the view's default.
    if (role == Qt::TextAlignmentRole && m_colunas.at(index.column()).alinhamentoCelula())
        return int(m_colunas.at(index.column()).alinhamentoCelula());
    if (role == Qt::DecorationRole)
        return decoracao ? decoracao(l, index.column()) : QVariant();
    // Every other role, such as colours and fonts, goes to `estilo` with the whole row.
    if (estilo)
        return estilo(l, role);
    return {};
}

QVariant LazyQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections beyond the column list fall through to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_colunas.size())
        return m_colunas.at(section).titulo;
    // A number's title stands over its digits.
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && section < m_colunas.size() &&
        m_colunas.at(section).tipo != TipoColuna::Texto)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace tervano::ui
