/*
 * Keeps the reminder schedule and message in the parameter table, builds the day's queue of
 * families owing open installments, fills the template for one family, and logs each contact or
 * snooze per installment. `parametros` reads the settings once into a mutable cache, which
 * `gravaParametros` overwrites after saving; `fila` and `mensagem` both read through it. `fila`
 * reads in three steps: the families triggered on the day, the students of those families, and
 * then their installments in slices. `registra` and `adia` write through `gravaContato`, which
 * checks the installments and inserts the contact and its per-installment rows inside a
 * transaction.
 */
#include "cobranca/store/lembretestore.h"

#include "cobranca/store/familia.h"
#include "core/contato.h"
#include "core/dates.h"
#include "core/recusa.h"
#include "core/store/pixsedestore.h"
#include "core/texto.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/transaction.h"

#include <algorithm>
#include <QDateTime>
#include <QHash>
#include <QSet>

namespace tervano::cobranca {

using db::Query;

namespace {

const QString kDias = u"COBRANCA_DIAS"_s;
const QString kModelo = u"COBRANCA_MODELO"_s;
// The range a schedule day may take. `parametros` checks it when reading and `gravaParametros`
// when saving. `kModeloMaximo` caps the template's length in characters, and only on save.
constexpr int kDiaMinimo = -60;
constexpr int kDiaMaximo = 365;
constexpr qsizetype kModeloMaximo = 1000;

// The one-letter code stored in `cobranca_contato.canal`.
QChar letraCanal(Canal c)
{
    switch (c) {
    case Canal::WhatsApp:
        return u'W';
    case Canal::Copia:
        return u'C';
    case Canal::Email:
        return u'E';
    case Canal::Adiado:
        return u'A';
    }
    return u'W';
}

// Reads back `letraCanal`'s letter. Any text other than C, E or A gives WhatsApp.
Canal canalDaLetra(const QString& l)
{
    if (l == u"C"_s)
        return Canal::Copia;
    if (l == u"E"_s)
        return Canal::Email;
    if (l == u"A"_s)
        return Canal::Adiado;
    return Canal::WhatsApp;
}

// For example, {-3, 0, 5} gives "-3,0,5", the form `parametros` splits back on commas.
QString textoDias(const QList<int>& dias)
{
    QStringList l;
    for (int d : dias)
        l << QString::number(d);
    return l.join(u',');
}

// "MARIA DA SILVA" -> "Maria": a message greets the person by the first name.
QString primeiroNome(const QString& nome)
{
    const QString primeiro = nome.trimmed().section(u' ', 0, 0);
    // `section` keeps the text before the first space, so "MARIA DA SILVA" gives "MARIA" and then
    // "M" + "aria". A blank name gives an empty greeting.
    return primeiro.isEmpty() ? primeiro : primeiro.left(1).toUpper() + primeiro.mid(1).toLower();
}

// Placeholders `:nomeN` for a list of values, bound by `bindLista`.
QString marcas(const QString& nome, qsizetype n)
{
    // For example, `marcas("v", 3)` gives ":v0, :v1, :v2". `bindLista` binds the values to the
    // same names in order, so both must be given the same name and a list of the same size.
    QStringList l;
    for (qsizetype i = 0; i < n; ++i)
        l << u":%1%2"_s.arg(nome).arg(i);
    return l.join(u", "_s);
}

template <typename T> void bindLista(Query& q, const QString& nome, const QList<T>& valores)
{
    for (qsizetype i = 0; i < valores.size(); ++i)
        q.bind(u":%1%2"_s.arg(nome).arg(i), QVariant::fromValue(valores.at(i)));
}

} // namespace

// Used when the base holds no non-blank COBRANCA_MODELO. `mensagem` gives {pix} its own trailing
// newline when filled, so without a PIX key no blank line is left.
QString ParametrosCobranca::modeloPadrao()
{
    return u"Olá, {responsavel}! Aqui é da {sede}.\n"
           "Consta em aberto:\n{parcelas}\n"
           "Total: {total}.\n"
           "{pix}"
           "Se já pagou, por favor desconsidere esta mensagem. Obrigado!"_s;
}

LembreteStore::LembreteStore(db::Database& db, const Session& sessao) : m_db(db), m_sessao(sessao) {}

bool LembreteStore::lembraNoDia(const QDate& vencimento, const QDate& dia, const QList<int>& dias)
{
    // `daysTo` counts from the due date to the day. Due on the 13th and checked on the 10th gives
    // -3, which matches the schedule day -3. An invalid date never matches.
    return vencimento.isValid() && dia.isValid() && dias.contains(int(vencimento.daysTo(dia)));
}

const ParametrosCobranca& LembreteStore::parametros() const
{
    // The first call fills the cache. Later calls return it without reading the base, so a value
    // changed there afterwards, other than through this store's `gravaParametros`, is not seen.
    if (m_parametros)
        return *m_parametros;
    // The days start from the struct's default and the template from `modeloPadrao`; each stays
    // when its row is missing.
    ParametrosCobranca p;
    p.modelo = ParametrosCobranca::modeloPadrao();
    Query q =
        Query::run(m_db, u"SELECT descricao, valor FROM parametro WHERE descricao IN (:dias, :modelo)"_s,
                   {{u":dias"_s, kDias}, {u":modelo"_s, kModelo}});
    while (q.next()) {
        const QString valor = q.value(1).toString();
        if (q.value(0).toString() == kDias) {
            // A value written by hand that is no list of days in range keeps the default.
            QList<int> dias;
            bool todos = true;
            for (const QString& parte : valor.split(u',', Qt::SkipEmptyParts)) {
                bool ok = false;
                const int d = parte.trimmed().toInt(&ok);
                todos = todos && ok && d >= kDiaMinimo && d <= kDiaMaximo;
                if (ok && !dias.contains(d))
                    dias << d;
            }
            if (todos && !dias.isEmpty()) {
                std::sort(dias.begin(), dias.end());
                p.dias = dias;
            }
        } else if (!valor.trimmed().isEmpty()) {
            // A blank template row keeps the default template.
            p.modelo = valor;
        }
    }
    m_parametros = p;
    return *m_parametros;
}

// The checks run in order (at least one day, each day in range, a non-blank template, its length)
// and throw on the first failure before anything is written.
void LembreteStore::gravaParametros(const ParametrosCobranca& parametros)
{
    ParametrosCobranca p = parametros;
    if (p.dias.isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, u"Informe ao menos um dia de lembrete"_s);
    for (int d : p.dias)
        if (d < kDiaMinimo || d > kDiaMaximo)
            throw Recusa(RecusaTipo::CampoInvalido,
                         u"Os dias de lembrete devem ficar entre %1 e %2"_s.arg(kDiaMinimo).arg(kDiaMaximo));
    if (p.modelo.trimmed().isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha a mensagem do lembrete"_s);
    if (p.modelo.size() > kModeloMaximo)
        throw Recusa(RecusaTipo::CampoInvalido,
                     u"A mensagem do lembrete deve ter no máximo %1 caracteres"_s.arg(kModeloMaximo));
    // Sorting and deduplicating make the stored text read back as the same list that is cached.
    std::sort(p.dias.begin(), p.dias.end());
    p.dias.erase(std::unique(p.dias.begin(), p.dias.end()), p.dias.end());
    // Both rows go in one statement. Where a row with the key already exists, only `valor` is
    // updated and `observacao` stays as first written.
    Query::execute(
        m_db,
        u"INSERT INTO parametro (descricao, valor, observacao) VALUES "
        "(:n1, :v1, 'Cobrança'), (:n2, :v2, 'Cobrança') "
        "ON DUPLICATE KEY UPDATE valor = VALUES(valor)"_s,
        {{u":n1"_s, kDias}, {u":v1"_s, textoDias(p.dias)}, {u":n2"_s, kModelo}, {u":v2"_s, p.modelo}});
    // The cache takes the normalized copy, so `parametros` returns the sorted, deduplicated days
    // without reading the base again.
    m_parametros = p;
}

QList<Lembrete> LembreteStore::fila(const QDate& dia) const
{
    const ParametrosCobranca& p = parametros();
    QList<QDate> vencimentos;
    int antes = 0;
    // Each schedule day d marks the due date dia - d as reminded today. `antes` is the largest
    // number of days before a due date. For example, with {-3, 0, 5, 15} on the 10th, the due
    // dates are the 13th, the 10th, the 5th and fifteen days back, and `antes` is 3, so `limite`
    // is the 13th. With no negative day, `limite` is the day itself.
    for (int d : p.dias) {
        vencimentos << dia.addDays(-d);
        antes = std::max(antes, -d);
    }
    const QDate limite = dia.addDays(antes);
    // The family is a text over the student's record, not a key: matching it inside one
    // statement made the server work it out for every pair of installment and family. So:
    // the families with an installment to remind today (on the schedule, or whose snooze
    // ends today, and not snoozed past today), read once; ...
    Query gatilho(
        m_db, u"SELECT DISTINCT %2 FROM aluno al WHERE al.id_sede = :id_sede AND al.id_aluno IN "
              "(SELECT cr.id_aluno FROM contas_receber cr WHERE cr.id_sede = :id_sede AND cr.status = 'A' "
              "AND (cr.data_vencimento IN (%1) OR EXISTS (SELECT 1 FROM cobranca_contato_parcela a "
              "WHERE a.id_contas_receber = cr.id_contas_receber AND a.lembrete = 0 AND a.adiado_ate = :dia)) "
              "AND NOT EXISTS (SELECT 1 FROM cobranca_contato_parcela a WHERE a.id_contas_receber = "
              "cr.id_contas_receber AND a.lembrete = 0 AND a.adiado_ate > :dia))"_s.arg(
                  marcas(u"v"_s, vencimentos.size()), sqlFamilia()));
    // %1 holds `:v0`… for the due dates, bound by `bindLista` below. The stored or default
    // schedule is never empty, so the IN list has at least one item.
    gatilho.bind(u":id_sede"_s, m_sessao.AUXIdSedeAtiva);
    gatilho.bind(u":dia"_s, dia);
    bindLista(gatilho, u"v"_s, vencimentos);
    gatilho.exec();
    QSet<QString> familias;
    while (gatilho.next())
        familias.insert(gatilho.value(0).toString());
    // With no triggered family there is no queue, and the two heavier reads are skipped.
    if (familias.isEmpty())
        return {};

    // ... every student of the location owing up to the last "before" day, named once with
    // his family, the members kept here; ...
    Query membros(m_db,
                  u"SELECT %1, %2, %3, COALESCE(al.email, ''), al.id_aluno, al.nome_aluno FROM aluno al "
                  "WHERE al.id_sede = :id_sede AND al.id_aluno IN (SELECT cr.id_aluno FROM contas_receber cr "
                  "WHERE cr.id_sede = :id_sede AND cr.status = 'A' AND cr.data_vencimento <= :limite) "
                  "ORDER BY al.nome_aluno, al.id_aluno"_s.arg(sqlFamilia(), sqlResponsavel(), sqlTelefone()));
    membros.bind(u":id_sede"_s, m_sessao.AUXIdSedeAtiva);
    membros.bind(u":dia"_s, dia);
    membros.bind(u":limite"_s, limite);
    membros.exec();
    QList<Lembrete> fila;
    QHash<QString, qsizetype> posicao;
    QHash<qint64, qsizetype> familiaDoAluno;
    QHash<qint64, QString> nomeDoAluno;
    QList<qint64> ids;
    // Rows come ordered by student name, so the first member read sets the family's name, phone
    // and e-mail, and families enter `fila` in that order before the final sort. Students of
    // families not triggered today are skipped even when they owe up to `limite`.
    while (membros.next()) {
        const QString familia = membros.value(0).toString();
        if (!familias.contains(familia))
            continue;
        auto it = posicao.constFind(familia);
        if (it == posicao.constEnd()) {
            Lembrete l;
            l.responsavel.familia = familia;
            l.responsavel.nome = membros.value(1).toString();
            l.responsavel.telefone = membros.value(2).toString();
            l.responsavel.celular = celularBrasil(l.responsavel.telefone);
            l.responsavel.email = membros.value(3).toString().trimmed();
            it = posicao.insert(familia, fila.size());
            fila.append(l);
        }
        // A sibling's record may lack the phone another one has: the family is reached on any.
        Responsavel& r = fila[*it].responsavel;
        // Once a Brazilian mobile is found it is kept. Before that, a later sibling's mobile
        // replaces the phone, and a phone with no mobile is taken only while the kept one is
        // empty.
        if (!r.celular) {
            const QString telefone = membros.value(2).toString();
            if (const std::optional<QString> celular = celularBrasil(telefone)) {
                r.telefone = telefone;
                r.celular = celular;
            } else if (r.telefone.isEmpty()) {
                r.telefone = telefone;
            }
        }
        if (r.email.isEmpty())
            r.email = membros.value(3).toString().trimmed();
        const qint64 idAluno = membros.value(4).toLongLong();
        fila[*it].responsavel.idsAlunos << idAluno;
        fila[*it].responsavel.alunos << membros.value(5).toString();
        // `familiaDoAluno` maps each student to his family's index in `fila`, which holds until
        // the sort at the end. `ids` keeps the students for the installment read.
        familiaDoAluno.insert(idAluno, *it);
        nomeDoAluno.insert(idAluno, membros.value(5).toString());
        ids << idAluno;
    }

    // ... and their open installments with this day's contacts, by the students' key, a slice
    // at a time (a statement takes at most 65,535 values).
    constexpr qsizetype kFatia = 10000;
    // Placeholders here are positional and bound in the order they appear: the join's day, then
    // the location, the limit, and then each id. For example, 25,000 students are read in three
    // statements of 10,000, 10,000 and 5,000 ids.
    for (qsizetype inicio = 0; inicio < ids.size(); inicio += kFatia) {
        const QList<qint64> fatia = ids.mid(inicio, kFatia);
        Query q(
            m_db,
            u"SELECT cr.id_aluno, cr.id_contas_receber, cr.data_vencimento, cr.valor, "
            "COALESCE(cr.codigo_barras, ''), c.data_hora, c.canal, COALESCE(u.nome, u.login) "
            "FROM contas_receber cr "
            "LEFT JOIN cobranca_contato_parcela e ON e.id_contas_receber = cr.id_contas_receber "
            "AND e.dia = ? AND e.lembrete = 1 "
            "LEFT JOIN cobranca_contato c ON c.id_cobranca_contato = e.id_cobranca_contato "
            "LEFT JOIN usuario u ON u.id_usuario = c.id_usuario "
            "WHERE cr.id_sede = ? AND cr.status = 'A' AND cr.data_vencimento <= ? AND cr.id_aluno IN ("_s +
                QStringList(fatia.size(), u"?"_s).join(u',') +
                u") ORDER BY cr.data_vencimento, cr.id_aluno, cr.id_contas_receber"_s);
        int pos = 0;
        q.bindPosicao(pos++, dia);
        q.bindPosicao(pos++, m_sessao.AUXIdSedeAtiva);
        q.bindPosicao(pos++, limite);
        for (qint64 id : fatia)
            q.bindPosicao(pos++, id);
        q.exec();
        while (q.next()) {
            const qint64 idAluno = q.value(0).toLongLong();
            // Every id in the slice came from `membros`, so each has an entry in `familiaDoAluno`.
            Lembrete& l = fila[familiaDoAluno.value(idAluno)];
            ParcelaLembrete parcela{q.value(1).toLongLong(),        idAluno,
                                    nomeDoAluno.value(idAluno),     q.value(2).toDate(),
                                    Money::fromVariant(q.value(3)), q.value(4).toString()};
            l.total += parcela.valor;
            l.parcelas.append(parcela);
            // Of the day's reminder contacts on the family's installments, the one with the latest
            // time is kept. Installments with no contact row give a null `data_hora` and are
            // skipped. `adiadoAte` is left empty because only reminder rows (`lembrete = 1`) are
            // joined.
            if (!q.value(5).isNull() && (!l.contato || l.contato->quando < q.value(5).toDateTime()))
                l.contato = ContatoLembrete{
                    q.value(5).toDateTime(), canalDaLetra(q.value(6).toString()), q.value(7).toString(), {}};
        }
    }
    // Rows arrive by due date and then student id. Re-sorting by due date and then name puts
    // siblings' installments of the same day in name order, and the stable sort keeps the read
    // order for equal pairs.
    for (Lembrete& l : fila)
        std::stable_sort(l.parcelas.begin(), l.parcelas.end(),
                         [](const ParcelaLembrete& a, const ParcelaLembrete& b) {
                             if (a.vencimento != b.vencimento)
                                 return a.vencimento < b.vencimento;
                             return a.nomeAluno < b.nomeAluno;
                         });
    // The family key breaks ties, so two responsibles of the same name stay in a fixed order.
    std::stable_sort(fila.begin(), fila.end(), [](const Lembrete& a, const Lembrete& b) {
        if (a.responsavel.nome != b.responsavel.nome)
            return a.responsavel.nome < b.responsavel.nome;
        return a.responsavel.familia < b.responsavel.familia;
    });
    return fila;
}

QString LembreteStore::mensagem(const Lembrete& lembrete) const
{
    const ParametrosCobranca& p = parametros();
    // The reference is "COB" followed by the first installment's id, or COB0 with no installments.
    // When `payload` returns an empty text, {pix} is filled with nothing.
    QString pix =
        pix::PixSedeStore(m_db, m_sessao)
            .payload(
                lembrete.total,
                u"COB%1"_s.arg(lembrete.parcelas.isEmpty() ? 0 : lembrete.parcelas.constFirst().idParcela));
    if (!pix.isEmpty())
        pix = u"PIX copia e cola:\n%1\n"_s.arg(pix);
    QStringList linhas, vencimentos, valores;
    for (const ParcelaLembrete& parcela : lembrete.parcelas) {
        linhas << u"• %1 – venc. %2 – %3"_s.arg(parcela.nomeAluno, toScreenDate(parcela.vencimento),
                                                parcela.valor.toReais());
        vencimentos << toScreenDate(parcela.vencimento);
        valores << parcela.valor.toReais();
    }
    // Each placeholder is replaced wherever it appears. Only {parcelas} depends on the list
    // passed, so the loop below can refill the template with a shorter list.
    const auto preenche = [&](const QStringList& lista) {
        QString texto = p.modelo;
        texto.replace(u"{responsavel}"_s, primeiroNome(lembrete.responsavel.nome));
        texto.replace(u"{alunos}"_s, lembrete.responsavel.alunos.join(u", "_s));
        texto.replace(u"{parcelas}"_s, lista.join(u'\n'));
        texto.replace(u"{vencimentos}"_s, vencimentos.join(u", "_s));
        texto.replace(u"{valores}"_s, valores.join(u", "_s));
        texto.replace(u"{total}"_s, lembrete.total.toReais());
        texto.replace(u"{sede}"_s, m_sessao.AUXNomeSedeAtiva);
        texto.replace(u"{pix}"_s, pix);
        return texto;
    };
    // A long list is cut from its end until the link fits; the total still says it all.
    const QString numero = lembrete.responsavel.celular.value_or(u"+5511999999999"_s);
    QString texto = preenche(linhas);
    // For example, with 12 lines too long for the link, n goes 11, 10 and so on, and the text
    // keeps the first n lines plus "… e mais 12-n parcela(s)" until the encoded link fits. At n =
    // 1 the loop stops even if the link is still too long, so at least one line always stays.
    for (qsizetype n = linhas.size() - 1;
         n >= 1 && linkWhatsApp(numero, texto).toEncoded().size() > kLimiteLinkWhatsApp; --n) {
        QStringList cortada = linhas.mid(0, n);
        cortada << u"… e mais %1 parcela(s)"_s.arg(linhas.size() - n);
        texto = preenche(cortada);
    }
    return texto;
}

namespace {

// Writes the contact and its installments' rows in one transaction. The rows' key refuses a
// second reminder of an installment on the day.
void gravaContato(db::Database& db, const Session& sessao, const Lembrete& lembrete, const QDate& dia,
                  Canal canal, const QDate& adiadoAte)
{
    // The ids come from the line as it was read, so installments settled or moved since then are
    // still listed. The checks below sort them out.
    if (lembrete.parcelas.isEmpty())
        throw Recusa(RecusaTipo::SemDados, u"Não há parcelas nesse lembrete"_s);
    QList<qint64> ids;
    for (const ParcelaLembrete& p : lembrete.parcelas)
        ids << p.idParcela;
    db::Transaction t(db);
    // Only the location's installments; of them, only those still open: a line read before a
    // payment or a plan change still names the ones settled since, and those are left out.
    {
        Query q(db,
                u"SELECT COUNT(*), COALESCE(SUM(status = 'A'), 0) FROM contas_receber "
                "WHERE id_sede = :id_sede AND id_contas_receber IN (%1)"_s.arg(marcas(u"p"_s, ids.size())));
        q.bind(u":id_sede"_s, sessao.AUXIdSedeAtiva);
        bindLista(q, u"p"_s, ids);
        q.exec();
        q.next();
        // COUNT(*) below the number of ids means some id is not an installment of the active
        // location. The SUM counts the open ones: with none open the contact is refused, and with
        // at least one open only the open ones get a row below.
        if (q.value(0).toInt() != ids.size())
            throw Recusa(RecusaTipo::ForaDaSede, u"Há parcela que não pertence à sede ativa no lembrete"_s);
        if (q.value(1).toInt() == 0)
            throw Recusa(RecusaTipo::ParcelaIndisponivel,
                         u"As parcelas desse lembrete não estão mais em aberto. Pesquise de novo."_s);
    }
    // The family key and the name are cut to 120 and 80 characters. `adiado_ate` is a null date
    // when no valid date was given, as for `registra`. NOW() stamps the server's time.
    const qint64 contato = Query::insert(
        db,
        u"INSERT INTO cobranca_contato (id_sede, familia, responsavel, dia, canal, adiado_ate, total, "
        u"id_usuario, "
        "data_hora) VALUES (:id_sede, :familia, :responsavel, :dia, :canal, :adiado, :total, :usuario, NOW())"_s,
        {{u":id_sede"_s, sessao.AUXIdSedeAtiva},
         {u":familia"_s, lembrete.responsavel.familia.left(120)},
         {u":responsavel"_s, lembrete.responsavel.nome.left(80)},
         {u":dia"_s, dia},
         {u":canal"_s, QString(letraCanal(canal))},
         {u":adiado"_s, adiadoAte.isValid() ? QVariant(adiadoAte) : QVariant(QMetaType(QMetaType::QDate))},
         {u":total"_s, lembrete.total.toSqlText()},
         {u":usuario"_s, sessao.AUXIdUsuarioLogado}});
    // INSERT … SELECT writes one row per installment that is still open and of the location, so
    // settled ones are left out without an error. `lembrete` is 1 for a send and 0 for a snooze.
    Query q(
        db,
        u"INSERT INTO cobranca_contato_parcela (id_contas_receber, dia, lembrete, id_cobranca_contato, "
        "adiado_ate) SELECT cr.id_contas_receber, :dia, :lembrete, :contato, :adiado FROM contas_receber cr "
        "WHERE cr.id_sede = :id_sede AND cr.status = 'A' AND cr.id_contas_receber IN (%1)"_s.arg(
            marcas(u"p"_s, ids.size())));
    q.bind(u":dia"_s, dia);
    q.bind(u":lembrete"_s, canal == Canal::Adiado ? 0 : 1);
    q.bind(u":contato"_s, contato);
    q.bind(u":adiado"_s, adiadoAte.isValid() ? QVariant(adiadoAte) : QVariant(QMetaType(QMetaType::QDate)));
    q.bind(u":id_sede"_s, sessao.AUXIdSedeAtiva);
    bindLista(q, u"p"_s, ids);
    // A duplicate-key error becomes Recusa JaCadastrado. Any other database error is rethrown, and
    // in both cases `t` is never committed.
    try {
        q.exec();
    } catch (const db::DbError& e) {
        if (e.kind() == db::DbErrorKind::Duplicate)
            throw Recusa(RecusaTipo::JaCadastrado,
                         u"Lembrete já enviado hoje para %1"_s.arg(lembrete.responsavel.nome));
        throw;
    }
    t.commit();
}

} // namespace

void LembreteStore::registra(const Lembrete& lembrete, const QDate& dia, Canal canal)
{
    // A snooze needs an end date, which only `adia` takes. Here an invalid date is passed, so
    // `adiado_ate` is written as null.
    if (canal == Canal::Adiado)
        throw Recusa(RecusaTipo::CampoInvalido, u"Use adiar para adiar um lembrete"_s);
    gravaContato(m_db, m_sessao, lembrete, dia, canal, {});
}

void LembreteStore::adia(const Lembrete& lembrete, const QDate& dia, const QDate& ate)
{
    // The end must be at least the day after: a snooze on the 10th until the 10th is refused, and
    // until the 11th is accepted.
    if (!ate.isValid() || ate <= dia)
        throw Recusa(RecusaTipo::CampoInvalido,
                     u"A data para adiar deve ser posterior a %1"_s.arg(toScreenDate(dia)));
    // The newest snooze is the one in force: a second one of the day replaces the first, and
    // one of an earlier day still running is ended the day before (its history stays).
    db::Transaction t(m_db);
    QList<qint64> ids;
    for (const ParcelaLembrete& p : lembrete.parcelas)
        ids << p.idParcela;
    if (!ids.isEmpty()) {
        // The join on `contas_receber` limits the delete and the update below to installments of
        // the active location.
        Query q(m_db, u"DELETE a FROM cobranca_contato_parcela a JOIN contas_receber cr "
                      "ON cr.id_contas_receber = a.id_contas_receber AND cr.id_sede = :id_sede "
                      "WHERE a.dia = :dia AND a.lembrete = 0 AND a.id_contas_receber IN (%1)"_s.arg(
                          marcas(u"p"_s, ids.size())));
        q.bind(u":id_sede"_s, m_sessao.AUXIdSedeAtiva);
        q.bind(u":dia"_s, dia);
        bindLista(q, u"p"_s, ids);
        q.exec();
        // For example, a snooze written on the 5th until the 20th and replaced on the 10th gets
        // `adiado_ate` the 9th, so it no longer blocks the queue from the 10th. Snoozes ending on
        // or before the day are left as they are.
        Query e(
            m_db,
            u"UPDATE cobranca_contato_parcela a JOIN contas_receber cr "
            "ON cr.id_contas_receber = a.id_contas_receber AND cr.id_sede = :id_sede "
            "SET a.adiado_ate = DATE_SUB(:dia, INTERVAL 1 DAY) "
            "WHERE a.dia < :dia AND a.lembrete = 0 AND a.adiado_ate > :dia AND a.id_contas_receber IN (%1)"_s
                .arg(marcas(u"p"_s, ids.size())));
        e.bind(u":id_sede"_s, m_sessao.AUXIdSedeAtiva);
        e.bind(u":dia"_s, dia);
        bindLista(e, u"p"_s, ids);
        e.exec();
    }
    // With an empty line, `gravaContato` throws `SemDados` and `t` is not committed, so the
    // cleanup above is not kept either.
    gravaContato(m_db, m_sessao, lembrete, dia, Canal::Adiado, ate);
    t.commit();
}

db::Consulta LembreteStore::historico(qint64 idAluno) const
{
    // Returns the statement, its order and its key for the caller to run, not rows. The parameter
    // names are given without the colon.
    db::Consulta c;
    // The WHERE keeps only this student's installment rows, so `parcelas` and `valor` count his
    // share of each contact, not the whole family's.
    c.sql =
        u"SELECT c.id_cobranca_contato, c.dia, c.data_hora, "
        "CASE c.canal WHEN 'W' THEN 'WHATSAPP' WHEN 'C' THEN 'COPIADO' WHEN 'E' THEN 'E-MAIL' "
        "ELSE 'ADIADO' END AS canal, c.adiado_ate, c.responsavel, COALESCE(u.nome, u.login) AS usuario, "
        "COUNT(*) AS parcelas, SUM(cr.valor) AS valor "
        "FROM cobranca_contato c JOIN cobranca_contato_parcela p ON p.id_cobranca_contato = "
        "c.id_cobranca_contato "
        "JOIN contas_receber cr ON cr.id_contas_receber = p.id_contas_receber "
        "JOIN usuario u ON u.id_usuario = c.id_usuario "
        "WHERE c.id_sede = :id_sede AND cr.id_aluno = :id_aluno "
        "GROUP BY c.id_cobranca_contato, c.dia, c.data_hora, c.canal, c.adiado_ate, c.responsavel, u.nome, "
        "u.login"_s;
    c.ordem = u"c.data_hora DESC, c.id_cobranca_contato DESC"_s;
    c.chave = u"c.id_cobranca_contato"_s;
    c.parametros = {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}, {u"id_aluno"_s, idAluno}};
    return c;
}

} // namespace tervano::cobranca
