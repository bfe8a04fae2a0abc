/*
 * Builds payment-booklet data for one student of the active location: the cover fields from the
 * student row, plus the open installments, and the late-payment line read from the settings file.
 * `carne` and `reimpressao` call `aluno` first, so a student of another location is refused before
 * any installment is read. Both then take their coupons from `parcelas` and differ only in which
 * installments they ask for and what date goes under "PROCESSAMENTO". `mensagemAtraso` and
 * `encargosAtraso` read the same two keys through `textoEncargo`. The first returns them as text,
 * the second as amounts.
 */
#include "finance/store/carnestore.h"

#include "core/recusa.h"
#include "core/session.h"
#include "core/settingsfile.h"
#include "core/texto.h"
#include "db/query.h"

namespace tervano::finance {

using db::Query;

namespace {

// The section both late-payment keys live under; `encargosAtraso` also names it in its error
// message.
const QString kSecaoAtraso = u"ATRASO_PAGAMENTO"_s;

// Returns the key's text exactly as stored, untrimmed; only `encargosAtraso` trims it.
QString textoEncargo(const SettingsFile& ini, const char* chave)
{
    return ini.value(kSecaoAtraso, P(chave));
}

} // namespace

CarneStore::CarneStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"aluno"_s, u"O aluno"_s)
{
}

AlunoCarne CarneStore::aluno(const QString& idAluno) const
{
    // Outer joins: a student without a neighbourhood (or city, or state) still gets his
    // booklet, with that part of the address blank.
    Query q = Query::run(
        m_db,
        u"SELECT al.id_aluno, al.nome_aluno, al.codigo_aluno, al.endereco, ci.nome_cidade, "
        "es.nome_estado, ba.nome_bairro, al.nome_responsavel, al.cpf_responsavel, al.data_cadastro "
        "FROM aluno al "
        "LEFT JOIN cidade ci ON ci.id_cidade = al.id_cidade "
        "LEFT JOIN estado es ON es.id_estado = al.id_estado "
        "LEFT JOIN bairro ba ON ba.id_bairro = al.id_bairro "
        "WHERE al.id_aluno = :id_aluno AND al.id_sede = :id_sede"_s,
        {{u":id_aluno"_s, idAluno}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // No row comes back both for an unknown key and for a student of another location, and both
    // are refused alike.
    if (!q.next())
        throw Recusa(RecusaTipo::ForaDaSede, u"O aluno %1 não pertence à sede ativa"_s.arg(idAluno));
    // The values follow the SELECT's column order, which is also AlunoCarne's field order; a null
    // outer-joined name reads as an empty string.
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
            q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
            q.value(8).toString(), q.value(9).toDate()};
}

QList<ParcelaCarne> CarneStore::parcelas(const QString& idAluno,
                                         const std::optional<QString>& idsParcelas) const
{
    // The key list travels as one bound value, so the statement stays the same text.
    const QString sql = u"SELECT id_contas_receber, data_emissao, data_vencimento, valor, codigo_barras "
                        "FROM contas_receber "
                        "WHERE id_aluno = :id_aluno AND id_sede = :id_sede AND status = 'A'"_s +
                        (idsParcelas ? u" AND FIND_IN_SET(id_contas_receber, :ids) > 0"_s : QString()) +
                        u" ORDER BY data_vencimento, id_contas_receber"_s;
    Query q(m_db, sql);
    q.bind({{u":id_aluno"_s, idAluno}, {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    // The `:ids` placeholder exists only when the filter was appended, so it is bound only then.
    // FIND_IN_SET matches whole elements: "12,40" selects 12 and 40, never 4.
    if (idsParcelas)
        q.bind(u":ids"_s, *idsParcelas);
    q.exec();
    QList<ParcelaCarne> lista;
    // Only status 'A' rows come back. `processamento` is left empty here; each caller fills it.
    while (q.next())
        lista.append({q.value(0).toString(),
                      q.value(1).toDate(),
                      q.value(2).toDate(),
                      Money::fromVariant(q.value(3)),
                      q.value(4).toString(),
                      {}});
    return lista;
}

Carne CarneStore::carne(const QString& idAluno) const
{
    // `aluno` runs before `parcelas`, so a foreign student throws before the installment query.
    Carne c{aluno(idAluno), parcelas(idAluno, std::nullopt)};
    for (ParcelaCarne& p : c.parcelas)
        p.processamento = c.aluno.dataCadastro;
    return c;
}

QList<ParcelaCarne> CarneStore::parcelasAbertas(const QString& idAluno) const
{
    // `parcelas` alone would give an empty list for a student of another location; `confereSede`
    // runs before it.
    confereSede(idAluno);
    return parcelas(idAluno, std::nullopt);
}

Carne CarneStore::reimpressao(const QString& idAluno, const QStringList& idsParcelas) const
{
    Carne c{aluno(idAluno), {}};
    QStringList chaves;
    // Only positive whole numbers are kept: "12" stays, while "0", "-3", "abc" and "" are dropped.
    for (const QString& id : idsParcelas) {
        bool numero = false;
        if (id.toLongLong(&numero) > 0 && numero)
            chaves << id;
    }
    // With no usable key there is no query at all, and the cover comes back with no coupons.
    if (chaves.isEmpty())
        return c;
    // The keys become one comma list, e.g. {"12","40"} gives "12,40", bound as a single value.
    c.parcelas = parcelas(idAluno, chaves.join(u','));
    for (ParcelaCarne& p : c.parcelas)
        p.processamento = p.emissao;
    return c;
}

QString CarneStore::mensagemAtraso(const SettingsFile& ini)
{
    // With MULTA "2,00" and POR DIA "0,10" this gives "Após o vencimento, multa de R$ 2,00 + R$
    // 0,10 ao dia".
    return u"Após o vencimento, multa de R$ "_s + textoEncargo(ini, "MULTA") + u" + R$ "_s +
           textoEncargo(ini, "POR DIA") + u" ao dia"_s;
}

EncargosAtraso CarneStore::encargosAtraso(const SettingsFile& ini)
{
    EncargosAtraso encargos;
    // Each key is paired with the field it fills, so both go through the same parse and check.
    const std::pair<const char*, Money*> chaves[] = {{"MULTA", &encargos.multa},
                                                     {"POR DIA", &encargos.porDia}};
    for (const auto& [chave, destino] : chaves) {
        const QString texto = textoEncargo(ini, chave).trimmed();
        // A blank key counts as zero; text that Money::parse cannot read gives no value.
        const std::optional<Money> valor =
            texto.isEmpty() ? std::optional<Money>(Money()) : Money::parse(texto);
        // Negative amounts are refused too. The loop stops at the first bad key, so with MULTA
        // "abc" the message names MULTA and `porDia` keeps its default.
        if (!valor || valor->cents() < 0) {
            encargos.erro = u"O valor de %1 em %2 no arquivo de configuração não é um valor válido: \"%3\". "
                            "Corrija-o na tela de parâmetros."_s.arg(P(chave), kSecaoAtraso, texto);
            return encargos;
        }
        *destino = *valor;
    }
    return encargos;
}

} // namespace tervano::finance
