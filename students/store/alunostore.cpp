/*
 * Reads and writes the students of the active location. insere and altera share kColunasComuns and
 * bindComum, so the INSERT and the UPDATE name the same columns and placeholders. Every write
 * first checks the field rules from regras(). It then runs its SQL, its log line and the
 * installment work in ContasReceberStore inside one db::Transaction, committing only after the
 * last step. listagem returns a query description for the grid. carrega turns a stored row back
 * into DadosAluno, with decimals shown with a comma as typed.
 */
#include "students/store/alunostore.h"

#include "students/store/categoriasalunostore.h"

#include "core/funcoes.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "core/tfuncoes.h"
#include "db/query.h"
#include "db/transaction.h"
#include "finance/store/contasreceberstore.h"

#include <QDateTime>

namespace tervano::students {

using db::Query;

namespace {

// A decimal box ("72,50"): as SQL wants it, or NULL when nothing was typed.
QVariant decimal(const QString& texto)
{
    // Trimming first makes a box holding only spaces become NULL.
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(FNCValorSQL(texto.trimmed()));
}

QString decimalTexto(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    // Example: a stored 72.5 becomes "72.50" and then "72,50", the form the box uses.
    return QString::number(valor.toDouble(), 'f', 2).replace(u'.', u',');
}

// The columns both writes take from the screen, bound by name.
void bindComum(Query& q, const DadosAluno& d)
{
    // Free texts are trimmed and passed through toStoredText. Masked fields such as phones and
    // CPFs are bound as given. An invalid birth date becomes NULL.
    q.bind({{u":nome_aluno"_s, toStoredText(d.nome.trimmed())},
            {u":id_cidade"_s, d.idCidade},
            {u":id_estado"_s, d.idEstado},
            {u":id_bairro"_s, d.idBairro},
            {u":endereco"_s, toStoredText(d.endereco.trimmed())},
            {u":complemento"_s, toStoredText(d.complemento.trimmed())},
            {u":data_nascimento"_s, d.dataNascimento.isValid() ? QVariant(d.dataNascimento) : QVariant()},
            {u":telefone1"_s, d.telefone1},
            {u":celular"_s, d.celular},
            {u":rg"_s, d.rg},
            {u":cpf"_s, d.cpf},
            {u":email"_s, toStoredText(d.email.trimmed())},
            {u":observacao"_s, toStoredText(d.observacao.trimmed())},
            {u":nome_responsavel"_s, toStoredText(d.nomeResponsavel.trimmed())},
            {u":telefone_responsavel"_s, d.telefoneResponsavel},
            {u":celular_responsavel"_s, d.celularResponsavel},
            {u":cpf_responsavel"_s, d.cpfResponsavel},
            {u":peso"_s, decimal(d.peso)},
            {u":altura"_s, decimal(d.altura)},
            {u":alergia"_s, toStoredText(d.alergia.trimmed())},
            {u":medicamento"_s, toStoredText(d.medicamento.trimmed())},
            {u":nacionalidade"_s, toStoredText(d.nacionalidade.trimmed())},
            {u":naturalidade"_s, toStoredText(d.naturalidade.trimmed())},
            {u":vacinas"_s, toStoredText(d.vacinas.trimmed())},
            {u":nome_responsavel2"_s, toStoredText(d.nomeResponsavel2.trimmed())},
            {u":telefone_responsavel2"_s, d.telefoneResponsavel2},
            {u":celular_responsavel2"_s, d.celularResponsavel2},
            {u":adquiriu_uniforme"_s, toStoredText(d.uniforme.trimmed())}});
}

// insere turns this list into ":nome_aluno, :id_cidade, ..." and altera into "nome_aluno =
// :nome_aluno, ...". A column added here therefore needs a matching bind in bindComum.
const QString kColunasComuns =
    u"nome_aluno, id_cidade, id_estado, id_bairro, endereco, complemento, data_nascimento, "
    "telefone1, celular, rg, cpf, email, observacao, nome_responsavel, telefone_responsavel, "
    "celular_responsavel, cpf_responsavel, peso, altura, alergia, medicamento, nacionalidade, "
    "naturalidade, vacinas, nome_responsavel2, telefone_responsavel2, celular_responsavel2, "
    "adquiriu_uniforme"_s;

void confereSexo(const QString& sexo)
{
    // Only "F" or "M" passes, so an empty sex is refused on insert. altera instead leaves the
    // stored sex alone.
    if (sexo != u"F" && sexo != u"M")
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha com FEMININO ou MASCULINO"_s);
}

} // namespace

AlunoStore::AlunoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"aluno"_s, u"O aluno"_s)
{
}

db::Consulta AlunoStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    // The pictures stay on the server: the grid only needs to know whether there is a photo.
    db::Consulta c{u"SELECT id_aluno, nome_aluno, data_nascimento, peso, sexo, ativo, id_combo, "
                   "COALESCE(LENGTH(img_foto), 0) > 0 AS tem_foto FROM aluno WHERE id_sede = :id_sede"_s,
                   u"nome_aluno"_s,
                   u"id_aluno"_s,
                   {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}}};
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += u" AND nome_aluno LIKE :pesquisa"_s;
        c.parametros.insert(u"pesquisa"_s, padraoPesquisa(pesquisa));
    }
    return c;
}

std::optional<DadosAluno> AlunoStore::carrega(const QString& chave) const
{
    const QVariantMap l = linhaDaSede(chave);
    // An empty row yields nullopt.
    if (l.isEmpty())
        return std::nullopt;
    auto t = [&l](const char* coluna) { return l.value(QString::fromLatin1(coluna)).toString(); };
    DadosAluno d;
    d.nome = t("nome_aluno");
    d.sexo = t("sexo");
    d.dataNascimento = l.value(u"data_nascimento"_s).toDate();
    d.cpf = t("cpf");
    d.rg = t("rg");
    d.nacionalidade = t("nacionalidade");
    d.naturalidade = t("naturalidade");
    d.telefone1 = t("telefone1");
    d.celular = t("celular");
    d.email = t("email");
    d.endereco = t("endereco");
    d.complemento = t("complemento");
    d.idEstado = t("id_estado");
    d.idCidade = t("id_cidade");
    d.idBairro = t("id_bairro");
    d.peso = decimalTexto(l.value(u"peso"_s));
    d.altura = decimalTexto(l.value(u"altura"_s));
    d.uniforme = t("adquiriu_uniforme");
    // Any value but "NAO" counts as active, including an empty or NULL column.
    d.ativo = t("ativo") != u"NAO";
    d.nomeResponsavel = t("nome_responsavel");
    d.cpfResponsavel = t("cpf_responsavel");
    d.telefoneResponsavel = t("telefone_responsavel");
    d.celularResponsavel = t("celular_responsavel");
    d.nomeResponsavel2 = t("nome_responsavel2");
    d.telefoneResponsavel2 = t("telefone_responsavel2");
    d.celularResponsavel2 = t("celular_responsavel2");
    d.vacinas = t("vacinas");
    d.alergia = t("alergia");
    d.medicamento = t("medicamento");
    d.observacao = t("observacao");
    // Each picture comes back as a present optional. It is an empty array when the column is NULL
    // or empty.
    d.foto = l.value(u"img_foto"_s).toByteArray();
    d.rgFrente = l.value(u"img_rg_frente"_s).toByteArray();
    d.rgVerso = l.value(u"img_rg_verso"_s).toByteArray();
    d.imagemCpf = l.value(u"img_cpf"_s).toByteArray();
    d.idCombo = t("id_combo");
    return d;
}

const RegrasCampos<DadosAluno>& AlunoStore::regras()
{
    using D = const DadosAluno&;
    // Built once on first call. The order of the entries is the order the screen checks them in.
    static const RegrasCampos<DadosAluno> r{
        {u"DbEdtNomeAluno"_s, [](D d) { return preenchido(d.nome); }, u"Preencha o nome do aluno"_s},
        {u"DbEdtDataNascimento"_s, [](D d) { return d.dataNascimento.isValid(); },
         u"Preencha a data de nascimento"_s},
        {.campo = u"DbEdtEndereco"_s,
         .valido = [](D d) { return preenchido(d.endereco); },
         .mensagem = u"Preencha o endereco"_s,
         .mensagemEnter = u"Preencha o endereço"_s},
        {.campo = u"DblCbEstado"_s,
         .valido = [](D d) { return !d.idEstado.isEmpty(); },
         .mensagem = u"Preencha o nome do estado"_s,
         .noEnter = false},
        {.campo = u"DblCbCidade"_s,
         .valido = [](D d) { return !d.idCidade.isEmpty(); },
         .mensagem = u"Preencha o nome da cidade"_s,
         .noEnter = false},
        {.campo = u"DblCbBairro"_s,
         .valido = [](D d) { return !d.idBairro.isEmpty(); },
         .mensagem = u"Preencha o nome do bairro"_s,
         .noEnter = false},
        {u"DbEdtNomeResponsavel"_s, [](D d) { return preenchido(d.nomeResponsavel); },
         u"Preencha o nome do responsável"_s},
        // Enter checks the responsible person's CPF itself; the save asks only that one is there.
        {.campo = u"DbEdtCpfResponsavel"_s,
         .valido = [](D d) { return temDigito(d.cpfResponsavel); },
         .mensagem = u"Preencha o CPF do Responsável"_s,
         .noEnter = false},
    };
    return r;
}

QString AlunoStore::insere(const DadosAluno& d, const PlanoInicial& plano)
{
    // The rules, the plan and the sex are checked before the transaction opens, so a refusal
    // writes nothing.
    regras().confere(d);
    if (plano.idCombo.isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha o combo"_s);
    confereSexo(d.sexo);
    // A plan of another location is refused by the generation below, inside this transaction.
    db::Transaction t(m_db);
    Query q(m_db,
            u"INSERT INTO aluno (id_sede, id_combo, ativo, data_cadastro, sexo, img_foto, img_rg_frente, "
            "img_rg_verso, img_cpf, "_s +
                kColunasComuns +
                u") VALUES (:id_sede, :id_combo, 'SIM', :data_cadastro, :sexo, :img_foto, :img_rg_frente, "
                ":img_rg_verso, :img_cpf, :"_s +
                QString(kColunasComuns).replace(u", "_s, u", :"_s) + u')');
    bindComum(q, d);
    // A picture never given is stored empty, not NULL: readers treat both as none.
    q.bind({{u":id_sede"_s, m_sessao.AUXIdSedeAtiva},
            {u":id_combo"_s, plano.idCombo},
            {u":data_cadastro"_s, QDateTime::currentDateTime()},
            {u":sexo"_s, d.sexo},
            {u":img_foto"_s, d.foto.value_or(QByteArray(""))},
            {u":img_rg_frente"_s, d.rgFrente.value_or(QByteArray(""))},
            {u":img_rg_verso"_s, d.rgVerso.value_or(QByteArray(""))},
            {u":img_cpf"_s, d.imagemCpf.value_or(QByteArray(""))}});
    q.exec();
    // The generated key is used both in the log line and for the installments that follow.
    const QString chave = q.lastInsertId().toString();
    gravaLogDaSede(u"INCLUSÃO DO ALUNO %1 - %2"_s.arg(chave, d.nome.trimmed()));
    // The installments are generated inside the same transaction. The student is committed only if
    // that generation succeeds.
    finance::ContasReceberStore(m_db, m_funcoes, m_sessao)
        .PROInsereContasReceber(chave, plano.idCombo, plano.primeiroVencimento, plano.quantidade);
    t.commit();
    return chave;
}

void AlunoStore::altera(const QString& chave, const DadosAluno& d)
{
    regras().confere(d);
    db::Transaction t(m_db);
    // The location check runs inside the transaction, before the update.
    confereSede(chave);
    QString sets;
    // Each column adds "col = :col, ". The trailing comma is absorbed by the fixed "ativo = ..."
    // that always follows.
    for (const QString& coluna : kColunasComuns.split(u", "_s))
        sets += coluna + u" = :"_s + coluna + u", "_s;
    // Only the pictures the user touched are written; the others stay as stored.
    const std::pair<const char*, const std::optional<QByteArray>*> imagens[] = {
        {"img_foto", &d.foto},
        {"img_rg_frente", &d.rgFrente},
        {"img_rg_verso", &d.rgVerso},
        {"img_cpf", &d.imagemCpf}};
    // A present optional is written even when empty, which clears the stored picture. An absent
    // one leaves it untouched.
    for (const auto& [coluna, valor] : imagens)
        if (valor->has_value())
            sets += P(coluna) + u" = :"_s + P(coluna) + u", "_s;
    // With an empty or unknown sex, the column is left out, so the stored value stays.
    const bool comSexo = d.sexo == u"F" || d.sexo == u"M";
    if (comSexo)
        sets += u"sexo = :sexo, "_s;
    Query q(
        m_db,
        u"UPDATE aluno SET "_s + sets +
            u"ativo = :ativo, data_alteracao = CURRENT_DATE WHERE id_aluno = :id_aluno AND id_sede = :id_sede"_s);
    bindComum(q, d);
    for (const auto& [coluna, valor] : imagens)
        if (valor->has_value())
            q.bind(u":"_s + P(coluna), **valor);
    if (comSexo)
        q.bind(u":sexo"_s, d.sexo);
    q.bind({{u":ativo"_s, d.ativo ? u"SIM"_s : u"NAO"_s},
            {u":id_aluno"_s, chave},
            {u":id_sede"_s, m_sessao.AUXIdSedeAtiva}});
    q.exec();
    // Installment status follows the new ativo. Categories are recalculated after the row is
    // written, because they read the stored birth date, weight and sex.
    finance::ContasReceberStore(m_db, m_funcoes, m_sessao).aplicaSituacaoAluno(chave, d.ativo);
    PROAtualizaCategoriaAluno(chave);
    gravaLogDaSede(u"ALTERAÇÃO DO ALUNO %1 - %2"_s.arg(chave, d.nome.trimmed()));
    t.commit();
}

void AlunoStore::exclui(const QString& chave, const QString& nome)
{
    db::Transaction t(m_db);
    confereSede(chave);
    // The delete is also limited to the active location. The log keeps the name the caller passed.
    Query::execute(m_db, u"DELETE FROM aluno WHERE id_aluno = :id AND id_sede = :s"_s,
                   {{u":id"_s, chave}, {u":s"_s, m_sessao.AUXIdSedeAtiva}});
    gravaLogDaSede(u"EXCLUSÃO DO ALUNO %1 - %2"_s.arg(chave, nome));
    t.commit();
}

void AlunoStore::PROAtualizaCategoriaAluno(const QString& chave)
{
    confereSede(chave);
    // The row is already written: its birth date, weight and sex are what count.
    atualizaCategorias(m_db, AlcanceCategorias::Aluno, chave, QDate::currentDate().year());
}

} // namespace tervano::students
