/*
 * Drives the location register (the sede list and edit screens) and its store against a test
 * database. It covers picture limits and refusals, edits that keep both pictures, store-level
 * refusals, the checks fired by Enter on a new record, the guards on deleting, the quick add of a
 * neighbourhood and the printed report. DadosDaSede seeds the rows both fixtures share, and each
 * fixture calls it after its base SetUp. SedeDb's helpers open the list, select a row by name,
 * press a button and return the edit screen; grava presses Gravar and collects the texts of the
 * modal boxes raised while saving. Each test then reads the database back with escalar to check
 * what was written.
 */
#include "registers/ui/tfrmsedecadastro.h"
#include "reports/ui/reportpreview.h"
#include "tests/registers/recusacampo.h"
#include "tests/support/captura.h"
#include "tests/support/jpeg.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/contexto.h"
#include "ui/base/tfrmpadraocadastro.h"

#include <functional>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using namespace tervano::test;

namespace {

// A CNPJ whose check digits pass the screen's validation. The Enter test types the same digits
// unmasked and expects them stored in this masked form.
const char* const kCnpjValido = "11.222.333/0001-81";

// The main location with a valid CNPJ and an empty log, for the store and the screen cases alike.
class DadosDaSede : public AjudasDoBanco
{
protected:
    // Gives location 1 the valid CNPJ so it can be edited and saved without a refusal. It also
    // empties the log, so the tests can read the newest line or count lines from zero.
    static void insereDados()
    {
        db::Query::execute(testDb(), u"UPDATE sede SET cnpj = :cnpj WHERE id_sede = 1"_s,
                           {{u":cnpj"_s, P(kCnpjValido)}});
        db::Query::execute(testDb(), u"DELETE FROM log"_s);
    }
};

class SedeStoreDb : public StoreDb, public DadosDaSede
{
protected:
    void SetUp() override
    {
        // The seed runs after the base set-up here; UsuarioDb in the access tests seeds before its
        // base SetUp instead.
        StoreDb::SetUp();
        insereDados();
    }
};

class SedeDb : public RegisterDb, public DadosDaSede
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        insereDados();
    }

    // Writes the bytes into a file in the fixture's temporary folder and returns its path, for the
    // file-choice callback to hand to the screen. An open failure is only reported through
    // EXPECT_TRUE, and the path is still returned.
    QString arquivo(const QString& nome, const QByteArray& bytes)
    {
        QFile f(m_pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    // Selects each grid row whose first cell equals the name. With no match the selection is left
    // as it was.
    void seleciona(QWidget* lista, const QString& nome)
    {
        auto* grade = filho<QTableView>(lista, "DbgDados");
        for (int row = 0; row < grade->model()->rowCount(); ++row)
            if (celula(lista, row, 0) == nome)
                grade->selectRow(row);
    }

    // Opens the location list, selects the named row, presses the given button and returns the
    // edit screen. It returns null when the list does not open, and qobject_cast gives null when
    // the screen found is not a TFrmSedeCadastro.
    registers::TFrmSedeCadastro* abreCadastro(const char* botao, const char* nome = "SEDE PRINCIPAL")
    {
        ui::Tela* lista = abreLista(36, "TFrmSedeListagem");
        if (!lista)
            return nullptr;
        seleciona(lista, P(nome));
        clica(lista, botao);
        // Gives the event loop a moment so the screen opened by the button exists before tela
        // looks it up.
        QTest::qWait(5);
        return qobject_cast<registers::TFrmSedeCadastro*>(tela("TFrmSedeCadastro"));
    }

    // RespondeModais stays in scope through the click and the wait, so every modal box raised by
    // the save is answered and its text recorded. An empty list means no message was shown.
    static QStringList grava(QWidget* cadastro)
    {
        RespondeModais respostas;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
        return respostas.textos();
    }

    // Reads one picture column of a location as raw bytes. The column name is pasted into the SQL
    // text, so only the tests' fixed column names are passed here.
    static QByteArray imagem(const char* coluna, qint64 sede = 1)
    {
        return escalar(u"SELECT %1 FROM sede WHERE id_sede = :id"_s.arg(P(coluna)).toUtf8().constData(),
                       {{u":id"_s, sede}})
            .toByteArray();
    }

    // Holds the files written by arquivo for the life of the fixture.
    QTemporaryDir m_pasta;
};

// Each case chooses one file through the replaced file dialog and then saves. A refused file must
// leave the stored picture in place, and the main window must show the stored background each
// time.
TEST_F(SedeDb, PicturesAreTakenUpToTheirLimitAndARefusedFileKeepsTheStoredOne)
{
    // The same stored picture goes into both columns, so a refused case keeps bytes that differ
    // from every new file.
    const QByteArray guardada = jpegDeTamanho(20000, Qt::darkRed);
    db::Query::execute(testDb(), u"UPDATE sede SET img_fundo = :i, img_relatorio = :i WHERE id_sede = 1"_s,
                       {{u":i"_s, guardada}});
    const QString fundoGrande = u"O tamanho da imagem de fundo deve ser menor do que 500 kb"_s;
    const QString relatorioGrande = u"O tamanho da imagem do Relatório deve ser menor do que 256 kb"_s;
    const QString naoJpeg = u"O arquivo escolhido não é uma imagem JPEG válida"_s;
    // A real PNG, valid as an image but not a JPEG, checks that the format is tested and not only
    // the size.
    QImage png(40, 40, QImage::Format_RGB32);
    png.fill(Qt::green);
    QByteArray bytesPng;
    QBuffer buffer(&bytesPng);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");
    struct Caso
    {
        const char* botao;
        const char* coluna;
        QByteArray bytes;
        QString mensagem; // empty: accepted
    };
    // The sizes sit either side of the limits in the messages. 500 kb is 500 × 1024 = 512000
    // bytes, which is accepted, and 512001 is refused; 256 kb is 262144 bytes, and 262145 is
    // refused. The 1000 'x' bytes are no picture at all.
    const Caso casos[] = {
        {"SbImagemFundo", "img_fundo", jpegDeTamanho(512001), fundoGrande},
        {"SbImagemFundo", "img_fundo", jpegDeTamanho(512000), {}},
        {"SbImagemRelatorio", "img_relatorio", jpegDeTamanho(262145), relatorioGrande},
        {"SbImagemRelatorio", "img_relatorio", jpegDeTamanho(262144), {}},
        {"SbImagemFundo", "img_fundo", bytesPng, naoJpeg},
        {"SbImagemRelatorio", "img_relatorio", QByteArray(1000, 'x'), naoJpeg},
    };
    auto* imgPrincipal = principal->findChild<QLabel*>(u"ImgPrincipal"_s);
    ASSERT_NE(imgPrincipal, nullptr);
    // The main window shows the stored background: compare a corner of the solid colour.
    auto fundoNaJanelaPrincipal = [&] {
        // JPEG is lossy, so the shown and stored colours are compared within 40 per channel rather
        // than for equality.
        const QColor mostrada = imgPrincipal->pixmap().toImage().pixelColor(2, 2);
        const QColor guardada = QImage::fromData(imagem("img_fundo"), "JPEG").pixelColor(2, 2);
        return std::abs(mostrada.red() - guardada.red()) < 40 &&
               std::abs(mostrada.green() - guardada.green()) < 40 &&
               std::abs(mostrada.blue() - guardada.blue()) < 40;
    };
    // Numbers the files so each case writes its own path.
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(u"%1 %2 bytes"_s.arg(P(c.botao)).arg(c.bytes.size()).toStdString());
        // Only the JPEG cases are checked here. Qt must still read the sized file as a picture, so
        // that a refusal can only come from its size.
        if (c.bytes.startsWith("\xFF\xD8")) {
            ASSERT_FALSE(QImage::fromData(c.bytes, "JPEG").isNull()) << "the padded file is still a picture";
        }
        const QString caminho = arquivo(u"imagem%1.jpg"_s.arg(++n), c.bytes);
        const QByteArray antes = imagem(c.coluna);
        // The list is opened again for each case because the end of the loop closes it.
        registers::TFrmSedeCadastro* cadastro = abreCadastro("SbEditar");
        ASSERT_NE(cadastro, nullptr);
        // Replaces the file dialog with a callback that returns this case's path.
        cadastro->defineEscolhaArquivo([&caminho](QWidget*, const QString&) { return caminho; });
        {
            RespondeModais respostas;
            clica(cadastro, c.botao);
            // A refused file raises exactly its limit or format message while the button is
            // pressed; an accepted file raises none.
            EXPECT_EQ(respostas.textos(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
        }
        // Saving must go through silently even after a refusal, because the refused file is simply
        // not taken.
        EXPECT_EQ(grava(cadastro), QStringList{});
        // Accepted cases store the file's bytes unchanged. Refused cases leave the bytes that were
        // read before the edit.
        EXPECT_EQ(imagem(c.coluna), c.mensagem.isEmpty() ? c.bytes : antes) << "stored as the file's bytes";
        EXPECT_TRUE(fundoNaJanelaPrincipal()) << "without a new login";
        ASSERT_NE(tela("TFrmSedeListagem"), nullptr);
        // Closing the list ends the case, so the next abreCadastro opens a fresh one.
        tela("TFrmSedeListagem")->close();
    }
}

// Saving a change to another field must leave both stored pictures byte for byte as they were.
TEST_F(SedeDb, AnEditWithoutChoosingAPictureKeepsBoth)
{
    const QByteArray fundo = jpegDeTamanho(30000, Qt::blue);
    const QByteArray relatorio = jpegDeTamanho(10000, Qt::red);
    db::Query::execute(testDb(), u"UPDATE sede SET img_fundo = :f, img_relatorio = :r WHERE id_sede = 1"_s,
                       {{u":f"_s, fundo}, {u":r"_s, relatorio}});
    registers::TFrmSedeCadastro* cadastro = abreCadastro("SbEditar");
    ASSERT_NE(cadastro, nullptr);
    cadastro->defineEscolhaArquivo([](QWidget*, const QString&) { return QString(); });
    salvaCaptura(cadastro, u"TFrmSedeCadastro"_s);
    clica(cadastro, "SbImagemFundo"); // the dialog cancelled
    // Lower case and accents are typed to show that the save stores upper case without accents,
    // while the apostrophe is kept.
    preenche(cadastro, "DbEdtResponsavel", u"joão d'ávila"_s);
    EXPECT_EQ(grava(cadastro), QStringList{});
    EXPECT_EQ(imagem("img_fundo"), fundo);
    EXPECT_EQ(imagem("img_relatorio"), relatorio);
    EXPECT_EQ(escalar("SELECT responsavel FROM sede WHERE id_sede = 1").toString(), u"JOAO D'AVILA"_s);
    // The edit is logged with the location's id and name.
    EXPECT_EQ(escalar("SELECT descricao FROM log ORDER BY id_log DESC LIMIT 1").toString(),
              u"ALTERAÇÃO DA SEDE 1 - SEDE PRINCIPAL"_s);
}

// The store refuses by itself what the edit screen checks on Gravar, with the screen's words.
TEST_F(SedeStoreDb, TheStoreRefusesAnIncompleteLocationWithTheScreensMessages)
{
    // A complete record. Each case spoils one field of a copy, so only that field's check can
    // fire.
    registers::SedeStore::Dados valida;
    valida.nome = u"SEDE SUL"_s;
    valida.cnpj = P(kCnpjValido);
    valida.responsavel = u"ANA"_s;
    valida.endereco = u"RUA C"_s;
    // State, city and neighbourhood are read from a CENTRO neighbourhood row, so the look-up ids
    // refer to existing rows.
    valida.idEstado = escalar("SELECT id_estado FROM bairro WHERE nome_bairro = 'CENTRO' LIMIT 1").toString();
    valida.idCidade = escalar("SELECT id_cidade FROM bairro WHERE nome_bairro = 'CENTRO' LIMIT 1").toString();
    valida.idBairro = escalar("SELECT id_bairro FROM bairro WHERE nome_bairro = 'CENTRO' LIMIT 1").toString();
    using Dados = registers::SedeStore::Dados;
    struct Caso
    {
        const char* mensagem;
        std::function<void(Dados&)> muda;
    };
    // A mask with no digits and a lone space count as empty, just like cleared fields: the CNPJ
    // case is only the mask's punctuation, and the responsible-person case is a single space.
    const Caso casos[] = {
        {"Preencha o CNPJ", [](Dados& d) { d.cnpj = u"  .   .   /    -  "_s; }},
        {"Preencha o nome da sede", [](Dados& d) { d.nome.clear(); }},
        {"Preencha o nome do responsável", [](Dados& d) { d.responsavel = u" "_s; }},
        {"Preencha o endereco", [](Dados& d) { d.endereco.clear(); }},
        {"Preencha o nome do estado", [](Dados& d) { d.idEstado.clear(); }},
        {"Preencha o nome da cidade", [](Dados& d) { d.idCidade.clear(); }},
        {"Preencha o nome do bairro", [](Dados& d) { d.idBairro.clear(); }},
    };
    // The store is built straight on the database with the fixture's functions and session, with
    // no screen involved.
    registers::SedeStore store(testDb(), funcoes, sessao);
    // A fingerprint of the table (row count, highest name and highest CNPJ), compared at the end
    // to show that no refused call wrote anything.
    const QString antes =
        escalar("SELECT CONCAT_WS('|', COUNT(*), MAX(nome), MAX(cnpj)) FROM sede").toString();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        Dados d = valida;
        caso.muda(d);
        // Each spoiled record must be refused with the screen's text both when inserted and when
        // it updates location 1.
        EXPECT_EQ(recusaDoCampo([&] { store.insere(d); }), P(caso.mensagem));
        EXPECT_EQ(recusaDoCampo([&] { store.altera(u"1"_s, d); }), P(caso.mensagem));
    }
    EXPECT_EQ(escalar("SELECT CONCAT_WS('|', COUNT(*), MAX(nome), MAX(cnpj)) FROM sede").toString(), antes);
    // Refusals write no log line; the seed had emptied the log.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log").toInt(), 0);
}

// A new record starts with an empty CNPJ, so Gravar stops at that check before any field is
// filled.
TEST_F(SedeDb, ANewLocationIsCheckedOnEnterAndSavedWithEmptyPictures)
{
    registers::TFrmSedeCadastro* cadastro = abreCadastro("SbNovo");
    ASSERT_NE(cadastro, nullptr);
    EXPECT_EQ(grava(cadastro), QStringList{u"Preencha o CNPJ"_s});
    struct Passo
    {
        const char* controle;
        const char* valor; // typed before Enter (null: left as it is)
        QStringList mensagens;
        const char* focoDepois;
    };
    // Each step may type a value, then presses Enter in the control and checks the messages and
    // where the focus lands. A failed check keeps the focus in the control, and a passing one
    // moves it on. 11222333000182 differs from the valid number only in its last digit, and
    // 1122233300 is too short.
    const Passo passos[] = {
        {"DbEdtNomeSede", nullptr, {u"Preencha o nome da sede"_s}, "DbEdtNomeSede"},
        {"DbEdtNomeSede", "sede são joão", {}, "DbEdtCNPJ"},
        {"DbEdtCNPJ", nullptr, {u"Preencha o CNPJ"_s}, "DbEdtCNPJ"},
        {"DbEdtCNPJ", "11222333000182", {u"CNPJ Inválido. Redigite"_s}, "DbEdtCNPJ"},
        {"DbEdtCNPJ", "1122233300", {u"CNPJ Inválido. Redigite"_s}, "DbEdtCNPJ"},
        {"DbEdtCNPJ", "11222333000181", {}, "DbEdtTelefone"},
        {"DbEdtTelefone", "1133334444", {}, "DbEdtCelular"},
        {"DbEdtResponsavel", nullptr, {u"Preencha o nome do responsável"_s}, "DbEdtResponsavel"},
        {"DbEdtResponsavel", "maria", {}, "DbEdtEndereco"},
        {"DbEdtEndereco", "rua ação, 10", {}, "DbEdtComplemento"},
        {"DblCbEstado", "SAO PAULO", {}, "DblCbCidade"},
        {"DblCbCidade", "SAO PAULO", {}, "DblCbBairro"},
        {"DblCbBairro", "CENTRO", {}, nullptr},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(std::string(p.controle) + " " + (p.valor ? p.valor : "-"));
        if (p.valor)
            preenche(cadastro, p.controle, P(p.valor));
        EXPECT_EQ(enter(cadastro, p.controle), p.mensagens);
        if (p.focoDepois) {
            EXPECT_EQ(cadastro->focusWidget(), filho<QWidget>(cadastro, p.focoDepois));
        }
        // After a typed CNPJ is refused, its text is selected so the next typing replaces it. The
        // step with nothing typed is left out.
        if (P(p.controle) == u"DbEdtCNPJ"_s && !p.mensagens.isEmpty() && p.valor) {
            EXPECT_TRUE(filho<QLineEdit>(cadastro, "DbEdtCNPJ")->hasSelectedText())
                << "the number is selected";
        }
    }
    // With every required field filled, saving raises no message.
    EXPECT_EQ(grava(cadastro), QStringList{});
    const QVariant id = escalar("SELECT id_sede FROM sede WHERE nome = 'SEDE SAO JOAO'");
    ASSERT_TRUE(id.isValid());
    // Null tests and lengths of both picture columns are read, so an empty picture can be told
    // apart from a missing one.
    db::Query q = db::Query::run(testDb(),
                                 u"SELECT cnpj, telefone, celular, endereco, img_fundo IS NULL, "
                                 "LENGTH(img_fundo), img_relatorio IS NULL, LENGTH(img_relatorio) "
                                 "FROM sede WHERE id_sede = :id"_s,
                                 {{u":id"_s, id}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), P(kCnpjValido));
    EXPECT_EQ(q.value(1).toString(), u"(11)3333-4444"_s);
    // The mobile number was never typed, and its mask alone stores as an empty string.
    EXPECT_EQ(q.value(2).toString(), QString()) << "an untouched mask is no number";
    EXPECT_EQ(q.value(3).toString(), u"RUA ACAO, 10"_s);
    EXPECT_EQ(q.value(4).toInt(), 0) << "empty, not null";
    EXPECT_EQ(q.value(5).toInt(), 0);
    EXPECT_EQ(q.value(6).toInt(), 0);
    EXPECT_EQ(q.value(7).toInt(), 0);
    // The log keeps the accents that the stored name loses.
    EXPECT_EQ(escalar("SELECT descricao FROM log ORDER BY id_log DESC LIMIT 1").toString(),
              u"INCLUSÃO DA SEDE %1 - SEDE SÃO JOÃO"_s.arg(id.toString()));
    ui::Tela* lista = tela("TFrmSedeListagem");
    ASSERT_NE(lista, nullptr);
    // After saving, the list selects the new row again.
    EXPECT_EQ(celula(lista, selecionada(lista), 0), u"SEDE SAO JOAO"_s) << "back on the saved row";
}

// Three extra locations are added: the session's active one, one referenced by an access row, and
// a free one. Location 1 and the first two must stay, and only the free one is deleted.
TEST_F(SedeDb, TheMainAndTheActiveLocationAreNeverDeleted)
{
    // Copies state and city from location 1 so that the new rows have valid look-ups.
    auto outraSede = [](const char* nome) {
        return insere(
            "INSERT INTO sede (nome, id_estado, id_cidade, endereco, responsavel, telefone, celular) "
            "SELECT :nome, id_estado, id_cidade, 'RUA B', 'FULANO', '', '' FROM sede WHERE id_sede = 1",
            {{u":nome"_s, P(nome)}});
    };
    const qint64 ativa = outraSede("SEDE ATIVA");
    const qint64 usada = outraSede("SEDE USADA");
    const qint64 livre = outraSede("SEDE LIVRE");
    // The access row points at usada, so deleting that location meets a reference from another
    // table.
    insere("INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, excluir, "
           "imprimir, "
           "pesquisar) VALUES (1, 36, :s, 'S', 'S', 'S', 'S', 'S', 'S')",
           {{u":s"_s, usada}});
    // Working in another location than the main one, as after logging into it.
    principal->contexto().sessao.AUXIdSedeAtiva = QString::number(ativa);
    const QString pergunta =
        u"Você deseja excluir todos os dados relacionados à essa sede?\n\nEsta exclusão será irreversível !!"_s;
    struct Caso
    {
        const char* nome;
        qint64 id;
        QStringList mensagens;
        bool excluida;
    };
    // The used location reaches the question and is refused only after Sim; the main and active
    // locations are refused before any question.
    const Caso casos[] = {
        {"SEDE PRINCIPAL", 1, {u"Você não pode excluir essa sede"_s}, false},
        {"SEDE ATIVA",
         ativa,
         {u"Você não pode excluir a sede enquanto está utilizando a mesma\n\n"
          "Favor efetuar o login em outra sede para realizar a exclusão"_s},
         false},
        {"SEDE USADA",
         usada,
         {pergunta, u"O dado está sendo usado em outra tabela. Impossível excluí-lo"_s},
         false},
        {"SEDE LIVRE", livre, {pergunta}, true},
    };
    ui::Tela* lista = abreLista(36, "TFrmSedeListagem");
    ASSERT_NE(lista, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        seleciona(lista, P(c.nome));
        // Answers Sim on every box, so no confirmation stops a case short of the delete.
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clica(lista, "SbExcluir");
        EXPECT_EQ(respostas.textos(), c.mensagens);
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM sede WHERE id_sede = :id", {{u":id"_s, c.id}}).toInt(),
                  c.excluida ? 0 : 1);
    }
    // The free location's deletion is the newest log line.
    EXPECT_EQ(escalar("SELECT descricao FROM log ORDER BY id_log DESC LIMIT 1").toString(),
              u"EXCLUSÃO DA SEDE %1 - SEDE LIVRE"_s.arg(livre));
}

// The quick-add button hides the edit screen while the neighbourhood screen is open. Saving there
// brings the edit screen back with the new neighbourhood chosen in its look-up.
TEST_F(SedeDb, AQuickAddedNeighbourhoodComesBackChosen)
{
    registers::TFrmSedeCadastro* cadastro = abreCadastro("SbNovo");
    ASSERT_NE(cadastro, nullptr);
    preenche(cadastro, "DblCbEstado", u"SAO PAULO"_s);
    EXPECT_EQ(enter(cadastro, "DblCbEstado"), QStringList{});
    preenche(cadastro, "DblCbCidade", u"SAO PAULO"_s);
    EXPECT_EQ(enter(cadastro, "DblCbCidade"), QStringList{});
    clica(cadastro, "SbCadBairro");
    QTest::qWait(5);
    EXPECT_FALSE(cadastro->isVisible());
    QWidget* bairro = nullptr;
    // The neighbourhood screen is its own top-level window, found by object name among the visible
    // ones.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"TFrmBairroCadastro"_s && w->isVisible())
            bairro = w;
    ASSERT_NE(bairro, nullptr);
    // The neighbourhood screen records the location edit screen as its caller.
    EXPECT_EQ(qobject_cast<ui::TFrmPadraoCadastro*>(bairro)->quemChamou(), u"FrmSedeCadastro"_s);
    preenche(bairro, "DbEdtNomeBairro", u"LIBERDADE"_s);
    EXPECT_EQ(grava(bairro), QStringList{});
    EXPECT_TRUE(cadastro->isVisible());
    EXPECT_EQ(filho<ui::LookupCombo>(cadastro, "DblCbBairro")->chave(),
              escalar("SELECT id_bairro FROM bairro WHERE nome_bairro = 'LIBERDADE'").toString());
}

// Printing from the list goes through the preview. The stored background is laid out on the first
// page as ImgFundo, and a location without a neighbourhood is left out of the printed text.
TEST_F(SedeDb, PrintsEveryLocationWithANeighbourhoodAndItsBackground)
{
    usaModelosDoFonte();
    db::Query::execute(testDb(),
                       u"UPDATE sede SET telefone = '(11)3333-4444', img_fundo = :f WHERE id_sede = 1"_s,
                       {{u":f"_s, jpegDeTamanho(40000)}});
    // No id_bairro is given, so this location has no neighbourhood and must not be printed.
    insere("INSERT INTO sede (nome, id_estado, id_cidade, endereco, responsavel, telefone, celular) "
           "SELECT 'SEDE SEM BAIRRO', id_estado, id_cidade, 'RUA B', 'FULANO', '', '' FROM sede WHERE "
           "id_sede = 1");
    ui::Tela* lista = abreLista(36, "TFrmSedeListagem");
    ASSERT_NE(lista, nullptr);
    clica(lista, "SbImprimir");
    auto* preview = lista->findChild<reports::ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    ASSERT_GT(preview->pageCount(), 0);
    const reports::PageItem* fundo = preview->report().pages.front().findNamed(u"ImgFundo"_s);
    ASSERT_NE(fundo, nullptr) << "the stored background is printed";
    // The printed picture has this fixed size.
    EXPECT_EQ(fundo->image->size(), QSize(160, 100));
    // The PDF's text is searched for each heading and value.
    const QString texto = imprimeEmPdf(lista, u"sedes"_s);
    for (const char* esperado :
         {"RELATÓRIO DE SEDES", "NOME:", "SEDE PRINCIPAL", "TELEFONE1:", "(11)3333-4444",
          "CNPJ:", kCnpjValido, "ENDEREÇO:", "A INFORMAR", "ESTADO:", "CIDADE:", "SAO PAULO",
          "BAIRRO:", "CENTRO", "RESPONSÁVEL:", "IMAGEM DE FUNDO:"})
        EXPECT_TRUE(texto.contains(P(esperado))) << esperado;
    EXPECT_FALSE(texto.contains(u"SEDE SEM BAIRRO"_s));
}

} // namespace
