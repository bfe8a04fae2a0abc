// The student record: the store's writes with their installments, all or nothing, and the
// screen driven as the desk uses it.
#include "core/codigobarrasparcela.h"
#include "core/recusa.h"
#include "core/tfuncoes.h"
#include "db/dberror.h"
#include "documents/ui/capture/fontecaptura.h"
#include "students/store/alunostore.h"
#include "students/ui/tfrmalunocadastro.h"
#include "tests/registers/registerfixture.h"
#include "tests/registers/sedefixture.h"
#include "tests/support/captura.h"
#include "tests/support/jpeg.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

namespace tervano::test {
namespace {

// A capture source that never delivers: the capture screen is closed without a picture.
class FonteMuda : public documents::FonteCaptura
{
public:
    void listaDispositivos() override {}
    void captura(const QString&) override {}
    void cancela() override {}
    bool ocupada() const override { return false; }
};

class AlunoDb : public RegisterDb
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        plano = insere("INSERT INTO combo (nome_combo, id_sede) VALUES ('MENSAL', 1)");
        insere("INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) VALUES (:c, :m, 89.90)",
               {{P(":c"), plano}, {P(":m"), judo}});
        db::Query q = db::Query::run(testDb(), P("SELECT id_estado, id_cidade, id_bairro FROM bairro WHERE nome_bairro = 'CENTRO'"));
        q.next();
        estado = q.value(0).toString();
        cidade = q.value(1).toString();
        bairro = q.value(2).toString();
        db::Query::execute(testDb(), P("DELETE FROM log"));
    }

    students::DadosAluno aluno(const char* nome) const
    {
        students::DadosAluno d;
        d.nome = P(nome);
        d.sexo = P("M");
        d.dataNascimento = QDate(2010, 12, 31);
        d.endereco = P("RUA DAS FLORES");
        d.idEstado = estado;
        d.idCidade = cidade;
        d.idBairro = bairro;
        d.nomeResponsavel = P("MARIA");
        d.cpfResponsavel = P("529.982.247-25");
        d.uniforme = P("SIM");
        return d;
    }

    students::PlanoInicial planoDe(int quantidade = 12) const
    {
        return {QString::number(plano), quantidade, QDate(2027, 1, 31)};
    }

    students::AlunoStore store()
    {
        sessao = sessaoNaSede(P("1"));
        // The log line goes through the store's own connection, inside its transaction.
        return students::AlunoStore(testDb(), funcoes, sessao);
    }

    static int contagem(const char* sql, db::Params params = {}) { return escalar(sql, params).toInt(); }

    students::TFrmAlunoCadastro* abreCadastro(const char* botao)
    {
        ui::Tela* lista = abreLista(15, "TFrmAlunoListagem");
        if (!lista)
            return nullptr;
        clica(lista, botao);
        QTest::qWait(5);
        return qobject_cast<students::TFrmAlunoCadastro*>(tela("TFrmAlunoCadastro"));
    }

    Session sessao;
    TFuncoes funcoes{testDb()};
    qint64 judo = 0, plano = 0;
    QString estado, cidade, bairro;
};

TEST_F(AlunoDb, ANewStudentComesWithItsInstallmentsAndLogLineInOneStep)
{
    students::AlunoStore s = store();
    // Two students of one name: each series goes to the student the insert made.
    const QString primeiro = s.insere(aluno("JOSE D'ÁVILA"), planoDe());
    const QString segundo = s.insere(aluno("JOSE D'ÁVILA"), planoDe(3));
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM contas_receber WHERE id_aluno = :a", {{P(":a"), primeiro}}), 12);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM contas_receber WHERE id_aluno = :a", {{P(":a"), segundo}}), 3);
    EXPECT_EQ(escalar("SELECT nome_aluno FROM aluno WHERE id_aluno = :a", {{P(":a"), primeiro}}).toString(),
              P("JOSE D'AVILA"));

    QStringList codigos;
    QList<QDate> vencimentos;
    for (db::Query q = db::Query::run(testDb(),
                                      P("SELECT data_vencimento, codigo_barras, CAST(valor AS CHAR), status, id_sede, id_usuario "
                                        "FROM contas_receber WHERE id_aluno = :a ORDER BY data_vencimento"),
                                      {{P(":a"), primeiro}});
         q.next();) {
        vencimentos << q.value(0).toDate();
        codigos << q.value(1).toString();
        EXPECT_EQ(q.value(2).toString(), P("89.90")) << "the plan total at generation";
        EXPECT_EQ(q.value(3).toString(), P("A"));
        EXPECT_EQ(q.value(4).toInt(), 1);
        EXPECT_EQ(q.value(5).toInt(), 1);
    }
    ASSERT_EQ(vencimentos.size(), 12);
    EXPECT_EQ(vencimentos.mid(0, 3), (QList<QDate>{QDate(2027, 1, 31), QDate(2027, 2, 28), QDate(2027, 3, 28)}));
    EXPECT_EQ(codigos.at(1), codigoBarrasParcela(QDate(2027, 2, 28), plano, primeiro.toLongLong()));
    EXPECT_TRUE(codigos.at(1).startsWith(P("0228")));
    EXPECT_EQ(escalar("SELECT descricao FROM log ORDER BY id_log LIMIT 1").toString(),
              P("INCLUSÃO DO ALUNO %1 - JOSE D'ÁVILA - Sede SEDE PRINCIPAL").arg(primeiro));
}

TEST_F(AlunoDb, AFailedNewStudentLeavesNeitherStudentNorInstallments)
{
    for (const char* etapa : {"aluno", "log", "parcelas"}) {
        SCOPED_TRACE(etapa);
        students::AlunoStore s = store();
        s.aoGravar = [etapa](const QString& agora) {
            if (agora == P(etapa))
                throw db::DbError(db::DbErrorKind::ConnectionLost, P("queda simulada"));
        };
        EXPECT_THROW(s.insere(aluno("ANA"), planoDe()), db::DbError);
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno"), 0);
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM contas_receber"), 0);
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM log"), 0);
    }
}

TEST_F(AlunoDb, TheStoreRefusesANewStudentWithoutPlanOrSex)
{
    students::AlunoStore s = store();
    students::DadosAluno semSexo = aluno("ANA");
    semSexo.sexo.clear();
    const std::pair<students::DadosAluno, students::PlanoInicial> casos[] = {
        {aluno("ANA"), {QString(), 12, QDate(2027, 1, 10)}},
        {semSexo, planoDe()},
        {aluno("ANA"), {QString::number(plano), 0, QDate(2027, 1, 10)}},
    };
    for (const auto& [d, p] : casos)
        EXPECT_THROW(s.insere(d, p), Recusa);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno"), 0);
}

TEST_F(AlunoDb, TheStoreRefusesEachFieldTheRecordScreenAsksForWithTheScreensWords)
{
    students::AlunoStore s = store();
    const QString chave = s.insere(aluno("ANA"), planoDe());
    const char* const linha = "SELECT CONCAT_WS('|', nome_aluno, endereco, id_bairro) FROM aluno";
    const QString antes = escalar(linha).toString();
    struct Caso
    {
        std::function<void(students::DadosAluno&)> muda;
        const char* mensagem;
    };
    const Caso casos[] = {
        {[](students::DadosAluno& d) { d.nome = P("   "); }, "Preencha o nome do aluno"},
        {[](students::DadosAluno& d) { d.dataNascimento = QDate(); }, "Preencha a data de nascimento"},
        {[](students::DadosAluno& d) { d.endereco.clear(); }, "Preencha o endereco"},
        {[](students::DadosAluno& d) { d.idEstado.clear(); }, "Preencha o nome do estado"},
        {[](students::DadosAluno& d) { d.idCidade.clear(); }, "Preencha o nome da cidade"},
        {[](students::DadosAluno& d) { d.idBairro.clear(); }, "Preencha o nome do bairro"},
        {[](students::DadosAluno& d) { d.nomeResponsavel = P(" "); }, "Preencha o nome do responsável"},
        {[](students::DadosAluno& d) { d.cpfResponsavel.clear(); }, "Preencha o CPF do Responsável"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        students::DadosAluno d = aluno("BIA");
        c.muda(d);
        for (const std::function<void()>& grava : std::initializer_list<std::function<void()>>{
                 [&] { s.insere(d, planoDe()); }, [&] { s.altera(chave, d); }}) {
            try {
                grava();
                ADD_FAILURE() << "aceito";
            } catch (const Recusa& r) {
                EXPECT_EQ(r.tipo(), RecusaTipo::CampoInvalido);
                EXPECT_EQ(r.mensagem(), P(c.mensagem));
            }
        }
    }
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno"), 1);
    EXPECT_EQ(escalar(linha).toString(), antes);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM contas_receber"), 12);
}

TEST_F(AlunoDb, SavingAnExistingStudentFollowsTheActiveFlagOnItsInstallments)
{
    students::AlunoStore s = store();
    const QString chave = s.insere(aluno("CARLOS"), planoDe());
    const QDate hoje = QDate::currentDate();
    // One installment a month before today, one today, one a month ahead.
    db::Query::execute(testDb(), P("DELETE FROM contas_receber"));
    for (const QDate& d : {hoje.addMonths(-1), hoje, hoje.addMonths(1)})
        insere("INSERT INTO contas_receber (id_sede, id_aluno, data_vencimento, valor, status) VALUES (1, :a, :d, 10, 'A')",
               {{P(":a"), chave}, {P(":d"), d}});
    insere("INSERT INTO contas_receber (id_sede, id_aluno, data_vencimento, valor, status) VALUES (1, :a, :d, 10, 'L')",
           {{P(":a"), chave}, {P(":d"), hoje.addMonths(-2)}});
    auto situacoes = [&] {
        QString s;
        for (db::Query q = db::Query::run(testDb(), P("SELECT status FROM contas_receber ORDER BY data_vencimento"));
             q.next();)
            s += q.value(0).toString();
        return s;
    };
    students::DadosAluno d = s.carrega(chave).value();
    d.ativo = false;
    s.altera(chave, d);
    EXPECT_EQ(situacoes(), P("LIII")) << "every open installment is suspended, the paid one stays";
    EXPECT_EQ(escalar("SELECT ativo FROM aluno WHERE id_aluno = :a", {{P(":a"), chave}}).toString(), P("NAO"));
    d.ativo = true;
    s.altera(chave, d);
    EXPECT_EQ(situacoes(), P("LIAA")) << "only those due today or later open again";
}

TEST_F(AlunoDb, PicturesUntouchedStayAndAClearedPhotoIsStoredEmpty)
{
    students::AlunoStore s = store();
    students::DadosAluno novo = aluno("BIA");
    novo.foto = jpegDeTamanho(3000);
    novo.rgFrente = jpegDeTamanho(4000);
    const QString chave = s.insere(novo, planoDe());
    EXPECT_EQ(escalar("SELECT LENGTH(img_rg_verso) FROM aluno").toInt(), 0) << "a picture never given is empty";
    EXPECT_FALSE(escalar("SELECT img_rg_verso IS NULL FROM aluno").toBool());

    students::DadosAluno d = s.carrega(chave).value();
    d.foto.reset();
    d.rgFrente.reset();
    d.rgVerso.reset();
    d.imagemCpf.reset();
    d.nome = P("BIA D'ÁVILA");
    s.altera(chave, d);
    EXPECT_EQ(escalar("SELECT LENGTH(img_foto) FROM aluno").toInt(), 3000);
    EXPECT_EQ(escalar("SELECT LENGTH(img_rg_frente) FROM aluno").toInt(), 4000);
    EXPECT_EQ(escalar("SELECT nome_aluno FROM aluno").toString(), P("BIA D'AVILA"));

    d.foto = QByteArray("");
    s.altera(chave, d);
    EXPECT_EQ(escalar("SELECT LENGTH(img_foto) FROM aluno").toInt(), 0);
    EXPECT_EQ(escalar("SELECT LENGTH(img_rg_frente) FROM aluno").toInt(), 4000);
}

TEST_F(AlunoDb, EnrolmentsGetTheCategoryOfTheAgeReachedThisYearAndTheWeightClass)
{
    const int idade = QDate::currentDate().year() - 2010;
    const qint64 boxe = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('BOXE')");
    const qint64 categoria = insere("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) "
                                    "VALUES (:m, 'JUVENIL', :i, :i)",
                                    {{P(":m"), judo}, {P(":i"), idade}});
    const qint64 leve = insere("INSERT INTO peso (id_categoria, descricao, sexo, peso_inicial, peso_final, id_modalidade) "
                               "VALUES (:c, 'LEVE', 'M', 40, 55.5, :m)",
                               {{P(":c"), categoria}, {P(":m"), judo}});
    students::AlunoStore s = store();
    const QString chave = s.insere(aluno("DAVI"), planoDe());
    for (qint64 m : {judo, boxe})
        insere("INSERT INTO aluno_modalidade (id_aluno, id_modalidade) VALUES (:a, :m)", {{P(":a"), chave}, {P(":m"), m}});

    struct Caso
    {
        const char* peso;
        const char* sexo;
        qint64 categoriaJudo;
        qint64 pesoJudo;
    };
    const Caso casos[] = {{"55,50", "M", categoria, leve}, {"55,51", "M", categoria, 0}, {"50,00", "F", categoria, 0},
                          {"", "M", categoria, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.peso);
        const QString peso = P(c.peso).replace(u',', u'.');
        db::Query::execute(testDb(), P("UPDATE aluno SET peso = :p, sexo = :s WHERE id_aluno = :a"),
                           {{P(":p"), peso.isEmpty() ? QVariant() : QVariant(peso)}, {P(":s"), P(c.sexo)}, {P(":a"), chave}});
        s.PROAtualizaCategoriaAluno(chave);
        db::Query q = db::Query::run(testDb(),
                                     P("SELECT id_modalidade, COALESCE(id_categoria, 0), COALESCE(id_peso, 0) "
                                       "FROM aluno_modalidade ORDER BY id_modalidade"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(1).toLongLong(), c.categoriaJudo);
        EXPECT_EQ(q.value(2).toLongLong(), c.pesoJudo);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(1).toLongLong(), 0) << "a modality without a category for the age";
        EXPECT_EQ(q.value(2).toLongLong(), 0);
    }
}

TEST_F(AlunoDb, TheScreenSavesANewStudentWithPhotoAndPlanAndComesBackToTheList)
{
    students::TFrmAlunoCadastro* cadastro = abreCadastro("SbNovo");
    ASSERT_NE(cadastro, nullptr);
    QTemporaryDir pasta;
    const QString limite = pasta.filePath(P("limite.jpg"));
    const QString grande = pasta.filePath(P("grande.jpg"));
    for (const auto& [caminho, tamanho] : {std::pair{limite, 256000}, std::pair{grande, 256001}}) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpegDeTamanho(tamanho));
    }
    QString escolhido;
    cadastro->defineEscolhaArquivo([&escolhido](QWidget*, const QString&) { return escolhido; });
    {
        RespondeModais respostas;
        escolhido = grande;
        clica(cadastro, "SbFoto");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{P("O tamanho da FOTO DO ALUNO deve ser menor do que 250 kb")});
    }
    escolhido = limite;
    {
        RespostasSemModais semMensagem;
        clica(cadastro, "SbFoto");
    }

    preenche(cadastro, "DbEdtNomeAluno", P("JOÃO"));
    preenche(cadastro, "DbCbSexo", P("MASCULINO"));
    preenche(cadastro, "DbEdtDataNascimento", P("15032012"));
    preenche(cadastro, "DbEdtEndereco", P("RUA A"));
    preenche(cadastro, "DblCbEstado", P("SAO PAULO"));
    enter(cadastro, "DblCbEstado");
    preenche(cadastro, "DblCbCidade", P("SAO PAULO"));
    enter(cadastro, "DblCbCidade");
    preenche(cadastro, "DblCbBairro", P("CENTRO"));
    preenche(cadastro, "DbEdtNomeResponsavel", P("MARIA"));
    preenche(cadastro, "DbEdtCpfResponsavel", P("52998224725"));
    preenche(cadastro, "DblCbCombo", P("MENSAL"));
    filho<QSpinBox>(cadastro, "SpnQuantidadeParcelas")->setValue(12);
    preenche(cadastro, "EdtDataVencimento", P("10012027"));
    filho<QCheckBox>(cadastro, "DbChkAtivo")->setChecked(false);
    {
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
    }
    const QString chave = escalar("SELECT id_aluno FROM aluno").toString();
    ASSERT_FALSE(chave.isEmpty());
    EXPECT_EQ(escalar("SELECT CONCAT(nome_aluno, ' ', sexo, ' ', ativo, ' ', LENGTH(img_foto)) FROM aluno").toString(),
              P("JOAO M SIM 256000"))
        << "a new student is active whatever the box said";
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM contas_receber WHERE id_aluno = :a", {{P(":a"), chave}}), 12);
    ui::Tela* lista = tela("TFrmAlunoListagem");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(celula(lista, selecionada(lista), 0), P("JOAO"));
}

TEST_F(AlunoDb, TheSaveChecksComeInTheirOrderAndANewStudentNeedsASex)
{
    students::TFrmAlunoCadastro* cadastro = abreCadastro("SbNovo");
    ASSERT_NE(cadastro, nullptr);
    struct Passo
    {
        const char* controle;
        const char* valor;
        const char* mensagem; // what the save says before this step is filled
    };
    const Passo passos[] = {
        {"DbEdtNomeAluno", "ANA", "Preencha o nome do aluno"},
        {"DbEdtDataNascimento", "01022015", "Preencha a data de nascimento"},
        {"DbEdtEndereco", "RUA B", "Preencha o endereco"},
        {"DblCbEstado", "SAO PAULO", "Preencha o nome do estado"},
        {"DblCbCidade", "SAO PAULO", "Preencha o nome da cidade"},
        {"DblCbBairro", "CENTRO", "Preencha o nome do bairro"},
        {"DbEdtNomeResponsavel", "PAI", "Preencha o nome do responsável"},
        {"DbEdtCpfResponsavel", "52998224725", "Preencha o CPF do Responsável"},
        {"DblCbCombo", "MENSAL", "Preencha o combo"},
        {"EdtDataVencimento", "10012027", "Preencha a data de vencimento"},
        {"DbCbSexo", "FEMININO", "Preencha com FEMININO ou MASCULINO"},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.controle);
        {
            RespondeModais respostas;
            clica(cadastro, "SbGravar");
            QTest::qWait(5);
            EXPECT_EQ(respostas.textos(), QStringList{P(p.mensagem)});
        }
        EXPECT_EQ(filho<QTabWidget>(cadastro, "PgcAluno")->currentIndex(), 0);
        preenche(cadastro, p.controle, P(p.valor));
        if (QString::fromLatin1(p.controle).startsWith(P("DblCbE")) || QString::fromLatin1(p.controle) == P("DblCbCidade"))
            enter(cadastro, p.controle);
    }
    {
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
    }
    EXPECT_EQ(escalar("SELECT sexo FROM aluno").toString(), P("F"));
}

TEST_F(AlunoDb, AnExistingStudentWithoutPlanSavesAndACaptureWithoutPictureKeepsTheStoredOne)
{
    students::AlunoStore s = store();
    students::DadosAluno d = aluno("SEM PLANO");
    d.foto = jpegDeTamanho(5000);
    const QString chave = s.insere(d, planoDe());
    db::Query::execute(testDb(), P("UPDATE aluno SET id_combo = NULL"));

    ui::Tela* lista = abreLista(15, "TFrmAlunoListagem");
    ASSERT_NE(lista, nullptr);
    clica(lista, "SbEditar");
    QTest::qWait(5);
    auto* cadastro = qobject_cast<students::TFrmAlunoCadastro*>(tela("TFrmAlunoCadastro"));
    ASSERT_NE(cadastro, nullptr);
    EXPECT_FALSE(filho<QWidget>(cadastro, "GrbDadosCombo")->isEnabled());
    salvaCaptura(cadastro, P("TFrmAlunoCadastro_geral"));
    for (auto [pagina, nome] : {std::pair{1, "TFrmAlunoCadastro_outros"}, std::pair{2, "TFrmAlunoCadastro_documentos"}}) {
        filho<QTabWidget>(cadastro, "PgcAluno")->setCurrentIndex(pagina);
        salvaCaptura(cadastro, P(nome));
    }
    filho<QTabWidget>(cadastro, "PgcAluno")->setCurrentIndex(0);

    QTemporaryDir temp;
    cadastro->defineFonteCaptura([] { return std::make_unique<FonteMuda>(); });
    clica(cadastro, "SbEscaneiaFoto");
    QTest::qWait(5);
    EXPECT_FALSE(cadastro->isVisible());
    QWidget* captura = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == P("FrmEscaneiaImagem") && w->isVisible())
            captura = w;
    ASSERT_NE(captura, nullptr);
    {
        RespondeModais respostas;
        captura->close();
        QTest::qWait(5);
    }
    EXPECT_TRUE(cadastro->isVisible());

    preenche(cadastro, "DbEdtNomeAluno", P("COM NOME NOVO"));
    {
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
    }
    EXPECT_EQ(escalar("SELECT CONCAT(nome_aluno, ' ', LENGTH(img_foto)) FROM aluno WHERE id_aluno = :a",
                      {{P(":a"), chave}})
                  .toString(),
              P("COM NOME NOVO 5000"));
}

TEST_F(AlunoDb, EnterChecksEachFieldAndWalksThePages)
{
    students::TFrmAlunoCadastro* cadastro = abreCadastro("SbNovo");
    ASSERT_NE(cadastro, nullptr);
    auto* paginas = filho<QTabWidget>(cadastro, "PgcAluno");
    struct Caso
    {
        const char* controle;
        const char* valor;
        const char* mensagem; // empty: none
        const char* foco;     // where the focus is afterwards
        int pagina;
    };
    const Caso casos[] = {
        {"DbEdtNomeAluno", "", "Preencha o nome do aluno", "DbEdtNomeAluno", 0},
        {"DbCbSexo", "OUTRO", "Preencha com FEMININO ou MASCULINO", "DbCbSexo", 0},
        {"DbEdtDataNascimento", "", "Preencha a data de nascimento", "DbEdtDataNascimento", 0},
        {"DbEdtDataNascimento", "31022015", "'31/02/2015' não é uma data válida", "DbEdtDataNascimento", 0},
        {"DbEdtCPF", "", "", "DbEdtRG", 0},
        {"DbEdtCPF", "11111111112", "CPF Inválido. Redigite", "DbEdtCPF", 0},
        {"DbEdtEndereco", "", "Preencha o endereço", "DbEdtEndereco", 0},
        {"DbCbUniforme", "TALVEZ", "Preencha com SIM ou NAO", "DbCbUniforme", 0},
        {"DbEdtNomeResponsavel", "", "Preencha o nome do responsável", "DbEdtNomeResponsavel", 0},
        {"DbEdtCpfResponsavel", "", "CPF do Responsável Inválido. Redigite", "DbEdtCpfResponsavel", 0},
        {"DbEdtCelularResponsavel2", "", "", "DblCbCombo", 0},
        {"DblCbCombo", "", "Preencha o combo", "DblCbCombo", 0},
        {"EdtDataVencimento", "", "Preencha a data de vencimento", "EdtDataVencimento", 0},
        {"EdtDataVencimento", "10012027", "", "DbMmoVacina", 1},
        {"DbMmoObservacao", "", "", "DbEdtNomeAluno", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.controle);
        paginas->setCurrentIndex(QString::fromLatin1(c.controle).startsWith(P("DbMmo")) ? 1 : 0);
        preenche(cadastro, c.controle, P(c.valor));
        const QStringList esperadas = *c.mensagem ? QStringList{P(c.mensagem)} : QStringList{};
        EXPECT_EQ(enter(cadastro, c.controle), esperadas);
        ASSERT_NE(cadastro->focusWidget(), nullptr);
        QWidget* foco = cadastro->focusWidget();
        // An editable drop-down keeps the focus in its own line edit.
        if (foco->objectName().isEmpty() && foco->parentWidget())
            foco = foco->parentWidget();
        EXPECT_EQ(foco->objectName(), P(c.foco));
        EXPECT_EQ(paginas->currentIndex(), c.pagina);
    }
}

} // namespace
} // namespace tervano::test
