/*
 * Keeps the cash book of the session's active location. That covers field rules, hand-entered
 * inserts, changes and deletions written with log lines inside transactions, the entries other
 * screens write themselves, and the day totals and report queries. The four payment methods live
 * in the single table `kFormas`, which drives the code/name conversions and the per-method balance
 * columns. `saldoDaForma` writes `:forma_x` placeholders, and any SQL that uses it must also get
 * `ligaFormas` with the prefix its runner expects. Every query and statement filters on `id_sede`
 * from the session.
 */
#include "finance/store/caixastore.h"

#include "core/dates.h"
#include "core/funcoes.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "db/query.h"
#include "db/transaction.h"

namespace tervano::finance {

using db::Query;

namespace {

// DECIMAL(15,2): thirteen digits before the comma.
constexpr qint64 kLimiteCentavos = 1'000'000'000'000'000;

// The stored code and the name the screens and reports show, in the order the cash book
// offers them.
struct Forma
{
    const char16_t* codigo;
    const char16_t* nome;
};
// This order is the order `formasDoCaixa` lists the methods in. Adding a method here also adds its
// placeholder binding in `ligaFormas`.
constexpr Forma kFormas[] = {{u"D", u"DINHEIRO"}, {u"C", u"CHEQUE"}, {u"P", u"PIX"}, {u"T", u"CARTÃO"}};

// The movement's amount signed by its direction when it was paid by the method bound to
// `:forma_<codigo>`, else zero: summed, that method's balance.
QString saldoDaForma(const char* codigo)
{
    // For example, code "D" reads `:forma_d`. An entry of 50.00 paid in cash gives 50.00, an exit
    // gives -50.00, and a movement paid by any other method gives 0.
    return u"CASE WHEN c.forma_pagamento = :forma_%1 THEN CASE WHEN c.tipo = 'E' THEN c.valor "
           "WHEN c.tipo = 'S' THEN -c.valor ELSE 0 END ELSE 0 END"_s.arg(
               QString::fromLatin1(codigo).toLower());
}

// The codes behind the `saldoDaForma` placeholders, named as `prefixo` wants them (":" for a
// statement run here, "" for a grid's or report's `Consulta`).
void ligaFormas(QVariantMap& parametros, const QString& prefixo)
{
    for (const Forma& f : kFormas) {
        const QString codigo = QString::fromUtf16(f.codigo);
        // For example, with prefix ":" this inserts ":forma_d" → "D", and with an empty prefix it
        // inserts "forma_d" → "D".
        parametros.insert(prefixo + u"forma_"_s + codigo.toLower(), codigo);
    }
}

// The report rows: the amount under its direction, the other side zero, the method spelt out,
// and the signed amount under its method's balance column.
const QString kColunasRelatorio =
    u"SELECT c.id_caixa, c.data_caixa, c.descricao, c.tipo, c.valor, "
    "CASE WHEN c.tipo = 'E' THEN c.valor ELSE 0 END AS entrada, "
    "CASE WHEN c.tipo = 'S' THEN c.valor ELSE 0 END AS saida, "
    "CASE c.forma_pagamento WHEN 'D' THEN 'DINHEIRO' WHEN 'C' THEN 'CHEQUE' WHEN 'P' THEN 'PIX' "
    "WHEN 'T' THEN 'CARTÃO' ELSE c.forma_pagamento END AS forma, "_s +
    saldoDaForma("D") + u" AS dinheiro, "_s + saldoDaForma("C") + u" AS cheque, "_s + saldoDaForma("P") +
    u" AS pix, "_s + saldoDaForma("T") +
    u" AS cartao, c.observacao FROM caixa c WHERE c.id_sede = :id_sede"_s;

} // namespace

CaixaStore::CaixaStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"caixa"_s, u"O movimento do caixa"_s)
{
}

bool CaixaStore::valorAceito(Money valor)
{
    // The check is strict at both ends: 0.00 is refused, and the largest accepted value is
    // 9,999,999,999,999.99.
    return valor.cents() > 0 && valor.cents() < kLimiteCentavos;
}

QString CaixaStore::nomeTipo(const QString& codigo)
{
    // Any other code, including lower case, gives empty, which is what the rules and
    // `lancaAutomatico` test for.
    return codigo == u"E" ? u"ENTRADA"_s : codigo == u"S" ? u"SAIDA"_s : QString();
}

QString CaixaStore::codigoTipo(const QString& nome)
{
    return nome == u"ENTRADA" ? u"E"_s : nome == u"SAIDA" ? u"S"_s : QString();
}

QString CaixaStore::nomeForma(const QString& codigo)
{
    // The match is exact and case-sensitive, so only the four stored codes find a name.
    for (const Forma& f : kFormas)
        if (codigo == QStringView(f.codigo))
            return QString::fromUtf16(f.nome);
    return {};
}

QString CaixaStore::codigoForma(const QString& nome)
{
    // An upper-case box may be typed without the accent.
    const QString texto = nome == u"CARTAO" ? u"CARTÃO"_s : nome;
    for (const Forma& f : kFormas)
        if (texto == QStringView(f.nome))
            return QString::fromUtf16(f.codigo);
    return {};
}

QStringList CaixaStore::formasDoCaixa()
{
    QStringList nomes;
    for (const Forma& f : kFormas)
        nomes << QString::fromUtf16(f.nome);
    return nomes;
}

QStringList CaixaStore::formasDoBalcao()
{
    // These are the same names as `kFormas`, but without CHEQUE.
    return {u"DINHEIRO"_s, u"PIX"_s, u"CARTÃO"_s};
}

void CaixaStore::confereForma(const QString& codigo)
{
    if (nomeForma(codigo).isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, kFormaInvalida);
}

db::Consulta CaixaStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    // The default order is newest date first, with `id_caixa` as the row key. `id_sede` is named
    // without a colon, as a `Consulta` expects.
    db::Consulta c{u"SELECT caixa.* FROM caixa WHERE id_sede = :id_sede"_s,
                   u"data_caixa DESC"_s,
                   u"id_caixa"_s,
                   {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += u" AND descricao LIKE :pesquisa"_s;
        c.ordem.clear();
        c.parametros.insert(u"pesquisa"_s, padraoPesquisa(pesquisa));
    }
    return c;
}

std::optional<DadosCaixa> CaixaStore::carrega(const QString& idCaixa) const
{
    // The base store returns an empty row when the key is not one of this location's movements.
    const QVariantMap l = linhaDaSede(idCaixa);
    if (l.isEmpty())
        return std::nullopt;
    // The values follow `DadosCaixa`'s field order: date, type, description, value, method, note.
    return DadosCaixa{l.value(u"data_caixa"_s).toDate(),        l.value(u"tipo"_s).toString(),
                      l.value(u"descricao"_s).toString(),       Money::fromVariant(l.value(u"valor"_s)),
                      l.value(u"forma_pagamento"_s).toString(), l.value(u"observacao"_s).toString()};
}

const RegrasCampos<DadosCaixa>& CaixaStore::regras()
{
    // The rules are built once, on the first call. `altera` skips a rule by its name
    // ("DbEdtData").
    static const RegrasCampos<DadosCaixa> r{
        {u"DbEdtData"_s, [](const DadosCaixa& d) { return d.data.isValid(); }, u"Preencha a data"_s},
        {u"DbCbTipo"_s, [](const DadosCaixa& d) { return !nomeTipo(d.tipo).isEmpty(); },
         u"Preencha com ENTRADA ou SAIDA"_s},
        {u"DbEdtValor"_s, [](const DadosCaixa& d) { return valorAceito(d.valor); }, u"Valor inválido"_s},
        {u"DbEdtDescricao"_s, [](const DadosCaixa& d) { return preenchido(d.descricao); },
         u"Preencha a descrição"_s},
        {u"DbCbFormaPagamento"_s, [](const DadosCaixa& d) { return !nomeForma(d.formaPagamento).isEmpty(); },
         kFormaInvalida},
    };
    return r;
}

DadosCaixa CaixaStore::movimentoDaSede(const QString& idCaixa) const
{
    std::optional<DadosCaixa> d = carrega(idCaixa);
    if (!d)
        throw Recusa(RecusaTipo::ForaDaSede,
                     u"O movimento do caixa %1 não pertence à sede ativa"_s.arg(idCaixa));
    return *d;
}

QString CaixaStore::insere(const DadosCaixa& d)
{
    // The check runs before the transaction opens, so a refused movement touches nothing.
    regras().confere(d);
    db::Transaction t(m_db);
    const QString chave = QString::number(Query::insert(
        m_db,
        u"INSERT INTO caixa (id_usuario, tipo, descricao, valor, data_caixa, forma_pagamento, observacao, "
        u"id_sede) "
        "VALUES (:id_usuario, :tipo, :descricao, :valor, :data_caixa, :forma_pagamento, :observacao, :id_sede)"_s,
        {{u":id_usuario"_s, m_sessao.AUXIdUsuarioLogado.toInt()},
         {u":tipo"_s, d.tipo},
         {u":descricao"_s, toStoredText(d.descricao.trimmed())},
         {u":valor"_s, d.valor.toSqlText()},
         {u":data_caixa"_s, d.data},
         {u":forma_pagamento"_s, d.formaPagamento},
         {u":observacao"_s, toStoredText(d.observacao.trimmed())},
         {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}}));
    // The log line is written inside the same transaction and before the commit, so a throw there
    // leaves the insert uncommitted.
    gravaLog(u"INCLUSÃO DO CAIXA "_s + chave + u" - "_s + toScreenDate(d.data) + u" / "_s +
             d.descricao.trimmed());
    t.commit();
    return chave;
}

void CaixaStore::altera(const QString& idCaixa, const DadosCaixa& d)
{
    // An edit keeps the stored date whatever it is given (its screen shows that date, locked),
    // so a movement stored without one can still be corrected.
    regras().confere(d, {u"DbEdtData"});
    db::Transaction t(m_db);
    // This throws Recusa before the UPDATE when the key is not this location's. It also supplies
    // the stored date for the log line.
    const DadosCaixa atual = movimentoDaSede(idCaixa);
    Query::execute(m_db,
                   u"UPDATE caixa SET tipo = :tipo, descricao = :descricao, valor = :valor, "
                   "forma_pagamento = :forma_pagamento, observacao = :observacao "
                   "WHERE id_caixa = :id_caixa AND id_sede = :id_sede"_s,
                   {{u":tipo"_s, d.tipo},
                    {u":descricao"_s, toStoredText(d.descricao.trimmed())},
                    {u":valor"_s, d.valor.toSqlText()},
                    {u":forma_pagamento"_s, d.formaPagamento},
                    {u":observacao"_s, toStoredText(d.observacao.trimmed())},
                    {u":id_caixa"_s, idCaixa},
                    {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    gravaLog(u"ALTERAÇÃO DO CAIXA "_s + idCaixa + u" - "_s + toScreenDate(atual.data) + u" / "_s +
             d.descricao.trimmed());
    t.commit();
}

void CaixaStore::exclui(const QString& idCaixa)
{
    db::Transaction t(m_db);
    const DadosCaixa atual = movimentoDaSede(idCaixa);
    Query::execute(m_db, u"DELETE FROM caixa WHERE id_caixa = :id_caixa AND id_sede = :id_sede"_s,
                   {{u":id_caixa"_s, idCaixa}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // Unlike insert and change, the delete log names the accent-free description first and then
    // the stored date.
    gravaLog(u"EXCLUSÃO DO CAIXA "_s + idCaixa + u" - "_s + FNCRemoveAcentos(atual.descricao) + u" - "_s +
             toScreenDate(atual.data));
    t.commit();
}

QString CaixaStore::lancaAutomatico(const QString& tipo, const QString& descricao, Money valor,
                                    const QString& formaPagamento)
{
    // These checks do not use `regras()`, so a zero amount passes here while `valorAceito` refuses
    // it.
    if (nomeTipo(tipo).isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha com ENTRADA ou SAIDA"_s);
    confereForma(formaPagamento);
    // A fully discounted payment still leaves its (zero) line; a negative one never.
    if (valor.cents() < 0 || valor.cents() >= kLimiteCentavos)
        throw Recusa(RecusaTipo::CampoInvalido, u"Valor inválido"_s);
    // No log line is written, and the date is always the current day, whatever the caller's
    // context.
    db::Transaction t(m_db);
    const QString chave = QString::number(Query::insert(
        m_db,
        u"INSERT INTO caixa (id_usuario, tipo, descricao, valor, data_caixa, forma_pagamento, id_sede) "
        "VALUES (:id_usuario, :tipo, :descricao, :valor, :data_caixa, :forma_pagamento, :id_sede)"_s,
        {{u":id_usuario"_s, m_sessao.AUXIdUsuarioLogado.toInt()},
         {u":tipo"_s, tipo},
         {u":forma_pagamento"_s, formaPagamento},
         {u":descricao"_s, descricao},
         {u":valor"_s, valor.toSqlText()},
         {u":data_caixa"_s, QDate::currentDate()},
         {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}}));
    t.commit();
    return chave;
}

CaixaStore::TotaisDia CaixaStore::totaisDoDia(const QDate& dia) const
{
    // The query returns one row of six sums: entries, exits, and the signed balance of cash,
    // cheque, PIX and card, in that order.
    Query q(m_db, u"SELECT SUM(CASE WHEN c.tipo = 'E' THEN c.valor ELSE 0 END), "
                  "SUM(CASE WHEN c.tipo = 'S' THEN c.valor ELSE 0 END), SUM("_s +
                      saldoDaForma("D") + u"), SUM("_s + saldoDaForma("C") + u"), SUM("_s +
                      saldoDaForma("P") + u"), SUM("_s + saldoDaForma("T") +
                      u") FROM caixa c WHERE c.id_sede = :id_sede AND c.data_caixa = :data_caixa"_s);
    q.bind(u":id_sede"_s, m_sessao.AUXIdSedeAtiva);
    q.bind(u":data_caixa"_s, dia);
    QVariantMap formas;
    // The colon prefix is needed because the placeholders are bound directly on this `Query`.
    ligaFormas(formas, u":"_s);
    for (auto it = formas.cbegin(); it != formas.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    TotaisDia totais;
    if (q.next()) {
        totais.entradas = Money::fromVariant(q.value(0));
        totais.saidas = Money::fromVariant(q.value(1));
        totais.dinheiro = Money::fromVariant(q.value(2));
        totais.cheque = Money::fromVariant(q.value(3));
        totais.pix = Money::fromVariant(q.value(4));
        totais.cartao = Money::fromVariant(q.value(5));
    }
    // The balance is worked out here, not in SQL. For example, entries of 300.00 and exits of
    // 120.00 give 180.00.
    totais.saldo = totais.entradas - totais.saidas;
    return totais;
}

db::Consulta CaixaStore::relatorioDia(const QDate& dia) const
{
    // The day report has no ordering, and `c.id_caixa` is its row key. The method placeholders are
    // added without a colon, like `id_sede`.
    db::Consulta c{kColunasRelatorio + u" AND c.data_caixa = :data_caixa"_s,
                   {},
                   u"c.id_caixa"_s,
                   {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}, {u"data_caixa"_s, dia}}};
    ligaFormas(c.parametros, {});
    return c;
}

db::Consulta CaixaStore::relatorioPeriodo(const QDate& inicial, const QDate& final) const
{
    // Both dates are inclusive, so a period of one day matches the day report's rows.
    db::Consulta c{
        kColunasRelatorio + u" AND c.data_caixa >= :data_inicial AND c.data_caixa <= :data_final"_s,
        u"c.data_caixa DESC"_s,
        u"c.id_caixa"_s,
        {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}, {u"data_inicial"_s, inicial}, {u"data_final"_s, final}}};
    ligaFormas(c.parametros, {});
    return c;
}

} // namespace tervano::finance
