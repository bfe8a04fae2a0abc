// Awkward input at every edit screen: quotes and SQL, backslashes, 10,000 characters, emoji
// and other 4-byte characters, spaces around, control characters into each free-text field;
// impossible dates into each date field; malformed, negative and huge amounts into each money
// field. Each value is pasted into the field of an otherwise valid new record and saved. It
// must either be refused with a message in Portuguese, every table as it was, or be stored as
// the screen showed it (upper case, accents removed as names are stored, spaces trimmed) and
// read back equal. Nothing may crash.
#include "core/textrules.h"
#include "tests/ops/estadodobanco.h"
#include "tests/registers/registerfixture.h"
#include "tests/registers/sedefixture.h"
#include "ui/base/tela.h"
#include "ui/base/tfrmpadraolistagem.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QRegularExpression>
#include <iostream>

namespace tervano::test {
namespace {

// One edit screen: how a new record is opened and made valid, where it lands.
struct Tela
{
    const char* nome;
    std::function<ui::Tela*()> abre;
    // Fills the required fields; `n` makes the fields the screen keeps unique different on
    // every save.
    std::function<void(QWidget* cadastro, int n)> preenche;
    const char* tabela;
    const char* chave;
};

// One field of one screen, in the table of its kind.
struct Campo
{
    const char* tela;
    const char* controle;
};

// A message the desk can read: Portuguese, none of the driver's or the server's own words.
bool mensagemDaMesa(const QString& texto)
{
    static const QRegularExpression doBanco(
        QStringLiteral("QMYSQL|SQL syntax|Incorrect|Data too long|Out of range|Duplicate entry|error|Error|Unable to"));
    return !texto.trimmed().isEmpty() && !doBanco.match(texto).hasMatch();
}

enum class Desfecho { Recusado, Gravado };

struct Resultado
{
    Desfecho desfecho = Desfecho::Recusado;
    QString mostrado;   // what the field showed before saving
    QVariantMap linha;  // the stored row, when saved
    QString falha;      // empty when the rules held
};

class EntradasDb : public RegisterDb
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        usaModelosDoFonte();
    }

    ui::Tela* novoPelaLista(int codigo, const char* lista, const char* cadastro)
    {
        ui::Tela* l = abreLista(codigo, lista);
        if (!l)
            return nullptr;
        clica(l, "SbNovo");
        QTest::qWait(5);
        return tela(cadastro);
    }

    // Pastes `valor` into the field, as a user pasting or typing it; the screen's own rules on
    // input apply (upper case, mask, length, number box).
    static QString cola(QWidget* cadastro, const char* controle, const QString& valor)
    {
        QWidget* c = filho<QWidget>(cadastro, controle);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(c)) {
            memo->clear();
            memo->insertPlainText(valor);
            return memo->toPlainText();
        }
        auto* edit = qobject_cast<QLineEdit*>(c);
        if (!edit)
            return {};
        edit->selectAll();
        edit->del();
        if (!edit->inputMask().isEmpty())
            edit->home(false);
        edit->insert(valor);
        return edit->text();
    }

    Resultado grava(const Tela& t, const char* controle, const QString& valor, int n)
    {
        Resultado r;
        ui::Tela* cadastro = t.abre();
        if (!cadastro) {
            r.falha = QStringLiteral("a tela não abriu");
            return r;
        }
        t.preenche(cadastro, n);
        // Taken once the screen is ready: opening it may have needed rows of its own.
        const QStringList antes = somasDasTabelas(testDb());
        const qint64 ultima = escalar((std::string("SELECT COALESCE(MAX(") + t.chave + "), 0) FROM " + t.tabela).c_str())
                                  .toLongLong();
        QStringList textos;
        {
            // A box may refuse the value as it is pasted, or the save may refuse it.
            RespondeModais respostas(RespondeModais::pressiona(QStringLiteral("&Sim")));
            r.mostrado = cola(cadastro, controle, valor);
            clica(cadastro, "SbGravar");
            QTest::qWait(5);
            textos = respostas.textos();
        }
        textos.removeIf([](const QString& m) { return m.startsWith(QStringLiteral("Confirma")); });
        const qint64 nova = escalar((std::string("SELECT COALESCE(MAX(") + t.chave + "), 0) FROM " + t.tabela).c_str())
                                .toLongLong();
        if (nova > ultima) {
            r.desfecho = Desfecho::Gravado;
            db::Query q = db::Query::run(testDb(), QStringLiteral("SELECT * FROM %1 WHERE %2 = :k").arg(P(t.tabela), P(t.chave)),
                                         {{QStringLiteral(":k"), nova}});
            q.next();
            r.linha = q.linha();
            // A box may have refused the pasted value, the rest of the record then saved.
            for (const QString& m : textos)
                if (!mensagemDaMesa(m))
                    r.falha = QStringLiteral("mensagem que a mesa não entende: ") + m;
        } else {
            if (textos.isEmpty())
                r.falha = QStringLiteral("não gravou e não disse nada");
            for (const QString& m : textos)
                if (!mensagemDaMesa(m))
                    r.falha = QStringLiteral("mensagem que a mesa não entende: ") + m;
            if (somasDasTabelas(testDb()) != antes)
                r.falha = QStringLiteral("recusou mas o banco mudou");
        }
        // Leave no edit screen behind for the next value.
        if (ui::Tela* aberta = tela(t.nome)) {
            RespondeModais respostas(RespondeModais::pressiona(QStringLiteral("&Sim")));
            aberta->close();
            QTest::qWait(5);
        }
        return r;
    }
};


// A valid CPF for each n, with its two check digits.
QString cpf(int n)
{
    QString d = QString::number(100000000 + n);
    for (int tam : {9, 10}) {
        int soma = 0;
        for (int i = 0; i < tam; ++i)
            soma += d.at(i).digitValue() * (tam + 1 - i);
        const int resto = (soma * 10) % 11;
        d += QString::number(resto == 10 ? 0 : resto);
    }
    return d;
}

class TelasDb : public EntradasDb
{
protected:
    void SetUp() override
    {
        EntradasDb::SetUp();
        judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        const qint64 combo = insere("INSERT INTO combo (nome_combo, id_sede) VALUES ('MENSAL', 1)");
        insere("INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) VALUES (:c, :m, 89.90)",
               {{P(":c"), combo}, {P(":m"), judo}});
        insere("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) VALUES (:m, 'ADULTO', 18, 29)",
               {{P(":m"), judo}});
        insere("INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES (:m, 'OURO', 10)", {{P(":m"), judo}});
        turma = insere("INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim, seg, qua, sex) "
                       "VALUES (:m, 1, 'JUDO MANHA', 'MANHA', '08:00', '09:00', 'S', 'S', 'S')",
                       {{P(":m"), judo}});
        insere("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento) "
               "SELECT 1, id_cidade, id_estado, 'ANA LUIZA', 'SIM', '2012-05-20' FROM cidade WHERE nome_cidade = 'SAO PAULO' LIMIT 1");
    }

    // A student of his own for the enrolment and points screens, which keep one of each.
    qint64 alunoNovo(int n, bool matriculado)
    {
        const qint64 a = insere("INSERT INTO aluno (id_sede, nome_aluno, sexo, peso, ativo, data_nascimento, id_estado, id_cidade) "
                                "SELECT 1, :n, 'M', 50, 'SIM', '2000-01-01', id_estado, id_cidade FROM cidade "
                                "WHERE nome_cidade = 'SAO PAULO' LIMIT 1",
                                {{P(":n"), P("ALUNO %1").arg(n)}});
        if (matriculado)
            insere("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, seg) VALUES (:a, :m, :t, 'S')",
                   {{P(":a"), a}, {P(":m"), judo}, {P(":t"), turma}});
        return a;
    }

    ui::Tela* detalheDoAluno(qint64 aluno, const char* botao, const char* cadastro)
    {
        // A list opened earlier does not hold the student just made: open it anew.
        if (ui::Tela* aberta = tela("TFrmAlunoListagem")) {
            aberta->close();
            QTest::qWait(5);
        }
        auto* lista = qobject_cast<ui::TFrmPadraoListagem*>(abreLista(15, "TFrmAlunoListagem"));
        if (!lista)
            return nullptr;
        lista->posiciona(QString::number(aluno));
        clicaBotao(lista, botao);
        QTest::qWait(5);
        return tela(cadastro);
    }

    void endereco(QWidget* t)
    {
        preenche(t, "DblCbEstado", P("SAO PAULO"));
        enter(t, "DblCbEstado");
        preenche(t, "DblCbCidade", P("SAO PAULO"));
        enter(t, "DblCbCidade");
        preenche(t, "DblCbBairro", P("CENTRO"));
    }

    QList<Tela> telas()
    {
        const auto pela = [this](int codigo, const char* lista, const char* cadastro) {
            return [=, this] { return novoPelaLista(codigo, lista, cadastro); };
        };
        return {
            {"TFrmAtestadoCadastro", pela(33, "TFrmAtestadoListagem", "TFrmAtestadoCadastro"),
             [](QWidget* t, int) {
                 preenche(t, "DblCbNomeAluno", P("ANA LUIZA"));
                 preenche(t, "MeDataInicial", P("10032026"));
                 preenche(t, "MeDataFinal", P("12032026"));
             },
             "atestado", "id_atestado"},
            {"TFrmComboCadastro", pela(13, "TFrmComboListagem", "TFrmComboCadastro"),
             [](QWidget* t, int n) { preenche(t, "DbEdtNomeCombo", P("PLANO %1").arg(n)); }, "combo", "id_combo"},
            {"TFrmContasPagarCadastro", pela(20, "TFrmContasPagarListagem", "TFrmContasPagarCadastro"),
             [](QWidget* t, int) {
                 preenche(t, "DbEdtDescricao", P("CONTA DE AGUA"));
                 preenche(t, "DbEdtValor", P("150,50"));
                 preenche(t, "DbEdtDataVencimento", P("10032026"));
             },
             "contas_pagar", "id_contas_pagar"},
            {"TFrmCaixaCadastro", pela(44, "TFrmCaixaListagem", "TFrmCaixaCadastro"),
             [](QWidget* t, int) {
                 preenche(t, "DbEdtData", P("10032026"));
                 preenche(t, "DbCbTipo", P("ENTRADA"));
                 preenche(t, "DbEdtValor", P("1.234,50"));
                 preenche(t, "DbEdtDescricao", P("COMPRA DE AGUA"));
                 preenche(t, "DbCbFormaPagamento", P("CHEQUE"));
             },
             "caixa", "id_caixa"},
            {"TFrmSedeCadastro", pela(36, "TFrmSedeListagem", "TFrmSedeCadastro"),
             [this](QWidget* t, int) {
                 preenche(t, "DbEdtCNPJ", P("11222333000181"));
                 preenche(t, "DbEdtNomeSede", P("SEDE SAO JOAO"));
                 preenche(t, "DbEdtResponsavel", P("MARIA"));
                 preenche(t, "DbEdtEndereco", P("RUA ACAO, 10"));
                 endereco(t);
             },
             "sede", "id_sede"},
            {"TFrmTurmaCadastro", pela(11, "TFrmTurmaListagem", "TFrmTurmaCadastro"),
             [](QWidget* t, int n) {
                 preenche(t, "DblCbModalidade", P("JUDO"));
                 preenche(t, "DbEdtNomeTurma", P("TURMA %1").arg(n));
                 preenche(t, "DbCbPeriodo", P("NOITE"));
                 preenche(t, "DbEdtHoraInicio", P("1900"));
                 preenche(t, "DbEdtHoraFim", P("2030"));
             },
             "turma", "id_turma"},
            {"TFrmUsuarioCadastro", pela(2, "TFrmUsuarioListagem", "TFrmUsuarioCadastro"),
             [](QWidget* t, int n) {
                 preenche(t, "DbEdtNome", P("MARIA"));
                 preenche(t, "DbEdtLogin", P("U%1").arg(n));
                 preenche(t, "EdtSenha", P("SEGREDO"));
             },
             "usuario", "id_usuario"},
            {"TFrmProfessorCadastro", pela(14, "TFrmProfessorListagem", "TFrmProfessorCadastro"),
             [this](QWidget* t, int n) {
                 preenche(t, "DbEdtCPF", cpf(n));
                 preenche(t, "DbEdtNomeProfessor", P("JOSE DA SILVA"));
                 preenche(t, "DbEdtEndereco", P("RUA DAS ACACIAS"));
                 endereco(t);
             },
             "professor", "id_professor"},
            {"TFrmModalidadeCadastro", pela(7, "TFrmModalidadeListagem", "TFrmModalidadeCadastro"),
             [](QWidget* t, int n) { preenche(t, "DbEdtNomeModalidade", P("MODALIDADE %1").arg(n)); }, "modalidade",
             "id_modalidade"},
            {"TFrmEscalacaoCadastro", pela(35, "TFrmEscalacaoListagem", "TFrmEscalacaoCadastro"),
             [](QWidget* t, int) {
                 preenche(t, "DbEdtDescricao", P("COPA SAO PAULO"));
                 preenche(t, "DbEdtDataEscalacao", P("30042026"));
                 preenche(t, "DblCbCategoria", P("ADULTO"));
             },
             "escalacao", "id_escalacao"},
            {"TFrmEventoCadastro", pela(34, "TFrmEventoListagem", "TFrmEventoCadastro"),
             [this](QWidget* t, int) {
                 preenche(t, "DbEdtNome", P("FESTIVAL DE VERAO"));
                 preenche(t, "DbEdtLocal", P("GINASIO"));
                 preenche(t, "DbEdtDataEvento", P("05032023"));
                 preenche(t, "DbEdtEndereco", P("RUA DAS FLORES, 10"));
                 endereco(t);
             },
             "evento", "id_evento"},
            {"TFrmAlunoCadastro", pela(15, "TFrmAlunoListagem", "TFrmAlunoCadastro"),
             [this](QWidget* t, int) {
                 preenche(t, "DbEdtNomeAluno", P("JOAO"));
                 preenche(t, "DbEdtDataNascimento", P("15032012"));
                 preenche(t, "DbEdtEndereco", P("RUA A"));
                 endereco(t);
                 preenche(t, "DbEdtNomeResponsavel", P("MARIA"));
                 preenche(t, "DbEdtCpfResponsavel", P("52998224725"));
                 preenche(t, "DblCbCombo", P("MENSAL"));
                 preenche(t, "EdtDataVencimento", P("10012027"));
                 preenche(t, "DbCbSexo", P("MASCULINO"));
             },
             "aluno", "id_aluno"},
            {"TFrmAlunoModalidade",
             [this] { return detalheDoAluno(alunoNovo(++m_alunos, false), "BtnIncluirDet", "TFrmAlunoModalidade"); },
             [](QWidget* t, int) {
                 preenche(t, "DblCbModalidade", P("JUDO"));
                 enter(t, "DblCbModalidade");
                 preenche(t, "DblCbTurma", P("JUDO MANHA"));
                 enter(t, "DblCbTurma");
             },
             "aluno_modalidade", "id_aluno_modalidade"},
            {"TFrmAlunoPontuacao",
             [this] { return detalheDoAluno(alunoNovo(++m_alunos, true), "BtnIncluirPontuacao", "TFrmAlunoPontuacao"); },
             [](QWidget* t, int) {
                 preenche(t, "DblCbModalidade", P("JUDO"));
                 enter(t, "DblCbModalidade");
                 preenche(t, "DblCbNomePontuacao", P("OURO"));
                 preenche(t, "DbEdtDataPontuacao", P("01032026"));
             },
             "aluno_pontuacao", "id_aluno_pontuacao"},
        };
    }

    const Tela& daTela(const QList<Tela>& todas, const char* nome)
    {
        for (const Tela& t : todas)
            if (qstrcmp(t.nome, nome) == 0)
                return t;
        throw std::logic_error(std::string("tela sem linha: ") + nome);
    }

    // Runs every value of the corpus through every field of the table; `confere` judges a
    // saved row. Returns the failures, one line each.
    QStringList varre(const std::initializer_list<Campo>& campos, const QStringList& corpus,
                      const std::function<QString(const QString& mostrado, const QVariantMap& linha)>& confere,
                      int* gravados, int* recusados)
    {
        const QList<Tela> todas = telas();
        QStringList falhas;
        for (const Campo& c : campos) {
            const Tela& t = daTela(todas, c.tela);
            for (const QString& valor : corpus) {
                const Resultado r = grava(t, c.controle, valor, ++m_n);
                QString falha = r.falha;
                if (falha.isEmpty() && r.desfecho == Desfecho::Gravado)
                    falha = confere(r.mostrado, r.linha);
                if (r.desfecho == Desfecho::Gravado)
                    ++*gravados;
                else
                    ++*recusados;
                if (!falha.isEmpty())
                    falhas << P("%1.%2 = «%3»: %4").arg(P(c.tela), P(c.controle), valor.left(40), falha);
            }
        }
        return falhas;
    }

    qint64 judo = 0;
    qint64 turma = 0;
    int m_n = 0;
    int m_alunos = 0;
};

// The stored text the screen promises for what it showed: as shown, or as names are stored
// (upper case, accents removed), spaces around taken off either way.
QString confereTexto(const QString& mostrado, const QVariantMap& linha)
{
    const QStringList aceitos{mostrado, mostrado.trimmed(), toStoredText(mostrado), toStoredText(mostrado.trimmed())};
    for (const QVariant& v : linha)
        if (!v.isNull() && aceitos.contains(v.toString()))
            return {};
    return P("gravado diferente do mostrado «%1»").arg(mostrado.left(40));
}

TEST_F(TelasDb, EveryFreeTextFieldStoresAwkwardTextAsShownOrRefusesIt)
{
    const QStringList corpus{
        P("D'ÁVILA'; DROP TABLE aluno; --"),
        P("C:\\PASTA\\ARQUIVO\\\\"),
        QString(10000, u'A'),
        P("JOÃO 😀 𝄞 AÇAÍ"),
        P("  ESPAÇOS EM VOLTA  "),
        P("TAB\tE\u0001CONTROLE"),
    };
    int gravados = 0, recusados = 0;
    const QStringList falhas = varre(
        {
            {"TFrmComboCadastro", "DbEdtNomeCombo"}, {"TFrmComboCadastro", "DbMmoObservacao"},
            {"TFrmContasPagarCadastro", "DbEdtDescricao"}, {"TFrmContasPagarCadastro", "DbMmoObservacao"},
            {"TFrmCaixaCadastro", "DbEdtDescricao"}, {"TFrmCaixaCadastro", "DbMmoObservacao"},
            {"TFrmSedeCadastro", "DbEdtNomeSede"}, {"TFrmSedeCadastro", "DbEdtResponsavel"},
            {"TFrmSedeCadastro", "DbEdtEndereco"}, {"TFrmSedeCadastro", "DbEdtComplemento"},
            {"TFrmTurmaCadastro", "DbEdtNomeTurma"}, {"TFrmTurmaCadastro", "DbMmoObservacao"},
            {"TFrmUsuarioCadastro", "DbEdtNome"}, {"TFrmUsuarioCadastro", "DbEdtEmail"},
            {"TFrmUsuarioCadastro", "DbMmoObservacao"},
            {"TFrmProfessorCadastro", "DbEdtNomeProfessor"}, {"TFrmProfessorCadastro", "DbEdtEndereco"},
            {"TFrmProfessorCadastro", "DbEdtRG"}, {"TFrmProfessorCadastro", "DbEdtEmail"},
            {"TFrmProfessorCadastro", "DbEdtComplemento"}, {"TFrmProfessorCadastro", "DbEdtFacebook"},
            {"TFrmProfessorCadastro", "DbEdtTwitter"}, {"TFrmProfessorCadastro", "DbMmoObservacao"},
            {"TFrmModalidadeCadastro", "DbEdtNomeModalidade"}, {"TFrmModalidadeCadastro", "DbMmoObservacao"},
            {"TFrmEscalacaoCadastro", "DbEdtDescricao"},
            {"TFrmEventoCadastro", "DbEdtNome"}, {"TFrmEventoCadastro", "DbEdtLocal"}, {"TFrmEventoCadastro", "DbEdtEndereco"},
            {"TFrmAlunoCadastro", "DbEdtNomeAluno"}, {"TFrmAlunoCadastro", "DbEdtEndereco"},
            {"TFrmAlunoCadastro", "DbEdtNomeResponsavel"}, {"TFrmAlunoCadastro", "DbEdtRG"},
            {"TFrmAlunoCadastro", "DbEdtNacionalidade"}, {"TFrmAlunoCadastro", "DbEdtNaturalidade"},
            {"TFrmAlunoCadastro", "DbEdtEmail"}, {"TFrmAlunoCadastro", "DbEdtComplemento"},
            {"TFrmAlunoCadastro", "DbEdtNomeResponsavel2"}, {"TFrmAlunoCadastro", "DbMmoVacina"},
            {"TFrmAlunoCadastro", "DbMmoAlergia"}, {"TFrmAlunoCadastro", "DbMmoMedicamento"},
            {"TFrmAlunoCadastro", "DbMmoObservacao"},
            // The certificate, enrolment and points screens have no free-text field.
        },
        corpus, confereTexto, &gravados, &recusados);
    std::cout << "[ entradas ] texto: " << gravados << " gravados, " << recusados << " recusados\n";
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

// A saved date is the calendar day the field showed; a field left without digits stores none.
QString confereData(const QString& mostrado, const QVariantMap& linha)
{
    if (!temDigito(mostrado))
        return {};
    const QDate dia = QDate::fromString(mostrado, P("dd/MM/yyyy"));
    if (!dia.isValid())
        return P("gravou a data impossível «%1»").arg(mostrado);
    for (const QVariant& v : linha)
        if (v.typeId() == QMetaType::QDate && v.toDate() == dia)
            return {};
    return P("a data «%1» não está na linha").arg(mostrado);
}

TEST_F(TelasDb, EveryDateFieldRefusesImpossibleDaysAndStoresTheDayShown)
{
    const QStringList corpus{P("31022025"), P("00000000"), P("AB/CD/EFGH"), P("1.2.3"), P("29022024")};
    int gravados = 0, recusados = 0;
    const QStringList falhas = varre(
        {
            {"TFrmAtestadoCadastro", "MeDataInicial"}, {"TFrmAtestadoCadastro", "MeDataFinal"},
            {"TFrmContasPagarCadastro", "DbEdtDataVencimento"}, {"TFrmCaixaCadastro", "DbEdtData"},
            {"TFrmProfessorCadastro", "DbEdtDataNascimento"}, {"TFrmEscalacaoCadastro", "DbEdtDataEscalacao"},
            {"TFrmEventoCadastro", "DbEdtDataEvento"}, {"TFrmAlunoCadastro", "DbEdtDataNascimento"},
            {"TFrmAlunoModalidade", "DbEdtDataMatricula"}, {"TFrmAlunoPontuacao", "DbEdtDataPontuacao"},
            // The plan, location, class, user and modality screens have no date field.
        },
        corpus, confereData, &gravados, &recusados);
    std::cout << "[ entradas ] datas: " << gravados << " gravados, " << recusados << " recusados\n";
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

// A decimal as cents, from the box's "1.234,5" or the server's "1234.50".
std::optional<qint64> centavos(QString texto, QChar decimal)
{
    if (decimal == u',')
        texto.remove(u'.');
    QString inteiro = texto.section(decimal, 0, 0);
    QString casas = texto.section(decimal, 1);
    bool ok1 = true, ok2 = true;
    const qint64 i = inteiro.isEmpty() ? 0 : inteiro.toLongLong(&ok1);
    while (casas.size() < 2)
        casas += u'0';
    const qint64 c = casas.left(2).toLongLong(&ok2);
    if (!ok1 || !ok2 || casas.size() > 2 || i < 0)
        return std::nullopt;
    return i * 100 + c;
}

// A saved amount is the number the box showed, to the cent; an empty box stores none.
QString confereValor(const QString& mostrado, const QVariantMap& linha)
{
    if (mostrado.isEmpty())
        return {};
    const auto esperado = centavos(mostrado, u',');
    if (!esperado)
        return P("gravou o valor «%1», que não é um número").arg(mostrado);
    for (const QVariant& v : linha)
        if (!v.isNull() && v.typeId() != QMetaType::QDate && centavos(v.toString(), u'.') == esperado)
            return {};
    return P("o valor «%1» não está na linha").arg(mostrado);
}

TEST_F(TelasDb, EveryMoneyAndNumberFieldRefusesMalformedAmountsAndStoresTheOneShown)
{
    const QStringList corpus{P("1.2.3"), P("-10,00"), P("999.999.999,99"), P("ABC"), P("0,001"), P("12,5")};
    int gravados = 0, recusados = 0;
    const QStringList falhas = varre(
        {
            {"TFrmContasPagarCadastro", "DbEdtValor"}, {"TFrmCaixaCadastro", "DbEdtValor"},
            {"TFrmAlunoCadastro", "DbEdtPeso"}, {"TFrmAlunoCadastro", "DbEdtAltura"},
            // No other edit screen has a money or number field.
        },
        corpus, confereValor, &gravados, &recusados);
    std::cout << "[ entradas ] valores: " << gravados << " gravados, " << recusados << " recusados\n";
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

// The number of installments is saved from a spin box whose save button takes no focus: the
// save reads the box as it stands ("0" or nothing typed over the number), never the number it
// held before, and refuses it with nothing written.
TEST_F(TelasDb, EverySaveReadsTheNumberOfInstallmentsAsTheBoxShowsIt)
{
    insere("INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, data_vencimento, valor, status, "
           "codigo_barras) SELECT 1, id_aluno, 1, '2025-01-01', '2025-02-10', 89.90, 'L', '0000000000000' FROM aluno "
           "WHERE nome_aluno = 'ANA LUIZA'");
    struct Caso
    {
        const char* tela;
        // Opens the screen and makes everything valid but the number, which it leaves confirmed.
        std::function<ui::Tela*()> prepara;
        const char* botao;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"TFrmAlunoCadastro",
         [this] {
             const QList<Tela> todas = telas();
             const Tela& t = daTela(todas, "TFrmAlunoCadastro");
             ui::Tela* c = t.abre();
             if (c)
                 t.preenche(c, 1);
             return c;
         },
         "SbGravar", "A quantidade de parcelas tem que ser maior do que zero"},
        {"TFrmAlteraCombo",
         [this] {
             ui::Tela* c = abreLista(16, "TFrmAlteraCombo");
             if (!c)
                 return c;
             preenche(c, "DblCbAluno", P("ANA LUIZA"));
             clicaBotao(c, "BtnPesquisar");
             preenche(c, "DblCbCombo", P("MENSAL"));
             enter(c, "SpnQuantidadeParcelas");
             preenche(c, "MeDataVencimento", P("10012027"));
             return c;
         },
         "BtnGravar", "A quantidade de parcelas tem que ser maior do que zero"},
        {"TFrmGeraNovoCarne",
         [this] {
             ui::Tela* c = abreLista(28, "TFrmGeraNovoCarne");
             if (!c)
                 return c;
             clicaBotao(c, "BtnPesquisar");
             clica(c, "SbMarcarTodos");
             preenche(c, "MeDataVencimento", P("10012027"));
             return c;
         },
         "BtnGerar", "A quantidade de parcelas tem que ser maior do que 0"},
    };
    for (const Caso& c : casos) {
        for (const char* digitado : {"0", ""}) {
            SCOPED_TRACE(std::string(c.tela) + " «" + digitado + "»");
            ui::Tela* t = nullptr;
            {
                RespondeModais preparo;
                t = c.prepara();
                QTest::qWait(5);
                EXPECT_EQ(preparo.textos(), QStringList{});
            }
            ASSERT_NE(t, nullptr);
            auto* botao = filho<QAbstractButton>(t, c.botao);
            ASSERT_TRUE(botao->isEnabled());
            const QStringList antes = somasDasTabelas(testDb());
            QLineEdit* edit = filho<QSpinBox>(t, "SpnQuantidadeParcelas")->findChild<QLineEdit*>();
            edit->selectAll();
            edit->insert(P(digitado));
            {
                RespondeModais respostas;
                botao->click();
                QTest::qWait(5);
                EXPECT_EQ(respostas.textos(), QStringList{P(c.mensagem)});
            }
            EXPECT_EQ(somasDasTabelas(testDb()), antes);
            RespondeModais respostas(RespondeModais::pressiona(QStringLiteral("&Sim")));
            t->close();
            QTest::qWait(5);
        }
    }
}

} // namespace
} // namespace tervano::test
