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
constexpr Forma kFormas[] = {{u"D", u"DINHEIRO"}, {u"C", u"CHEQUE"}, {u"P", u"PIX"}, {u"T", u"CARTÃO"}};

// The movement's amount signed by its direction when it was paid by the method bound to
// `:forma_<codigo>`, else zero: summed, that method's balance.
QString saldoDaForma(const char* codigo)
{
    return P("CASE WHEN c.forma_pagamento = :forma_%1 THEN CASE WHEN c.tipo = 'E' THEN c.valor "
             "WHEN c.tipo = 'S' THEN -c.valor ELSE 0 END ELSE 0 END")
        .arg(QString::fromLatin1(codigo).toLower());
}

// The codes behind the `saldoDaForma` placeholders, named as `prefixo` wants them (":" for a
// statement run here, "" for a grid's or report's `Consulta`).
void ligaFormas(QVariantMap& parametros, const QString& prefixo)
{
    for (const Forma& f : kFormas) {
        const QString codigo = QString::fromUtf16(f.codigo);
        parametros.insert(prefixo + P("forma_") + codigo.toLower(), codigo);
    }
}

// The report rows: the amount under its direction, the other side zero, the method spelt out,
// and the signed amount under its method's balance column.
const QString kColunasRelatorio =
    P("SELECT c.id_caixa, c.data_caixa, c.descricao, c.tipo, c.valor, "
      "CASE WHEN c.tipo = 'E' THEN c.valor ELSE 0 END AS entrada, "
      "CASE WHEN c.tipo = 'S' THEN c.valor ELSE 0 END AS saida, "
      "CASE c.forma_pagamento WHEN 'D' THEN 'DINHEIRO' WHEN 'C' THEN 'CHEQUE' WHEN 'P' THEN 'PIX' "
      "WHEN 'T' THEN 'CARTÃO' ELSE c.forma_pagamento END AS forma, ")
    + saldoDaForma("D") + P(" AS dinheiro, ") + saldoDaForma("C") + P(" AS cheque, ") + saldoDaForma("P")
    + P(" AS pix, ") + saldoDaForma("T") + P(" AS cartao, c.observacao FROM caixa c WHERE c.id_sede = :id_sede");

} // namespace

CaixaStore::CaixaStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, P("caixa"), P("O movimento do caixa"))
{
}

bool CaixaStore::valorAceito(Money valor)
{
    return valor.cents() > 0 && valor.cents() < kLimiteCentavos;
}

QString CaixaStore::nomeTipo(const QString& codigo)
{
    return codigo == u"E" ? P("ENTRADA") : codigo == u"S" ? P("SAIDA") : QString();
}

QString CaixaStore::codigoTipo(const QString& nome)
{
    return nome == u"ENTRADA" ? P("E") : nome == u"SAIDA" ? P("S") : QString();
}

QString CaixaStore::nomeForma(const QString& codigo)
{
    for (const Forma& f : kFormas)
        if (codigo == QStringView(f.codigo))
            return QString::fromUtf16(f.nome);
    return {};
}

QString CaixaStore::codigoForma(const QString& nome)
{
    // An upper-case box may be typed without the accent.
    const QString texto = nome == u"CARTAO" ? P("CARTÃO") : nome;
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
    return {P("DINHEIRO"), P("PIX"), P("CARTÃO")};
}

void CaixaStore::confereForma(const QString& codigo)
{
    if (nomeForma(codigo).isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, kFormaInvalida);
}

db::Consulta CaixaStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    db::Consulta c{P("SELECT caixa.* FROM caixa WHERE id_sede = :id_sede"), P("data_caixa DESC"), P("id_caixa"),
                   {{P("id_sede"), m_sessao.AUXIdSedeAtiva}}};
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += P(" AND descricao LIKE :pesquisa");
        c.ordem.clear();
        c.parametros.insert(P("pesquisa"), padraoPesquisa(pesquisa));
    }
    return c;
}

std::optional<DadosCaixa> CaixaStore::carrega(const QString& idCaixa) const
{
    const QVariantMap l = linhaDaSede(idCaixa);
    if (l.isEmpty())
        return std::nullopt;
    return DadosCaixa{l.value(P("data_caixa")).toDate(),        l.value(P("tipo")).toString(),
                      l.value(P("descricao")).toString(),       Money::fromVariant(l.value(P("valor"))),
                      l.value(P("forma_pagamento")).toString(), l.value(P("observacao")).toString()};
}

const RegrasCampos<DadosCaixa>& CaixaStore::regras()
{
    static const RegrasCampos<DadosCaixa> r{
        {P("DbEdtData"), [](const DadosCaixa& d) { return d.data.isValid(); }, P("Preencha a data")},
        {P("DbCbTipo"), [](const DadosCaixa& d) { return !nomeTipo(d.tipo).isEmpty(); },
         P("Preencha com ENTRADA ou SAIDA")},
        {P("DbEdtValor"), [](const DadosCaixa& d) { return valorAceito(d.valor); }, P("Valor inválido")},
        {P("DbEdtDescricao"), [](const DadosCaixa& d) { return preenchido(d.descricao); },
         P("Preencha a descrição")},
        {P("DbCbFormaPagamento"), [](const DadosCaixa& d) { return !nomeForma(d.formaPagamento).isEmpty(); },
         kFormaInvalida},
    };
    return r;
}

DadosCaixa CaixaStore::movimentoDaSede(const QString& idCaixa) const
{
    std::optional<DadosCaixa> d = carrega(idCaixa);
    if (!d)
        throw Recusa(RecusaTipo::ForaDaSede, P("O movimento do caixa %1 não pertence à sede ativa").arg(idCaixa));
    return *d;
}

QString CaixaStore::insere(const DadosCaixa& d)
{
    regras().confere(d);
    db::Transaction t(m_db);
    const QString chave = QString::number(Query::insert(
        m_db,
        P("INSERT INTO caixa (id_usuario, tipo, descricao, valor, data_caixa, forma_pagamento, observacao, id_sede) "
          "VALUES (:id_usuario, :tipo, :descricao, :valor, :data_caixa, :forma_pagamento, :observacao, :id_sede)"),
        {{P(":id_usuario"), m_sessao.AUXIdUsuarioLogado.toInt()},
         {P(":tipo"), d.tipo},
         {P(":descricao"), toStoredText(d.descricao.trimmed())},
         {P(":valor"), d.valor.toSqlText()},
         {P(":data_caixa"), d.data},
         {P(":forma_pagamento"), d.formaPagamento},
         {P(":observacao"), toStoredText(d.observacao.trimmed())},
         {P(":id_sede"), m_sessao.AUXIdSedeAtiva}}));
    gravaLog(P("INCLUSÃO DO CAIXA ") + chave + P(" - ") + toScreenDate(d.data) + P(" / ") + d.descricao.trimmed());
    t.commit();
    return chave;
}

void CaixaStore::altera(const QString& idCaixa, const DadosCaixa& d)
{
    // An edit keeps the stored date whatever it is given (its screen shows that date, locked),
    // so a movement stored without one can still be corrected.
    regras().confere(d, {u"DbEdtData"});
    db::Transaction t(m_db);
    const DadosCaixa atual = movimentoDaSede(idCaixa);
    Query::execute(m_db,
                   P("UPDATE caixa SET tipo = :tipo, descricao = :descricao, valor = :valor, "
                     "forma_pagamento = :forma_pagamento, observacao = :observacao "
                     "WHERE id_caixa = :id_caixa AND id_sede = :id_sede"),
                   {{P(":tipo"), d.tipo},
                    {P(":descricao"), toStoredText(d.descricao.trimmed())},
                    {P(":valor"), d.valor.toSqlText()},
                    {P(":forma_pagamento"), d.formaPagamento},
                    {P(":observacao"), toStoredText(d.observacao.trimmed())},
                    {P(":id_caixa"), idCaixa},
                    {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
    gravaLog(P("ALTERAÇÃO DO CAIXA ") + idCaixa + P(" - ") + toScreenDate(atual.data) + P(" / ") + d.descricao.trimmed());
    t.commit();
}

void CaixaStore::exclui(const QString& idCaixa)
{
    db::Transaction t(m_db);
    const DadosCaixa atual = movimentoDaSede(idCaixa);
    Query::execute(m_db, P("DELETE FROM caixa WHERE id_caixa = :id_caixa AND id_sede = :id_sede"),
                   {{P(":id_caixa"), idCaixa}, {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
    gravaLog(P("EXCLUSÃO DO CAIXA ") + idCaixa + P(" - ") + FNCRemoveAcentos(atual.descricao) + P(" - ")
             + toScreenDate(atual.data));
    t.commit();
}

QString CaixaStore::lancaAutomatico(const QString& tipo, const QString& descricao, Money valor,
                                   const QString& formaPagamento)
{
    if (nomeTipo(tipo).isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, P("Preencha com ENTRADA ou SAIDA"));
    confereForma(formaPagamento);
    // A fully discounted payment still leaves its (zero) line; a negative one never.
    if (valor.cents() < 0 || valor.cents() >= kLimiteCentavos)
        throw Recusa(RecusaTipo::CampoInvalido, P("Valor inválido"));
    db::Transaction t(m_db);
    const QString chave = QString::number(Query::insert(
        m_db,
        P("INSERT INTO caixa (id_usuario, tipo, descricao, valor, data_caixa, forma_pagamento, id_sede) "
          "VALUES (:id_usuario, :tipo, :descricao, :valor, :data_caixa, :forma_pagamento, :id_sede)"),
        {{P(":id_usuario"), m_sessao.AUXIdUsuarioLogado.toInt()},
         {P(":tipo"), tipo},
         {P(":forma_pagamento"), formaPagamento},
         {P(":descricao"), descricao},
         {P(":valor"), valor.toSqlText()},
         {P(":data_caixa"), QDate::currentDate()},
         {P(":id_sede"), m_sessao.AUXIdSedeAtiva}}));
    t.commit();
    return chave;
}

CaixaStore::TotaisDia CaixaStore::totaisDoDia(const QDate& dia) const
{
    Query q(m_db, P("SELECT SUM(CASE WHEN c.tipo = 'E' THEN c.valor ELSE 0 END), "
                    "SUM(CASE WHEN c.tipo = 'S' THEN c.valor ELSE 0 END), SUM(")
                      + saldoDaForma("D") + P("), SUM(") + saldoDaForma("C") + P("), SUM(") + saldoDaForma("P")
                      + P("), SUM(") + saldoDaForma("T")
                      + P(") FROM caixa c WHERE c.id_sede = :id_sede AND c.data_caixa = :data_caixa"));
    q.bind(P(":id_sede"), m_sessao.AUXIdSedeAtiva);
    q.bind(P(":data_caixa"), dia);
    QVariantMap formas;
    ligaFormas(formas, P(":"));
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
    totais.saldo = totais.entradas - totais.saidas;
    return totais;
}

db::Consulta CaixaStore::relatorioDia(const QDate& dia) const
{
    db::Consulta c{kColunasRelatorio + P(" AND c.data_caixa = :data_caixa"), {}, P("c.id_caixa"),
                   {{P("id_sede"), m_sessao.AUXIdSedeAtiva}, {P("data_caixa"), dia}}};
    ligaFormas(c.parametros, {});
    return c;
}

db::Consulta CaixaStore::relatorioPeriodo(const QDate& inicial, const QDate& final) const
{
    db::Consulta c{kColunasRelatorio + P(" AND c.data_caixa >= :data_inicial AND c.data_caixa <= :data_final"),
                   P("c.data_caixa DESC"), P("c.id_caixa"),
                   {{P("id_sede"), m_sessao.AUXIdSedeAtiva}, {P("data_inicial"), inicial}, {P("data_final"), final}}};
    ligaFormas(c.parametros, {});
    return c;
}

} // namespace tervano::finance
