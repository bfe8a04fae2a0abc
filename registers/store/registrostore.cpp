/*
 * A generic register store driven entirely by a DefinicaoRegistro. It builds list queries, fills
 * lookup options, loads a row by key, converts typed text into column values by field type, checks
 * for duplicates, and inserts, updates or deletes. Table, key and column names are spliced into
 * the SQL from the definition, while values are bound as named parameters through comParametros.
 * Each write checks the definition's rules on the typed map, converts it with colunas, then runs
 * the statement and PROGravaLog in one transaction before committing.
 */
#include "registers/store/registrostore.h"

#include "core/funcoes.h"
#include "core/money.h"
#include "core/textrules.h"
#include "core/tfuncoes.h"
#include "db/query.h"
#include "db/transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace tervano::registers {

using db::Query;

namespace {

// Binds each map entry to the placeholder ":" plus its key, so the keys must match the placeholder
// names in the SQL.
Query comParametros(db::Database& db, const QString& sql, const QVariantMap& colunas)
{
    Query q(db, sql);
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        q.bind(u':' + it.key(), it.value());
    return q;
}

} // namespace

RegistroStore::RegistroStore(db::Database& db, TFuncoes& funcoes, const DefinicaoRegistro& definicao,
                             QString idUsuario)
    : m_db(db), m_funcoes(funcoes), m_definicao(definicao), m_idUsuario(std::move(idUsuario))
{
}

db::Consulta RegistroStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    // Falls back to the default order when the definition gives no clean order.
    const QString ordemLimpa =
        m_definicao.ordemLimpa.isEmpty() ? m_definicao.ordemPadrao : m_definicao.ordemLimpa;
    db::Consulta c{m_definicao.sqlBase, m_definicao.ordemPadrao, m_definicao.chave, {}};
    // Padrao keeps the default order, and Limpo and SemResultado use the clean order. Pesquisa
    // appends the search condition and sorts only when pesquisaOrdenada is set; otherwise it
    // leaves the order empty.
    switch (modo) {
    case db::ModoListagem::Padrao:
        break;
    case db::ModoListagem::Limpo:
    case db::ModoListagem::SemResultado:
        c.ordem = ordemLimpa;
        break;
    case db::ModoListagem::Pesquisa:
        c.sql += u' ' + m_definicao.condicaoPesquisa;
        c.ordem = m_definicao.pesquisaOrdenada ? ordemLimpa : QString();
        c.parametros.insert(u"pesquisa"_s, padraoPesquisa(pesquisa));
        break;
    }
    return c;
}

OpcoesLookup RegistroStore::opcoes(const DefinicaoCampo& campo, const QString& filtro) const
{
    // The filtered SQL is used only when both the filter text and sqlLookupFiltrado are present.
    // Otherwise the plain lookup runs and the filter is ignored.
    const bool filtrado = !filtro.isEmpty() && !campo.sqlLookupFiltrado.isEmpty();
    Query q(m_db, filtrado ? campo.sqlLookupFiltrado : campo.sqlLookup);
    if (filtrado)
        q.bind(u":filtro"_s, filtro);
    q.exec();
    OpcoesLookup lista;
    while (q.next()) {
        const QVariantMap linha = q.linha();
        // Each row's chave and texto columns become the option's key and shown text, and the whole
        // row is kept alongside them.
        lista.append({linha.value(u"chave"_s).toString(), linha.value(u"texto"_s).toString(), linha});
    }
    return lista;
}

QVariantMap RegistroStore::carrega(const QString& chave) const
{
    // The table and key names come from the register's fixed definition.
    Query q =
        Query::run(m_db, u"SELECT * FROM %1 WHERE %2 = :chave"_s.arg(m_definicao.tabela, m_definicao.chave),
                   {{u":chave"_s, chave}});
    // An unknown key yields an empty map.
    return q.next() ? q.linha() : QVariantMap();
}

// Converts one trimmed text by field type. Texto and Memo go through toStoredText when semAcentos
// is set and are uppercased otherwise. Empty Lookup and Inteiro values become NULL, and
// non-numeric integer text becomes 0. Decimal text Money cannot parse becomes NULL. Sexo maps
// kFeminino to F and kMasculino to M, and anything else to NULL.
QVariant RegistroStore::valorDaColuna(const DefinicaoCampo& campo, const QString& texto)
{
    const QString t = texto.trimmed();
    switch (campo.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Memo:
        return campo.semAcentos ? toStoredText(t) : t.toUpper();
    case TipoCampo::Lookup:
        return t.isEmpty() ? QVariant() : QVariant(t);
    case TipoCampo::Decimal: {
        const std::optional<Money> valor = Money::parse(t);
        return valor ? QVariant(valor->toSqlText()) : QVariant();
    }
    case TipoCampo::Inteiro:
        return t.isEmpty() ? QVariant() : QVariant(t.toInt());
    case TipoCampo::Sexo: {
        const QString s = t.toUpper();
        return s == kFeminino ? u"F"_s : s == kMasculino ? u"M"_s : QVariant();
    }
    }
    return {};
}

QVariantMap RegistroStore::colunas(const QVariantMap& digitados) const
{
    QVariantMap c;
    for (const DefinicaoCampo& campo : m_definicao.campos) {
        // A derived column is copied as typed, with no conversion.
        c.insert(campo.coluna, valorDaColuna(campo, digitados.value(campo.coluna).toString()));
        if (!campo.colunaDerivada.isEmpty())
            c.insert(campo.colunaDerivada, digitados.value(campo.colunaDerivada));
    }
    return c;
}

bool RegistroStore::existe(const QVariantMap& digitados) const
{
    // With no duplicate fields defined, nothing is ever reported as a duplicate.
    if (m_definicao.duplicado.isEmpty())
        return false;
    QVariantMap colunas;
    QStringList condicoes;
    for (const QString& controle : m_definicao.duplicado) {
        const DefinicaoCampo* campo = m_definicao.campo(controle);
        colunas.insert(campo->coluna, valorDaColuna(*campo, digitados.value(campo->coluna).toString()));
        // Each field adds a "coluna = :coluna" condition joined with AND; for example, columns a
        // and b give "a = :a AND b = :b". The values are converted exactly as they would be
        // stored.
        condicoes << campo->coluna + u" = :"_s + campo->coluna;
    }
    Query q = comParametros(
        m_db, u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(m_definicao.tabela, condicoes.join(u" AND "_s)),
        colunas);
    q.exec();
    return q.next() && q.value(0).toInt() > 0;
}

QString RegistroStore::insere(const QVariantMap& digitados, const QString& nome)
{
    // The rules are checked on the raw typed map, before conversion and before the transaction
    // opens.
    m_definicao.regras.confere(digitados);
    const QVariantMap colunas = this->colunas(digitados);
    QStringList nomes, marcadores;
    for (const QString& c : m_definicao.colunasInsert) {
        nomes << c;
        marcadores << u':' + c;
    }
    QVariantMap valores;
    // Only the colunasInsert columns are bound; any other converted column is left out.
    for (const QString& c : m_definicao.colunasInsert)
        valores.insert(c, colunas.value(c));
    db::Transaction t(m_db);
    Query q = comParametros(m_db,
                            u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(m_definicao.tabela, nomes.join(u", "),
                                                                     marcadores.join(u", ")),
                            valores);
    q.exec();
    const QString chave = q.lastInsertId().toString();
    // The log line is written before commit, so it belongs to the same transaction as the insert.
    m_funcoes.PROGravaLog(nullptr, m_definicao.log.inclusao + chave + u" - "_s + nome, m_idUsuario, true);
    t.commit();
    return chave;
}

void RegistroStore::altera(const QString& chave, const QVariantMap& digitados, const QString& nome)
{
    m_definicao.regras.confere(digitados);
    const QVariantMap colunas = this->colunas(digitados);
    QStringList atribuicoes;
    QVariantMap valores;
    for (const QString& c : m_definicao.colunasUpdate) {
        atribuicoes << c + u" = :"_s + c;
        valores.insert(c, colunas.value(c));
    }
    // The key gets its own placeholder, separate from the column placeholders built above.
    valores.insert(u"tervano_chave"_s, chave);
    db::Transaction t(m_db);
    comParametros(m_db,
                  u"UPDATE %1 SET %2 WHERE %3 = :tervano_chave"_s.arg(
                      m_definicao.tabela, atribuicoes.join(u", "), m_definicao.chave),
                  valores)
        .exec();
    m_funcoes.PROGravaLog(nullptr, m_definicao.log.alteracao + chave + u" - "_s + nome, m_idUsuario, true);
    t.commit();
}

void RegistroStore::exclui(const QString& chave, const QString& nome)
{
    db::Transaction t(m_db);
    Query::execute(m_db, u"DELETE FROM %1 WHERE %2 = :chave"_s.arg(m_definicao.tabela, m_definicao.chave),
                   {{u":chave"_s, chave}});
    // The logged name has its accents removed, unlike the names logged by insere and altera.
    m_funcoes.PROGravaLog(nullptr, m_definicao.log.exclusao + chave + u" - "_s + FNCRemoveAcentos(nome),
                          m_idUsuario, true);
    t.commit();
}

} // namespace tervano::registers
