#include "students/store/alunostore.h"

#include "students/store/categoriasalunostore.h"

#include "core/funcoes.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/textrules.h"
#include "core/texto.h"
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
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(FNCValorSQL(texto.trimmed()));
}

QString decimalTexto(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    return QString::number(valor.toDouble(), 'f', 2).replace(u'.', u',');
}

// The columns both writes take from the screen, bound by name.
void bindComum(Query& q, const DadosAluno& d)
{
    q.bind({{P(":nome_aluno"), toStoredText(d.nome.trimmed())},
            {P(":id_cidade"), d.idCidade},
            {P(":id_estado"), d.idEstado},
            {P(":id_bairro"), d.idBairro},
            {P(":endereco"), toStoredText(d.endereco.trimmed())},
            {P(":complemento"), toStoredText(d.complemento.trimmed())},
            {P(":data_nascimento"), d.dataNascimento.isValid() ? QVariant(d.dataNascimento) : QVariant()},
            {P(":telefone1"), d.telefone1},
            {P(":celular"), d.celular},
            {P(":rg"), d.rg},
            {P(":cpf"), d.cpf},
            {P(":email"), toStoredText(d.email.trimmed())},
            {P(":observacao"), toStoredText(d.observacao.trimmed())},
            {P(":nome_responsavel"), toStoredText(d.nomeResponsavel.trimmed())},
            {P(":telefone_responsavel"), d.telefoneResponsavel},
            {P(":celular_responsavel"), d.celularResponsavel},
            {P(":cpf_responsavel"), d.cpfResponsavel},
            {P(":peso"), decimal(d.peso)},
            {P(":altura"), decimal(d.altura)},
            {P(":alergia"), toStoredText(d.alergia.trimmed())},
            {P(":medicamento"), toStoredText(d.medicamento.trimmed())},
            {P(":nacionalidade"), toStoredText(d.nacionalidade.trimmed())},
            {P(":naturalidade"), toStoredText(d.naturalidade.trimmed())},
            {P(":vacinas"), toStoredText(d.vacinas.trimmed())},
            {P(":nome_responsavel2"), toStoredText(d.nomeResponsavel2.trimmed())},
            {P(":telefone_responsavel2"), d.telefoneResponsavel2},
            {P(":celular_responsavel2"), d.celularResponsavel2},
            {P(":adquiriu_uniforme"), toStoredText(d.uniforme.trimmed())}});
}

const QString kColunasComuns = P("nome_aluno, id_cidade, id_estado, id_bairro, endereco, complemento, data_nascimento, "
                                 "telefone1, celular, rg, cpf, email, observacao, nome_responsavel, telefone_responsavel, "
                                 "celular_responsavel, cpf_responsavel, peso, altura, alergia, medicamento, nacionalidade, "
                                 "naturalidade, vacinas, nome_responsavel2, telefone_responsavel2, celular_responsavel2, "
                                 "adquiriu_uniforme");

void confereSexo(const QString& sexo)
{
    if (sexo != u"F" && sexo != u"M")
        throw Recusa(RecusaTipo::CampoInvalido, P("Preencha com FEMININO ou MASCULINO"));
}

} // namespace

AlunoStore::AlunoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, P("aluno"), P("O aluno"))
{
}

db::Consulta AlunoStore::listagem(db::ModoListagem modo, const QString& pesquisa) const
{
    // The pictures stay on the server: the grid only needs to know whether there is a photo.
    db::Consulta c{P("SELECT id_aluno, nome_aluno, data_nascimento, peso, sexo, ativo, id_combo, "
                     "COALESCE(LENGTH(img_foto), 0) > 0 AS tem_foto FROM aluno WHERE id_sede = :id_sede"),
                   P("nome_aluno"), P("id_aluno"), {{P("id_sede"), m_sessao.AUXIdSedeAtiva}}};
    if (modo == db::ModoListagem::Pesquisa) {
        c.sql += P(" AND nome_aluno LIKE :pesquisa");
        c.parametros.insert(P("pesquisa"), padraoPesquisa(pesquisa));
    }
    return c;
}

std::optional<DadosAluno> AlunoStore::carrega(const QString& chave) const
{
    const QVariantMap l = linhaDaSede(chave);
    if (l.isEmpty())
        return std::nullopt;
    auto t = [&l](const char* coluna) { return l.value(QString::fromLatin1(coluna)).toString(); };
    DadosAluno d;
    d.nome = t("nome_aluno");
    d.sexo = t("sexo");
    d.dataNascimento = l.value(P("data_nascimento")).toDate();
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
    d.peso = decimalTexto(l.value(P("peso")));
    d.altura = decimalTexto(l.value(P("altura")));
    d.uniforme = t("adquiriu_uniforme");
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
    d.foto = l.value(P("img_foto")).toByteArray();
    d.rgFrente = l.value(P("img_rg_frente")).toByteArray();
    d.rgVerso = l.value(P("img_rg_verso")).toByteArray();
    d.imagemCpf = l.value(P("img_cpf")).toByteArray();
    d.idCombo = t("id_combo");
    return d;
}

const RegrasCampos<DadosAluno>& AlunoStore::regras()
{
    using D = const DadosAluno&;
    static const RegrasCampos<DadosAluno> r{
        {P("DbEdtNomeAluno"), [](D d) { return preenchido(d.nome); }, P("Preencha o nome do aluno")},
        {P("DbEdtDataNascimento"), [](D d) { return d.dataNascimento.isValid(); },
         P("Preencha a data de nascimento")},
        {.campo = P("DbEdtEndereco"),
         .valido = [](D d) { return preenchido(d.endereco); },
         .mensagem = P("Preencha o endereco"),
         .mensagemEnter = P("Preencha o endereço")},
        {.campo = P("DblCbEstado"), .valido = [](D d) { return !d.idEstado.isEmpty(); },
         .mensagem = P("Preencha o nome do estado"), .noEnter = false},
        {.campo = P("DblCbCidade"), .valido = [](D d) { return !d.idCidade.isEmpty(); },
         .mensagem = P("Preencha o nome da cidade"), .noEnter = false},
        {.campo = P("DblCbBairro"), .valido = [](D d) { return !d.idBairro.isEmpty(); },
         .mensagem = P("Preencha o nome do bairro"), .noEnter = false},
        {P("DbEdtNomeResponsavel"), [](D d) { return preenchido(d.nomeResponsavel); },
         P("Preencha o nome do responsável")},
        // Enter checks the responsible person's CPF itself; the save asks only that one is there.
        {.campo = P("DbEdtCpfResponsavel"), .valido = [](D d) { return temDigito(d.cpfResponsavel); },
         .mensagem = P("Preencha o CPF do Responsável"), .noEnter = false},
    };
    return r;
}

QString AlunoStore::insere(const DadosAluno& d, const PlanoInicial& plano)
{
    regras().confere(d);
    if (plano.idCombo.isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, P("Preencha o combo"));
    confereSexo(d.sexo);
    // A plan of another location is refused by the generation below, inside this transaction.
    db::Transaction t(m_db);
    Query q(m_db, P("INSERT INTO aluno (id_sede, id_combo, ativo, data_cadastro, sexo, img_foto, img_rg_frente, "
                    "img_rg_verso, img_cpf, ")
                      + kColunasComuns
                      + P(") VALUES (:id_sede, :id_combo, 'SIM', :data_cadastro, :sexo, :img_foto, :img_rg_frente, "
                          ":img_rg_verso, :img_cpf, :")
                      + QString(kColunasComuns).replace(P(", "), P(", :")) + u')');
    bindComum(q, d);
    // A picture never given is stored empty, not NULL: readers treat both as none.
    q.bind({{P(":id_sede"), m_sessao.AUXIdSedeAtiva},
            {P(":id_combo"), plano.idCombo},
            {P(":data_cadastro"), QDateTime::currentDateTime()},
            {P(":sexo"), d.sexo},
            {P(":img_foto"), d.foto.value_or(QByteArray(""))},
            {P(":img_rg_frente"), d.rgFrente.value_or(QByteArray(""))},
            {P(":img_rg_verso"), d.rgVerso.value_or(QByteArray(""))},
            {P(":img_cpf"), d.imagemCpf.value_or(QByteArray(""))}});
    q.exec();
    const QString chave = q.lastInsertId().toString();
    etapa(P("aluno"));
    gravaLogDaSede(P("INCLUSÃO DO ALUNO %1 - %2").arg(chave, d.nome.trimmed()));
    etapa(P("log"));
    finance::ContasReceberStore(m_db, m_funcoes, m_sessao)
        .PROInsereContasReceber(chave, plano.idCombo, plano.primeiroVencimento, plano.quantidade);
    etapa(P("parcelas"));
    t.commit();
    return chave;
}

void AlunoStore::altera(const QString& chave, const DadosAluno& d)
{
    regras().confere(d);
    db::Transaction t(m_db);
    confereSede(chave);
    QString sets;
    for (const QString& coluna : kColunasComuns.split(P(", ")))
        sets += coluna + P(" = :") + coluna + P(", ");
    // Only the pictures the user touched are written; the others stay as stored.
    const std::pair<const char*, const std::optional<QByteArray>*> imagens[] = {
        {"img_foto", &d.foto}, {"img_rg_frente", &d.rgFrente}, {"img_rg_verso", &d.rgVerso}, {"img_cpf", &d.imagemCpf}};
    for (const auto& [coluna, valor] : imagens)
        if (valor->has_value())
            sets += P(coluna) + P(" = :") + P(coluna) + P(", ");
    const bool comSexo = d.sexo == u"F" || d.sexo == u"M";
    if (comSexo)
        sets += P("sexo = :sexo, ");
    Query q(m_db, P("UPDATE aluno SET ") + sets
                      + P("ativo = :ativo, data_alteracao = CURRENT_DATE WHERE id_aluno = :id_aluno AND id_sede = :id_sede"));
    bindComum(q, d);
    for (const auto& [coluna, valor] : imagens)
        if (valor->has_value())
            q.bind(P(":") + P(coluna), **valor);
    if (comSexo)
        q.bind(P(":sexo"), d.sexo);
    q.bind({{P(":ativo"), d.ativo ? P("SIM") : P("NAO")},
            {P(":id_aluno"), chave},
            {P(":id_sede"), m_sessao.AUXIdSedeAtiva}});
    q.exec();
    etapa(P("aluno"));
    finance::ContasReceberStore(m_db, m_funcoes, m_sessao).aplicaSituacaoAluno(chave, d.ativo);
    etapa(P("parcelas"));
    PROAtualizaCategoriaAluno(chave);
    etapa(P("categorias"));
    gravaLogDaSede(P("ALTERAÇÃO DO ALUNO %1 - %2").arg(chave, d.nome.trimmed()));
    t.commit();
}

void AlunoStore::exclui(const QString& chave, const QString& nome)
{
    db::Transaction t(m_db);
    confereSede(chave);
    Query::execute(m_db, P("DELETE FROM aluno WHERE id_aluno = :id AND id_sede = :s"),
                   {{P(":id"), chave}, {P(":s"), m_sessao.AUXIdSedeAtiva}});
    gravaLogDaSede(P("EXCLUSÃO DO ALUNO %1 - %2").arg(chave, nome));
    t.commit();
}

void AlunoStore::PROAtualizaCategoriaAluno(const QString& chave)
{
    confereSede(chave);
    // The row is already written: its birth date, weight and sex are what count.
    atualizaCategorias(m_db, AlcanceCategorias::Aluno, chave, QDate::currentDate().year());
}

} // namespace tervano::students
