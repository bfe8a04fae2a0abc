// The student record: the store's writes with their installments, all or nothing, and the
// screen driven as the desk uses it.
#include "core/codigobarrasparcela.h"
#include "core/recusa.h"
#include "core/tfuncoes.h"
#include "db/dberror.h"
#include "documents/ui/capture/fontecaptura.h"
#include "students/store/alunostore.h"
#include "students/ui/tfrmalunocadastro.h"
#include "tests/support/captura.h"
#include "tests/support/jpeg.h"
#include "tests/support/pontodefalha.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// A capture source that never delivers: the capture screen is closed without a picture.
class FonteMuda : public documents::FonteCaptura
{
public:
    // Every request is ignored and the source never reports itself busy, so no picture ever
    // arrives.
    void listaDispositivos() override {}
    void captura(const QString&) override {}
    void cancela() override {}
    bool ocupada() const override { return false; }
};

// A plan of one modality and the neighbourhood a student lives in, for the store and the
// screen cases alike.
class PlanoDoAluno : public AjudasDoBanco
{
protected:
    // Creates modality JUDO and plan MENSAL at location 1, with one entry of 89.90. It then reads
    // the state, city and neighbourhood ids of the neighbourhood named CENTRO, which every student
    // gets.
    void insereDados()
    {
        judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        plano = insere("INSERT INTO combo (nome_combo, id_sede) VALUES ('MENSAL', 1)");
        insere("INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) VALUES (:c, :m, 89.90)",
               {{u":c"_s, plano}, {u":m"_s, judo}});
        db::Query q = db::Query::run(
            testDb(), u"SELECT id_estado, id_cidade, id_bairro FROM bairro WHERE nome_bairro = 'CENTRO'"_s);
        q.next();
        estado = q.value(0).toString();
        cidade = q.value(1).toString();
        bairro = q.value(2).toString();
        // Empties the log, so the first log line a test reads is one that the test itself caused.
        db::Query::execute(testDb(), u"DELETE FROM log"_s);
    }

    // A student with every field the store asks for filled in. Tests clear or change one field to
    // provoke a refusal.
    students::DadosAluno aluno(const char* nome) const
    {
        students::DadosAluno d;
        d.nome = P(nome);
        d.sexo = u"M"_s;
        d.dataNascimento = QDate(2010, 12, 31);
        d.endereco = u"RUA DAS FLORES"_s;
        d.idEstado = estado;
        d.idCidade = cidade;
        d.idBairro = bairro;
        d.nomeResponsavel = u"MARIA"_s;
        d.cpfResponsavel = u"529.982.247-25"_s;
        d.uniforme = u"SIM"_s;
        return d;
    }

    // The plan id, the number of installments (12 unless given) and the first due date, 31 Jan
    // 2027.
    students::PlanoInicial planoDe(int quantidade = 12) const
    {
        return {QString::number(plano), quantidade, QDate(2027, 1, 31)};
    }

    static int contagem(const char* sql, db::Params params = {}) { return escalar(sql, params).toInt(); }

    // The ids filled by insereDados. They stay 0 or empty until it runs in SetUp.
    qint64 judo = 0, plano = 0;
    QString estado, cidade, bairro;
};

// Store cases without the screen. The base SetUp runs before insereDados, so the rows go into the
// database that SetUp prepared.
class AlunoStoreDb : public StoreDb, public PlanoDoAluno
{
protected:
    void SetUp() override
    {
        StoreDb::SetUp();
        insereDados();
    }

    // The log line goes through the store's own connection, inside its transaction.
    students::AlunoStore store() { return students::AlunoStore(testDb(), funcoes, sessao); }
};

// Screen cases. RegisterDb drives the windows, and PlanoDoAluno supplies the same plan and
// neighbourhood.
class AlunoDb : public RegisterDb, public PlanoDoAluno
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        insereDados();
    }

    students::AlunoStore store()
    {
        // The session is set to location 1 on each call, before the store is built on it.
        sessao = sessaoNaSede(u"1"_s);
        // The log line goes through the store's own connection, inside its transaction.
        return students::AlunoStore(testDb(), funcoes, sessao);
    }

    // Opens the student list through abreLista with 15 and clicks the given button. After a 5 ms
    // wait it returns the record screen, or null if the list or the screen did not open.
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
};

TEST_F(AlunoStoreDb, ANewStudentComesWithItsInstallmentsAndLogLineInOneStep)
{
    students::AlunoStore s = store();
    // Two students of one name: each series goes to the student the insert made.
    const QString primeiro = s.insere(aluno("JOSE D'ÁVILA"), planoDe());
    const QString segundo = s.insere(aluno("JOSE D'ÁVILA"), planoDe(3));
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM contas_receber WHERE id_aluno = :a", {{u":a"_s, primeiro}}), 12);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM contas_receber WHERE id_aluno = :a", {{u":a"_s, segundo}}), 3);
    // The stored name loses its accent ("Á" becomes "A"), while the log line below keeps the name
    // as it was given.
    EXPECT_EQ(escalar("SELECT nome_aluno FROM aluno WHERE id_aluno = :a", {{u":a"_s, primeiro}}).toString(),
              u"JOSE D'AVILA"_s);

    QStringList codigos;
    QList<QDate> vencimentos;
    for (db::Query q = db::Query::run(
             testDb(),
             u"SELECT data_vencimento, codigo_barras, CAST(valor AS CHAR), status, id_sede, id_usuario "
             "FROM contas_receber WHERE id_aluno = :a ORDER BY data_vencimento"_s,
             {{u":a"_s, primeiro}});
         q.next();) {
        vencimentos << q.value(0).toDate();
        codigos << q.value(1).toString();
        // 89.90 is the plan's only entry, so each installment carries the plan's full total.
        EXPECT_EQ(q.value(2).toString(), u"89.90"_s) << "the plan total at generation";
        EXPECT_EQ(q.value(3).toString(), u"A"_s);
        EXPECT_EQ(q.value(4).toInt(), 1);
        // The location and the user both come from the session, which is 1 in each case.
        EXPECT_EQ(q.value(5).toInt(), 1);
    }
    ASSERT_EQ(vencimentos.size(), 12);
    // Due dates start on 31 Jan 2027. February clips the day to 28, and the next month stays on 28
    // rather than going back to 31.
    EXPECT_EQ(vencimentos.mid(0, 3),
              (QList<QDate>{QDate(2027, 1, 31), QDate(2027, 2, 28), QDate(2027, 3, 28)}));
    // Installment 2's barcode is built from its due date, the plan id and the student key. It
    // begins with the month and day, "0228".
    EXPECT_EQ(codigos.at(1), codigoBarrasParcela(QDate(2027, 2, 28), plano, primeiro.toLongLong()));
    EXPECT_TRUE(codigos.at(1).startsWith(u"0228"_s));
    EXPECT_EQ(escalar("SELECT descricao FROM log ORDER BY id_log LIMIT 1").toString(),
              u"INCLUSÃO DO ALUNO %1 - JOSE D'ÁVILA - Sede SEDE PRINCIPAL"_s.arg(primeiro));
}

TEST_F(AlunoStoreDb, AFailedNewStudentLeavesNeitherStudentNorInstallments)
{
    // The connection drops right after the student, after its log line, after its installments.
    for (const char* escrita : {"INSERT INTO aluno (", "INSERT INTO log (", "INSERT INTO contas_receber ("}) {
        SCOPED_TRACE(escrita);
        students::AlunoStore s = store();
        PontoDeFalha ponto(aposEscrita(
            P(escrita), [] { throw db::DbError(db::DbErrorKind::ConnectionLost, u"queda simulada"_s); }));
        EXPECT_THROW(s.insere(aluno("ANA"), planoDe()), db::DbError);
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno"), 0);
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM contas_receber"), 0);
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM log"), 0);
    }
}

TEST_F(AlunoStoreDb, TheStoreRefusesANewStudentWithoutPlanOrSex)
{
    students::AlunoStore s = store();
    students::DadosAluno semSexo = aluno("ANA");
    semSexo.sexo.clear();
    // The three refusals: no plan id, no sex, and zero installments. None of them may leave a row
    // behind.
    const std::pair<students::DadosAluno, students::PlanoInicial> casos[] = {
        {aluno("ANA"), {QString(), 12, QDate(2027, 1, 10)}},
        {semSexo, planoDe()},
        {aluno("ANA"), {QString::number(plano), 0, QDate(2027, 1, 10)}},
    };
    for (const auto& [d, p] : casos)
        EXPECT_THROW(s.insere(d, p), Recusa);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno"), 0);
}

TEST_F(AlunoStoreDb, TheStoreRefusesEachFieldTheRecordScreenAsksForWithTheScreensWords)
{
    students::AlunoStore s = store();
    const QString chave = s.insere(aluno("ANA"), planoDe());
    // A fingerprint of the stored row, used to show that refused updates change nothing.
    const char* const linha = "SELECT CONCAT_WS('|', nome_aluno, endereco, id_bairro) FROM aluno";
    const QString antes = escalar(linha).toString();
    struct Caso
    {
        std::function<void(students::DadosAluno&)> muda;
        const char* mensagem;
    };
    const Caso casos[] = {
        {[](students::DadosAluno& d) { d.nome = u"   "_s; }, "Preencha o nome do aluno"},
        {[](students::DadosAluno& d) { d.dataNascimento = QDate(); }, "Preencha a data de nascimento"},
        {[](students::DadosAluno& d) { d.endereco.clear(); }, "Preencha o endereco"},
        {[](students::DadosAluno& d) { d.idEstado.clear(); }, "Preencha o nome do estado"},
        {[](students::DadosAluno& d) { d.idCidade.clear(); }, "Preencha o nome da cidade"},
        {[](students::DadosAluno& d) { d.idBairro.clear(); }, "Preencha o nome do bairro"},
        {[](students::DadosAluno& d) { d.nomeResponsavel = u" "_s; }, "Preencha o nome do responsável"},
        {[](students::DadosAluno& d) { d.cpfResponsavel.clear(); }, "Preencha o CPF do Responsável"},
    };
    // Each case is tried both as a new student and as an update of the existing one. Both must
    // refuse with the type CampoInvalido and the exact words the screen uses.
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
    // Only the first student exists, with its row unchanged and its 12 installments.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno"), 1);
    EXPECT_EQ(escalar(linha).toString(), antes);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM contas_receber"), 12);
}

TEST_F(AlunoStoreDb, SavingAnExistingStudentFollowsTheActiveFlagOnItsInstallments)
{
    students::AlunoStore s = store();
    const QString chave = s.insere(aluno("CARLOS"), planoDe());
    const QDate hoje = QDate::currentDate();
    // One installment a month before today, one today, one a month ahead.
    db::Query::execute(testDb(), u"DELETE FROM contas_receber"_s);
    // Open installments due a month ago, today and a month ahead, plus a paid one due two months
    // ago. Sorted by due date, their statuses read "LAAA".
    for (const QDate& d : {hoje.addMonths(-1), hoje, hoje.addMonths(1)})
        insere("INSERT INTO contas_receber (id_sede, id_aluno, data_vencimento, valor, status) VALUES (1, "
               ":a, :d, 10, 'A')",
               {{u":a"_s, chave}, {u":d"_s, d}});
    insere("INSERT INTO contas_receber (id_sede, id_aluno, data_vencimento, valor, status) VALUES (1, :a, "
           ":d, 10, 'L')",
           {{u":a"_s, chave}, {u":d"_s, hoje.addMonths(-2)}});
    auto situacoes = [&] {
        QString s;
        for (db::Query q =
                 db::Query::run(testDb(), u"SELECT status FROM contas_receber ORDER BY data_vencimento"_s);
             q.next();)
            s += q.value(0).toString();
        return s;
    };
    students::DadosAluno d = s.carrega(chave).value();
    d.ativo = false;
    s.altera(chave, d);
    EXPECT_EQ(situacoes(), u"LIII"_s) << "every open installment is suspended, the paid one stays";
    EXPECT_EQ(escalar("SELECT ativo FROM aluno WHERE id_aluno = :a", {{u":a"_s, chave}}).toString(),
              u"NAO"_s);
    d.ativo = true;
    s.altera(chave, d);
    EXPECT_EQ(situacoes(), u"LIAA"_s) << "only those due today or later open again";
}

TEST_F(AlunoStoreDb, PicturesUntouchedStayAndAClearedPhotoIsStoredEmpty)
{
    students::AlunoStore s = store();
    students::DadosAluno novo = aluno("BIA");
    // Only the photo (3000 bytes) and the front of the ID (4000 bytes) are given. The back of the
    // ID, never given, is stored as an empty value, not NULL.
    novo.foto = jpegDeTamanho(3000);
    novo.rgFrente = jpegDeTamanho(4000);
    const QString chave = s.insere(novo, planoDe());
    EXPECT_EQ(escalar("SELECT LENGTH(img_rg_verso) FROM aluno").toInt(), 0)
        << "a picture never given is empty";
    EXPECT_FALSE(escalar("SELECT img_rg_verso IS NULL FROM aluno").toBool());

    students::DadosAluno d = s.carrega(chave).value();
    // An emptied optional means "leave as is", so the stored 3000 and 4000 bytes survive the
    // update.
    d.foto.reset();
    d.rgFrente.reset();
    d.rgVerso.reset();
    d.imagemCpf.reset();
    d.nome = u"BIA D'ÁVILA"_s;
    s.altera(chave, d);
    EXPECT_EQ(escalar("SELECT LENGTH(img_foto) FROM aluno").toInt(), 3000);
    EXPECT_EQ(escalar("SELECT LENGTH(img_rg_frente) FROM aluno").toInt(), 4000);
    EXPECT_EQ(escalar("SELECT nome_aluno FROM aluno").toString(), u"BIA D'AVILA"_s);

    // A present but empty array is a real value: the photo is stored with length 0, and the other
    // pictures are untouched.
    d.foto = QByteArray("");
    s.altera(chave, d);
    EXPECT_EQ(escalar("SELECT LENGTH(img_foto) FROM aluno").toInt(), 0);
    EXPECT_EQ(escalar("SELECT LENGTH(img_rg_frente) FROM aluno").toInt(), 4000);
}

TEST_F(AlunoStoreDb, EnrolmentsGetTheCategoryOfTheAgeReachedThisYearAndTheWeightClass)
{
    // The age is the year difference from the 2010 birth year. The 31 Dec birthday does not need
    // to have passed for the category to match.
    const int idade = QDate::currentDate().year() - 2010;
    const qint64 boxe = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('BOXE')");
    const qint64 categoria =
        insere("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) "
               "VALUES (:m, 'JUVENIL', :i, :i)",
               {{u":m"_s, judo}, {u":i"_s, idade}});
    const qint64 leve =
        insere("INSERT INTO peso (id_categoria, descricao, sexo, peso_inicial, peso_final, id_modalidade) "
               "VALUES (:c, 'LEVE', 'M', 40, 55.5, :m)",
               {{u":c"_s, categoria}, {u":m"_s, judo}});
    students::AlunoStore s = store();
    const QString chave = s.insere(aluno("DAVI"), planoDe());
    // The student takes JUDO, which has a category for this age, and BOXE, which has none.
    for (qint64 m : {judo, boxe})
        insere("INSERT INTO aluno_modalidade (id_aluno, id_modalidade) VALUES (:a, :m)",
               {{u":a"_s, chave}, {u":m"_s, m}});

    struct Caso
    {
        const char* peso;
        const char* sexo;
        qint64 categoriaJudo;
        qint64 pesoJudo;
    };
    // 55.50 falls inside LEVE, whose upper bound 55.5 is included. 55.51 is above it, a woman does
    // not fit the M class, and no weight gives no class. The age category is found every time.
    const Caso casos[] = {{"55,50", "M", categoria, leve},
                          {"55,51", "M", categoria, 0},
                          {"50,00", "F", categoria, 0},
                          {"", "M", categoria, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.peso);
        // The weight is typed with a comma and stored with a dot. An empty weight is stored as
        // NULL.
        const QString peso = P(c.peso).replace(u',', u'.');
        db::Query::execute(testDb(), u"UPDATE aluno SET peso = :p, sexo = :s WHERE id_aluno = :a"_s,
                           {{u":p"_s, peso.isEmpty() ? QVariant() : QVariant(peso)},
                            {u":s"_s, P(c.sexo)},
                            {u":a"_s, chave}});
        s.PROAtualizaCategoriaAluno(chave);
        db::Query q =
            db::Query::run(testDb(), u"SELECT id_modalidade, COALESCE(id_categoria, 0), COALESCE(id_peso, 0) "
                                     "FROM aluno_modalidade ORDER BY id_modalidade"_s);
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
    const QString limite = pasta.filePath(u"limite.jpg"_s);
    const QString grande = pasta.filePath(u"grande.jpg"_s);
    // 256000 bytes (250 × 1024) is exactly at the limit and is accepted. One byte more is refused
    // with the message below.
    for (const auto& [caminho, tamanho] : {std::pair{limite, 256000}, std::pair{grande, 256001}}) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpegDeTamanho(tamanho));
    }
    QString escolhido;
    // Replaces the file dialog: each pick returns whatever `escolhido` holds at that moment.
    cadastro->defineEscolhaArquivo([&escolhido](QWidget*, const QString&) { return escolhido; });
    {
        RespondeModais respostas;
        escolhido = grande;
        clica(cadastro, "SbFoto");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(),
                  QStringList{u"O tamanho da FOTO DO ALUNO deve ser menor do que 250 kb"_s});
    }
    escolhido = limite;
    {
        RespostasSemModais semMensagem;
        clica(cadastro, "SbFoto");
    }

    preenche(cadastro, "DbEdtNomeAluno", u"JOÃO"_s);
    preenche(cadastro, "DbCbSexo", u"MASCULINO"_s);
    // The date is typed as digits, day, month, year.
    preenche(cadastro, "DbEdtDataNascimento", u"15032012"_s);
    preenche(cadastro, "DbEdtEndereco", u"RUA A"_s);
    preenche(cadastro, "DblCbEstado", u"SAO PAULO"_s);
    // Enter is pressed on state and city before the next drop-down, as the desk does.
    enter(cadastro, "DblCbEstado");
    preenche(cadastro, "DblCbCidade", u"SAO PAULO"_s);
    enter(cadastro, "DblCbCidade");
    preenche(cadastro, "DblCbBairro", u"CENTRO"_s);
    preenche(cadastro, "DbEdtNomeResponsavel", u"MARIA"_s);
    preenche(cadastro, "DbEdtCpfResponsavel", u"52998224725"_s);
    preenche(cadastro, "DblCbCombo", u"MENSAL"_s);
    filho<QSpinBox>(cadastro, "SpnQuantidadeParcelas")->setValue(12);
    preenche(cadastro, "EdtDataVencimento", u"10012027"_s);
    // The box is unchecked, yet the saved student is active.
    filho<QCheckBox>(cadastro, "DbChkAtivo")->setChecked(false);
    {
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
    }
    const QString chave = escalar("SELECT id_aluno FROM aluno").toString();
    ASSERT_FALSE(chave.isEmpty());
    // LENGTH 256000 shows that the file at the limit is the one stored as the photo.
    EXPECT_EQ(escalar("SELECT CONCAT(nome_aluno, ' ', sexo, ' ', ativo, ' ', LENGTH(img_foto)) FROM aluno")
                  .toString(),
              u"JOAO M SIM 256000"_s)
        << "a new student is active whatever the box said";
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM contas_receber WHERE id_aluno = :a", {{u":a"_s, chave}}), 12);
    ui::Tela* lista = tela("TFrmAlunoListagem");
    ASSERT_NE(lista, nullptr);
    // After saving, the screen returns to the list, with the new student's row selected.
    EXPECT_EQ(celula(lista, selecionada(lista), 0), u"JOAO"_s);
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
    // Each save shows the message for the first empty field in this order, then that field is
    // filled in. Sex comes last, so a new student is refused until it is chosen. FEMININO is
    // stored as F.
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
        // The save keeps the first page showing after each refusal.
        EXPECT_EQ(filho<QTabWidget>(cadastro, "PgcAluno")->currentIndex(), 0);
        preenche(cadastro, p.controle, P(p.valor));
        // Only DblCbEstado and DblCbCidade get Enter; no other step starts with "DblCbE".
        if (QString::fromLatin1(p.controle).startsWith(u"DblCbE"_s) ||
            QString::fromLatin1(p.controle) == u"DblCbCidade"_s)
            enter(cadastro, p.controle);
    }
    {
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
    }
    EXPECT_EQ(escalar("SELECT sexo FROM aluno").toString(), u"F"_s);
}

TEST_F(AlunoDb, AnExistingStudentWithoutPlanSavesAndACaptureWithoutPictureKeepsTheStoredOne)
{
    students::AlunoStore s = store();
    students::DadosAluno d = aluno("SEM PLANO");
    d.foto = jpegDeTamanho(5000);
    const QString chave = s.insere(d, planoDe());
    // With the plan removed, the record screen must open with the plan group disabled and still
    // save.
    db::Query::execute(testDb(), u"UPDATE aluno SET id_combo = NULL"_s);

    ui::Tela* lista = abreLista(15, "TFrmAlunoListagem");
    ASSERT_NE(lista, nullptr);
    clica(lista, "SbEditar");
    QTest::qWait(5);
    auto* cadastro = qobject_cast<students::TFrmAlunoCadastro*>(tela("TFrmAlunoCadastro"));
    ASSERT_NE(cadastro, nullptr);
    EXPECT_FALSE(filho<QWidget>(cadastro, "GrbDadosCombo")->isEnabled());
    salvaCaptura(cadastro, u"TFrmAlunoCadastro_geral"_s);
    for (auto [pagina, nome] :
         {std::pair{1, "TFrmAlunoCadastro_outros"}, std::pair{2, "TFrmAlunoCadastro_documentos"}}) {
        filho<QTabWidget>(cadastro, "PgcAluno")->setCurrentIndex(pagina);
        salvaCaptura(cadastro, P(nome));
    }
    filho<QTabWidget>(cadastro, "PgcAluno")->setCurrentIndex(0);

    QTemporaryDir temp;
    // The capture screen gets a source that never delivers, so it can only be closed without a
    // picture.
    cadastro->defineFonteCaptura([] { return std::make_unique<FonteMuda>(); });
    clica(cadastro, "SbEscaneiaFoto");
    QTest::qWait(5);
    // The record screen hides while the capture screen is up. The capture screen is found among
    // the visible top-level windows by its object name.
    EXPECT_FALSE(cadastro->isVisible());
    QWidget* captura = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"FrmEscaneiaImagem"_s && w->isVisible())
            captura = w;
    ASSERT_NE(captura, nullptr);
    {
        // Any message box that closing the capture screen raises is answered here.
        RespondeModais respostas;
        captura->close();
        QTest::qWait(5);
    }
    EXPECT_TRUE(cadastro->isVisible());

    preenche(cadastro, "DbEdtNomeAluno", u"COM NOME NOVO"_s);
    {
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
    }
    // The name changes, while the photo keeps its 5000 bytes, since the empty capture replaced
    // nothing.
    EXPECT_EQ(escalar("SELECT CONCAT(nome_aluno, ' ', LENGTH(img_foto)) FROM aluno WHERE id_aluno = :a",
                      {{u":a"_s, chave}})
                  .toString(),
              u"COM NOME NOVO 5000"_s);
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
    // An empty message means Enter shows nothing. Enter on the due date moves to the second page
    // (DbMmoVacina). Enter on DbMmoObservacao returns to the name on the first page. An empty CPF
    // is accepted and moves to the RG field.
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
        // Fields whose names start with DbMmo sit on the second page, which is shown before they
        // are filled.
        paginas->setCurrentIndex(QString::fromLatin1(c.controle).startsWith(u"DbMmo"_s) ? 1 : 0);
        preenche(cadastro, c.controle, P(c.valor));
        const QStringList esperadas = *c.mensagem ? QStringList{P(c.mensagem)} : QStringList{};
        // enter returns the texts of the messages that the key press raised.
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
