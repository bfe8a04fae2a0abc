/*
 * Keeps the active location's events (evento), their participants (evento_aluno) and their credit
 * and debit entries (evento_valores) on top of StoreDaSede. Writes to an event go through the
 * field rules, a transaction, confereSede on the event and a log line before commit. Participant
 * and value edits check the event's location the same way but write no log. Single-row deletes of
 * participants and values join back to evento to stay within the location. Reports come back as
 * Consulta values for the caller to run, except resumoRelatorio, which runs at once and returns
 * the totals.
 */
#include "events/store/eventostore.h"

#include "core/funcoes.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "db/query.h"
#include "db/transaction.h"

namespace tervano::events {

using db::Query;

namespace {

// Turns empty text into a typed null QString variant, so an optional phone is stored as NULL
// rather than as an empty string. Example: "" becomes NULL and "3333" stays "3333". There is no
// trimming, so " " is stored as a space.
QVariant textoOuNulo(const QString& texto)
{
    return texto.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(texto);
}

// Turns an empty key into a typed null Int variant, so an optional reference column gets NULL
// rather than an empty string.
QVariant chaveOuNula(const QString& chave)
{
    return chave.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(chave);
}

} // namespace

EventoStore::EventoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"evento"_s, u"O evento"_s)
{
}

db::Consulta EventoStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    // Ordered by name by default. Only a search changes the SQL, adding a LIKE on the name; any
    // other mode returns the whole list by name.
    db::Consulta c{u"SELECT evento.* FROM evento WHERE id_sede = :id_sede"_s,
                   u"nome"_s,
                   u"id_evento"_s,
                   {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += u" AND nome LIKE :pesquisa"_s;
        c.parametros.insert(u"pesquisa"_s, padraoPesquisa(pesquisa));
    }
    return c;
}

std::optional<DadosEvento> EventoStore::carrega(const QString& idEvento) const
{
    // An empty map means linhaDaSede found no row for the key, and the caller gets nullopt.
    const QVariantMap l = linhaDaSede(idEvento);
    if (l.isEmpty())
        return std::nullopt;
    // NULL columns read as empty strings, so a NULL phone or key loads as "" and is turned back
    // into NULL by textoOuNulo or chaveOuNula when saved.
    const auto t = [&l](const char* coluna) { return l.value(QString::fromLatin1(coluna)).toString(); };
    return DadosEvento{t("nome"),      t("local"),     l.value(u"data_evento"_s).toDate(),
                       t("telefone"),  t("celular"),   t("endereco"),
                       t("id_estado"), t("id_cidade"), t("id_bairro")};
}

const RegrasCampos<DadosEvento>& EventoStore::regras()
{
    // The last four entries use designated initializers to set mensagemEnter or noEnter, which are
    // handled inside RegrasCampos. The phones have no rule.
    static const RegrasCampos<DadosEvento> r{
        {u"DbEdtNome"_s, [](const DadosEvento& d) { return preenchido(d.nome); },
         u"Preencha o nome do evento"_s},
        {u"DbEdtLocal"_s, [](const DadosEvento& d) { return preenchido(d.local); },
         u"Preencha o local do evento"_s},
        {u"DbEdtDataEvento"_s, [](const DadosEvento& d) { return d.data.isValid(); },
         u"Preencha a data do evento"_s},
        {.campo = u"DbEdtEndereco"_s,
         .valido = [](const DadosEvento& d) { return preenchido(d.endereco); },
         .mensagem = u"Preencha o endereco"_s,
         .mensagemEnter = u"Preencha o endereço"_s},
        {.campo = u"DblCbEstado"_s,
         .valido = [](const DadosEvento& d) { return !d.idEstado.isEmpty(); },
         .mensagem = u"Preencha o nome do estado"_s,
         .noEnter = false},
        {.campo = u"DblCbCidade"_s,
         .valido = [](const DadosEvento& d) { return !d.idCidade.isEmpty(); },
         .mensagem = u"Preencha o nome da cidade"_s,
         .noEnter = false},
        {.campo = u"DblCbBairro"_s,
         .valido = [](const DadosEvento& d) { return !d.idBairro.isEmpty(); },
         .mensagem = u"Preencha o nome do bairro"_s,
         .noEnter = false},
    };
    return r;
}

QString EventoStore::insere(const DadosEvento& d)
{
    // The rules run before the transaction opens, so a refused record reaches no SQL.
    regras().confere(d);
    db::Transaction t(m_db);
    // Name, place and address are trimmed and passed through toStoredText. The phones are neither
    // trimmed nor converted; they only become NULL when empty.
    const QString chave =
        QString::number(Query::insert(m_db,
                                      u"INSERT INTO evento (id_sede, nome, local, data_evento, telefone, "
                                      u"celular, endereco, id_estado, id_cidade, "
                                      "id_bairro) VALUES (:id_sede, :nome, :local, :data_evento, :telefone, "
                                      ":celular, :endereco, :id_estado, "
                                      ":id_cidade, :id_bairro)"_s,
                                      {{u":id_sede"_s, m_sessao.AUXIdSedeAtiva},
                                       {u":nome"_s, toStoredText(d.nome.trimmed())},
                                       {u":local"_s, toStoredText(d.local.trimmed())},
                                       {u":data_evento"_s, d.data},
                                       {u":telefone"_s, textoOuNulo(d.telefone)},
                                       {u":celular"_s, textoOuNulo(d.celular)},
                                       {u":endereco"_s, toStoredText(d.endereco.trimmed())},
                                       {u":id_estado"_s, chaveOuNula(d.idEstado)},
                                       {u":id_cidade"_s, chaveOuNula(d.idCidade)},
                                       {u":id_bairro"_s, chaveOuNula(d.idBairro)}}));
    gravaLog(u"INCLUSÃO DO EVENTO "_s + chave + u" - "_s + d.nome.trimmed());
    t.commit();
    return chave;
}

void EventoStore::altera(const QString& idEvento, const DadosEvento& d)
{
    regras().confere(d);
    db::Transaction t(m_db);
    // The event is checked against the location inside the transaction, and the UPDATE repeats the
    // id_sede filter.
    confereSede(idEvento);
    Query::execute(
        m_db,
        u"UPDATE evento SET nome = :nome, local = :local, data_evento = :data_evento, telefone = :telefone, "
        "celular = :celular, endereco = :endereco, id_estado = :id_estado, id_cidade = :id_cidade, "
        "id_bairro = :id_bairro WHERE id_evento = :id AND id_sede = :id_sede"_s,
        {{u":nome"_s, toStoredText(d.nome.trimmed())},
         {u":local"_s, toStoredText(d.local.trimmed())},
         {u":data_evento"_s, d.data},
         {u":telefone"_s, textoOuNulo(d.telefone)},
         {u":celular"_s, textoOuNulo(d.celular)},
         {u":endereco"_s, toStoredText(d.endereco.trimmed())},
         {u":id_estado"_s, chaveOuNula(d.idEstado)},
         {u":id_cidade"_s, chaveOuNula(d.idCidade)},
         {u":id_bairro"_s, chaveOuNula(d.idBairro)},
         {u":id"_s, idEvento},
         {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    gravaLog(u"ALTERAÇÃO DO EVENTO "_s + idEvento + u" - "_s + d.nome.trimmed());
    t.commit();
}

void EventoStore::exclui(const QString& idEvento)
{
    db::Transaction t(m_db);
    // The row is read before the deletes so the log can still name the event. When nothing is
    // found, the key goes to confereSede to be checked against the location.
    const QVariantMap evento = linhaDaSede(idEvento);
    if (evento.isEmpty())
        confereSede(idEvento);
    // The rows that hang from the event go first, so its references never dangle.
    const db::Params chave{{u":id"_s, idEvento}};
    Query::execute(m_db, u"DELETE FROM evento_aluno WHERE id_evento = :id"_s, chave);
    Query::execute(m_db, u"DELETE FROM evento_valores WHERE id_evento = :id"_s, chave);
    // All three deletes filter by event key alone and rely on the location check above.
    Query::execute(m_db, u"DELETE FROM evento WHERE id_evento = :id"_s, chave);
    gravaLog(u"EXCLUSÃO DO EVENTO "_s + idEvento + u" - "_s +
             FNCRemoveAcentos(evento.value(u"nome"_s).toString()));
    t.commit();
}

QString EventoStore::clona(const QString& idEvento)
{
    db::Transaction t(m_db);
    // The event is checked against the location first. The insert copies its row in SQL and
    // returns the new key. Example: a 95-character name plus " - CLONE" makes 103 characters,
    // which are cut to 100 and end in " - CLO".
    confereSede(idEvento);
    // The copy's name keeps to the column's hundred characters.
    const QString novo = QString::number(Query::insert(
        m_db,
        u"INSERT INTO evento (id_sede, nome, local, data_evento, telefone, celular, endereco, id_estado, "
        u"id_cidade, "
        "id_bairro) SELECT id_sede, LEFT(CONCAT(nome, ' - CLONE'), 100), local, data_evento, telefone, "
        "celular, "
        "endereco, id_estado, id_cidade, id_bairro FROM evento WHERE id_evento = :id AND id_sede = :id_sede"_s,
        {{u":id"_s, idEvento}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}}));
    // Participants are copied in their original order, each with pago reset to 'NAO'.
    // evento_valores is not copied, and no log line is written for the clone.
    Query::execute(m_db,
                   u"INSERT INTO evento_aluno (id_evento, id_aluno, valor_aluno, pago) "
                   "SELECT :novo, id_aluno, valor_aluno, 'NAO' FROM evento_aluno WHERE id_evento = :id "
                   "ORDER BY id_evento_aluno"_s,
                   {{u":novo"_s, novo}, {u":id"_s, idEvento}});
    t.commit();
    return novo;
}

db::Consulta EventoStore::participantes(const QString& idEvento) const
{
    // The event's location limits the rows. The LEFT JOIN on aluno keeps a participant whose
    // student row is missing, with a NULL name.
    return {
        u"SELECT eal.id_evento_aluno, eal.id_evento, eal.id_aluno, al.nome_aluno, eal.valor_aluno, eal.pago "
        "FROM evento_aluno eal JOIN evento ev ON ev.id_evento = eal.id_evento "
        "LEFT JOIN aluno al ON al.id_aluno = eal.id_aluno WHERE eal.id_evento = :id_evento AND ev.id_sede = :id_sede"_s,
        u"al.nome_aluno"_s,
        u"eal.id_evento_aluno"_s,
        {{u"id_evento"_s, idEvento}, {u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
}

void EventoStore::conferePago(const QString& pago)
{
    // The comparison is exact, so a value that differs from kSim or kNao in case or spacing is
    // refused.
    if (pago != kSim && pago != kNao)
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha com SIM ou NAO"_s);
}

void EventoStore::incluiParticipante(const QString& idEvento, const QString& idAluno, Money valor,
                                     const QString& pago)
{
    // The student key and pago are checked before the transaction opens, so a bad value reaches no
    // SQL.
    if (idAluno.isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha o aluno"_s);
    conferePago(pago);
    db::Transaction t(m_db);
    confereSede(idEvento);
    // The student must belong to the active location; an unknown key gets the same Recusa.
    if (!Query::scalar(m_db, u"SELECT 1 FROM aluno WHERE id_aluno = :a AND id_sede = :s"_s,
                       {{u":a"_s, idAluno}, {u":s"_s, m_sessao.AUXIdSedeAtiva}})
             .isValid())
        throw Recusa(RecusaTipo::ForaDaSede, u"O aluno %1 não pertence à sede ativa"_s.arg(idAluno));
    // Locked read: two desks adding the same student at once cannot both pass.
    if (Query::scalar(m_db, u"SELECT 1 FROM evento_aluno WHERE id_evento = :e AND id_aluno = :a FOR UPDATE"_s,
                      {{u":e"_s, idEvento}, {u":a"_s, idAluno}})
            .isValid())
        throw Recusa(RecusaTipo::JaCadastrado, u"O aluno já se encontra inserido"_s);
    // After conferePago only the two accepted codes reach the pago column.
    Query::execute(
        m_db, u"INSERT INTO evento_aluno (id_evento, id_aluno, valor_aluno, pago) VALUES (:e, :a, :v, :p)"_s,
        {{u":e"_s, idEvento}, {u":a"_s, idAluno}, {u":v"_s, valor.toSqlText()}, {u":p"_s, pago}});
    t.commit();
}

void EventoStore::alteraParticipante(const QString& idEvento, const QString& idAluno, Money valor,
                                     const QString& pago)
{
    conferePago(pago);
    db::Transaction t(m_db);
    confereSede(idEvento);
    // The row is found by event and student. When the student is not a participant, nothing is
    // updated and no Recusa is raised.
    Query::execute(
        m_db, u"UPDATE evento_aluno SET valor_aluno = :v, pago = :p WHERE id_evento = :e AND id_aluno = :a"_s,
        {{u":v"_s, valor.toSqlText()}, {u":p"_s, pago}, {u":e"_s, idEvento}, {u":a"_s, idAluno}});
    t.commit();
}

void EventoStore::excluiParticipante(const QString& idEventoAluno)
{
    // The join to evento limits the delete to events of the active location. A key from another
    // location deletes nothing and raises nothing. No transaction or log line is used here.
    Query::execute(m_db,
                   u"DELETE eal FROM evento_aluno eal JOIN evento ev ON ev.id_evento = eal.id_evento "
                   "WHERE eal.id_evento_aluno = :k AND ev.id_sede = :s"_s,
                   {{u":k"_s, idEventoAluno}, {u":s"_s, m_sessao.AUXIdSedeAtiva}});
}

db::Consulta EventoStore::valores(const QString& idEvento) const
{
    // The CASE turns 'C' and 'D' into words, and any other code gives a NULL tipo_texto. An empty
    // order column is passed here and in relatorioValores.
    return {u"SELECT ev.id_evento_valores, ev.id_evento, ev.descricao, ev.tipo, "
            "CASE ev.tipo WHEN 'C' THEN 'CREDITO' WHEN 'D' THEN 'DEBITO' END AS tipo_texto, ev.valor "
            "FROM evento_valores ev JOIN evento e ON e.id_evento = ev.id_evento "
            "WHERE ev.id_evento = :id_evento AND e.id_sede = :id_sede"_s,
            QString(),
            u"ev.id_evento_valores"_s,
            {{u"id_evento"_s, idEvento}, {u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
}

QString EventoStore::codigoTipo(const QString& tipo)
{
    // Maps kCredito to "C" and kDebito to "D", the codes the evento_valores queries test for.
    // Anything else is refused.
    if (tipo == kCredito)
        return u"C"_s;
    if (tipo == kDebito)
        return u"D"_s;
    throw Recusa(RecusaTipo::CampoInvalido, u"Preencha com CREDITO ou DEBITO"_s);
}

void EventoStore::incluiValor(const QString& idEvento, const QString& descricao, const QString& tipo,
                              Money valor)
{
    // The description is trimmed and converted before the empty check, so a description of only
    // spaces is refused. The converted form is also what the duplicate check compares.
    const QString texto = toStoredText(descricao.trimmed());
    if (texto.isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha a descrição"_s);
    const QString codigo = codigoTipo(tipo);
    db::Transaction t(m_db);
    confereSede(idEvento);
    // A description already used in the same event is refused. The read uses FOR UPDATE inside the
    // transaction, so the check and the insert run under the same lock.
    if (Query::scalar(m_db,
                      u"SELECT 1 FROM evento_valores WHERE id_evento = :e AND descricao = :d FOR UPDATE"_s,
                      {{u":e"_s, idEvento}, {u":d"_s, texto}})
            .isValid())
        throw Recusa(RecusaTipo::JaCadastrado, u"Esta descrição já se encontra inserida"_s);
    Query::execute(
        m_db, u"INSERT INTO evento_valores (id_evento, descricao, tipo, valor) VALUES (:e, :d, :t, :v)"_s,
        {{u":e"_s, idEvento}, {u":d"_s, texto}, {u":t"_s, codigo}, {u":v"_s, valor.toSqlText()}});
    t.commit();
}

void EventoStore::alteraValor(const QString& idEvento, const QString& idEventoValores, const QString& tipo,
                              Money valor)
{
    // Only the type and the amount change. The description stays as it was, so the duplicate rule
    // of incluiValor is not touched.
    const QString codigo = codigoTipo(tipo);
    db::Transaction t(m_db);
    confereSede(idEvento);
    // Both keys must match, so an entry belonging to another event is not updated.
    Query::execute(
        m_db,
        u"UPDATE evento_valores SET tipo = :t, valor = :v WHERE id_evento = :e AND id_evento_valores = :k"_s,
        {{u":t"_s, codigo}, {u":v"_s, valor.toSqlText()}, {u":e"_s, idEvento}, {u":k"_s, idEventoValores}});
    t.commit();
}

void EventoStore::excluiValor(const QString& idEventoValores)
{
    // The join to evento limits the delete to events of the active location. A key from another
    // location deletes nothing, silently.
    Query::execute(m_db,
                   u"DELETE ev FROM evento_valores ev JOIN evento e ON e.id_evento = ev.id_evento "
                   "WHERE ev.id_evento_valores = :k AND e.id_sede = :s"_s,
                   {{u":k"_s, idEventoValores}, {u":s"_s, m_sessao.AUXIdSedeAtiva}});
}

db::Consulta EventoStore::relatorioParticipantes(const QString& idEvento) const
{
    // Inner joins to estado, cidade and bairro mean an event with any of those keys NULL gives no
    // rows, and so does an event without participants.
    return {
        u"SELECT ev.nome, ev.data_evento, ev.local, ev.endereco, ev.telefone, ev.celular, es.sigla_estado, "
        "es.nome_estado, ci.nome_cidade, ba.nome_bairro, eva.id_evento_aluno, eva.valor_aluno, eva.pago, "
        "al.nome_aluno "
        "FROM evento ev JOIN evento_aluno eva ON eva.id_evento = ev.id_evento "
        "JOIN aluno al ON al.id_aluno = eva.id_aluno JOIN estado es ON es.id_estado = ev.id_estado "
        "JOIN cidade ci ON ci.id_cidade = ev.id_cidade JOIN bairro ba ON ba.id_bairro = ev.id_bairro "
        "WHERE ev.id_evento = :id_evento AND ev.id_sede = :id_sede"_s,
        u"al.nome_aluno"_s,
        u"eva.id_evento_aluno"_s,
        {{u"id_evento"_s, idEvento}, {u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
}

db::Consulta EventoStore::relatorioValores(const QString& idEvento) const
{
    // Each entry fills exactly one of the two split columns. Example: tipo 'D' with valor 50 gives
    // valor_credito 0 and valor_debito 50.
    return {u"SELECT v.id_evento_valores, v.descricao, v.tipo, v.valor, "
            "IF(v.tipo = 'C', v.valor, 0) AS valor_credito, IF(v.tipo = 'D', v.valor, 0) AS valor_debito "
            "FROM evento_valores v JOIN evento e ON e.id_evento = v.id_evento "
            "WHERE v.id_evento = :id_evento AND e.id_sede = :id_sede"_s,
            QString(),
            u"v.id_evento_valores"_s,
            {{u"id_evento"_s, idEvento}, {u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
}

EventoStore::ResumoRelatorio EventoStore::resumoRelatorio(const QString& idEvento) const
{
    // COALESCE makes an event with no participants or entries total 0 instead of NULL. The LEFT
    // JOINs keep an event whose address parts are missing. Because CONCAT returns NULL when any
    // part is NULL, a known city with a NULL state gives an empty cidade.
    Query q = Query::run(
        m_db,
        u"SELECT ev.nome, ev.local, ev.endereco, CONCAT(ci.nome_cidade, '/', es.sigla_estado), "
        "ba.nome_bairro, ev.telefone, ev.celular, ev.data_evento, "
        "(SELECT COALESCE(SUM(valor_aluno), 0) FROM evento_aluno WHERE id_evento = ev.id_evento), "
        "(SELECT COALESCE(SUM(valor), 0) FROM evento_valores WHERE id_evento = ev.id_evento AND tipo = 'C'), "
        "(SELECT COALESCE(SUM(valor), 0) FROM evento_valores WHERE id_evento = ev.id_evento AND tipo = 'D') "
        "FROM evento ev LEFT JOIN estado es ON es.id_estado = ev.id_estado "
        "LEFT JOIN cidade ci ON ci.id_cidade = ev.id_cidade LEFT JOIN bairro ba ON ba.id_bairro = "
        "ev.id_bairro "
        "WHERE ev.id_evento = :id_evento AND ev.id_sede = :id_sede"_s,
        {{u":id_evento"_s, idEvento}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // No row covers both an unknown key and an event of another location.
    if (!q.next())
        throw Recusa(RecusaTipo::ForaDaSede, u"O evento %1 não pertence à sede ativa"_s.arg(idEvento));
    ResumoRelatorio r;
    // Values are read by position, so they must follow the order of the SELECT list above.
    r.nome = q.value(0).toString();
    r.local = q.value(1).toString();
    r.endereco = q.value(2).toString();
    r.cidade = q.value(3).toString();
    r.bairro = q.value(4).toString();
    r.telefone = q.value(5).toString();
    r.celular = q.value(6).toString();
    r.data = q.value(7).toDate();
    // participantes is the sum of valor_aluno over all participants, whether paid or not, rather
    // than a count.
    r.participantes = Money::fromVariant(q.value(8));
    r.creditos = Money::fromVariant(q.value(9));
    r.debitos = Money::fromVariant(q.value(10));
    return r;
}

} // namespace tervano::events
