// What the desk reads is never cut: every title of every grid of every screen the program
// registers, and every caption of the main window's navigation, has room for its whole text.
// Amounts read alike in every grid, every caption of a criteria screen sits against its own
// box, and every empty photo box reads the same.
#include "tests/support/captura.h"
#include "tests/support/jpeg.h"
#include "tests/support/registerfixture.h"
#include "ui/base/fotoaluno.h"
#include "ui/base/lazyquerymodel.h"
#include "ui/base/quadroimagem.h"
#include "ui/main/botaonavegacao.h"

#include <functional>
#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

class LegibilidadeDb : public RegisterDb
{
protected:
    void fechaTudo()
    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        for (int volta = 0; volta < 3; ++volta)
            for (const QString& classe : registro().classes())
                if (ui::Tela* aberta = principal->telaAberta(classe)) {
                    aberta->close();
                    QTest::qWait(5);
                }
    }

    // Opens each screen in turn, hands it to `olha` and closes everything again; a screen that
    // does not open is a failure of the walk.
    void percorre(const QStringList& classes, QStringList& falhas,
                  const std::function<void(const QString&, ui::Tela*)>& olha)
    {
        for (const QString& classe : classes) {
            ui::Tela* t = abre(classe);
            if (!t) {
                falhas << classe + u": não abriu"_s;
                continue;
            }
            olha(classe, t);
            fechaTudo();
        }
    }

    static QString nomeDaGrade(const QHeaderView* cabecalho)
    {
        return cabecalho->parentWidget() ? cabecalho->parentWidget()->objectName() : QString();
    }

    ui::Tela* abre(const QString& classe)
    {
        RespondeModais respostas;
        principal->abreTelaSemVerificacao(classe);
        QTest::qWait(5);
        return principal->telaAberta(classe);
    }

    // One row in every list that shows an amount or another two-decimal number, so the walk
    // sees their cells and not only their titles.
    static void insereLinhasComValores()
    {
        const qint64 modalidade = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        const qint64 categoria =
            insere("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) "
                   "VALUES (:m, 'JUVENIL', 10, 17)",
                   {{u":m"_s, modalidade}});
        insere("INSERT INTO peso (id_categoria, descricao, sexo, peso_inicial, peso_final, id_modalidade) "
               "VALUES (:c, 'LEVE', 'M', 50.5, 60, :m)",
               {{u":c"_s, categoria}, {u":m"_s, modalidade}});
        insere("INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES (:m, 'OURO', 10)",
               {{u":m"_s, modalidade}});
        const qint64 combo = insere("INSERT INTO combo (nome_combo, id_sede) VALUES ('MENSAL', 1)");
        insere("INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) VALUES (:c, :m, 1234.5)",
               {{u":c"_s, combo}, {u":m"_s, modalidade}});
        insere("INSERT INTO caixa (id_usuario, tipo, descricao, valor, data_caixa, forma_pagamento, "
               "observacao, id_sede) "
               "VALUES (1, 'E', 'MENSALIDADE', 1234.5, '2026-03-10', 'D', '', 1)");
        insere("INSERT INTO contas_pagar (data_vencimento, descricao, paga, id_sede, valor) "
               "VALUES ('2026-03-10', 'ENERGIA', 'NAO', 1, 1234.5)");
        const qint64 aluno = insere(
            "INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento, peso) "
            "SELECT 1, id_cidade, id_estado, 'ANA LUIZA', 'SIM', '2012-05-20', 42.5 FROM cidade "
            "LIMIT 1");
        const qint64 evento =
            insere("INSERT INTO evento (id_sede, nome, data_evento, local, endereco, id_estado, id_cidade, "
                   "id_bairro, telefone) SELECT 1, 'FESTIVAL', '2026-01-20', 'GINASIO', 'RUA A, 1', "
                   "b.id_estado, b.id_cidade, b.id_bairro, '' FROM bairro b LIMIT 1");
        insere(
            "INSERT INTO evento_aluno (id_evento, id_aluno, valor_aluno, pago) VALUES (:e, :a, 150, 'NAO')",
            {{u":e"_s, evento}, {u":a"_s, aluno}});
        insere(
            "INSERT INTO evento_valores (id_evento, descricao, tipo, valor) VALUES (:e, 'ONIBUS', 'D', 500)",
            {{u":e"_s, evento}});
    }
};

// A title that names an amount.
bool tituloDeValor(const QString& titulo)
{
    static const QRegularExpression nomes(
        u"\\b(VALOR|TOTAL|MULTA|JUROS|DESCONTO|SALDO|PRE\u00c7O|CR\u00c9DITO|D\u00c9BITO)\\b"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return nomes.match(titulo).hasMatch();
}

// A cell that shows a number with two decimals, as amounts are shown ("1234,50", "R$ 1.234,50").
bool textoDeValor(const QString& texto)
{
    static const QRegularExpression numero(u"^-?(R\\$ )?\\d{1,3}(\\.?\\d{3})*,\\d{2}$"_s);
    return numero.match(texto).hasMatch();
}

// The width a title needs as drawn: bold (the skins' titles), with the style's margins.
int precisa(const QHeaderView* cabecalho, const QString& titulo)
{
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    int texto = 0;
    for (const QString& linha : titulo.split(u'\n'))
        texto = std::max(texto, QFontMetrics(negrito).horizontalAdvance(linha));
    return texto + 2 * cabecalho->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho);
}

TEST_F(LegibilidadeDb, EveryGridOfEveryScreenStartsWithItsWholeTitles)
{
    QStringList falhas;
    int grades = 0, colunas = 0;
    percorre(registro().classes(), falhas, [&](const QString& classe, ui::Tela* t) {
        for (const QHeaderView* cabecalho : t->findChildren<QHeaderView*>()) {
            if (cabecalho->orientation() != Qt::Horizontal || cabecalho->isHidden() || !cabecalho->model())
                continue;
            ++grades;
            const QString grade = nomeDaGrade(cabecalho);
            for (int s = 0; s < cabecalho->count(); ++s) {
                if (cabecalho->isSectionHidden(s))
                    continue;
                ++colunas;
                const QString titulo = cabecalho->model()->headerData(s, Qt::Horizontal).toString();
                if (cabecalho->sectionSize(s) < precisa(cabecalho, titulo))
                    falhas << u"%1.%2: «%3» precisa de %4 px e tem %5"_s.arg(classe, grade, titulo)
                                  .arg(precisa(cabecalho, titulo))
                                  .arg(cabecalho->sectionSize(s));
            }
        }
    });
    EXPECT_GT(grades, 20) << "the walk found the screens' grids";
    EXPECT_GT(colunas, 100);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

// An amount stands right-aligned in every grid, in the one form grids show it: a list's column
// is declared an amount (its kind sets the text and the alignment together), and a cell that
// shows one, or sits under a title that names one, is right-aligned.
TEST_F(LegibilidadeDb, EveryAmountOfEveryGridIsRightAligned)
{
    insereLinhasComValores();
    QStringList falhas;
    int valores = 0, celulas = 0;
    percorre(registro().classes(), falhas, [&](const QString& classe, ui::Tela* t) {
        for (const QHeaderView* cabecalho : t->findChildren<QHeaderView*>()) {
            const QAbstractItemModel* modelo = cabecalho->model();
            if (cabecalho->orientation() != Qt::Horizontal || !modelo)
                continue;
            const auto* lista = qobject_cast<const ui::LazyQueryModel*>(modelo);
            const QString grade = nomeDaGrade(cabecalho);
            for (int s = 0; s < modelo->columnCount(); ++s) {
                if (cabecalho->isSectionHidden(s))
                    continue;
                const QString titulo = modelo->headerData(s, Qt::Horizontal).toString();
                const bool temLinha = modelo->rowCount() > 0;
                const QString mostrado = temLinha ? modelo->index(0, s).data().toString() : QString();
                const bool declarada = lista && lista->colunas().at(s).tipo != ui::TipoColuna::Texto;
                if (!tituloDeValor(titulo) && !textoDeValor(mostrado) && !declarada)
                    continue;
                ++valores;
                const QString onde = u"%1.%2: «%3»"_s.arg(classe, grade, titulo);
                if (lista && !declarada)
                    falhas << onde + u" não é declarada como valor"_s;
                if (!temLinha)
                    continue;
                ++celulas;
                const auto alinhamento =
                    Qt::Alignment(modelo->index(0, s).data(Qt::TextAlignmentRole).toInt());
                if (!(alinhamento & Qt::AlignRight))
                    falhas << onde + u" mostra «%1» sem alinhar à direita"_s.arg(mostrado);
                if (!textoDeValor(mostrado))
                    falhas << onde + u" mostra «%1», que não se lê como valor"_s.arg(mostrado);
            }
        }
        if (classe == u"TFrmCaixaListagem")
            salvaCaptura(t, u"TFrmCaixaListagem_valores"_s);
    });
    EXPECT_GE(valores, 10) << "the walk found the money columns";
    EXPECT_GE(celulas, 8) << "and saw their cells with a row present";
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

// The filter-and-print screens: each caption directly on top of its own box or beside it,
// never a row apart, however tall a report's own control makes the row.
TEST_F(LegibilidadeDb, EveryCriteriaCaptionSitsOnOrBesideItsOwnBox)
{
    const QStringList classes{u"TFrmCaixaRelatorio"_s,           u"TFrmContasReceberRelatorio"_s,
                              u"TFrmContasPagarRelatorio"_s,     u"TFrmContasPagarReceberRelatorio"_s,
                              u"TFrmContasRecebidasRelatorio"_s, u"TFrmAlunoRelatorio"_s,
                              u"TFrmRankingRelatorio"_s,         u"TFrmChamadaVerifica"_s,
                              u"TFrmChamadaDataRelatorio"_s,     u"TFrmEscalacaoRelatorio"_s};
    QStringList falhas;
    int legendas = 0;
    percorre(classes, falhas, [&](const QString& classe, ui::Tela* t) {
        QApplication::processEvents();
        salvaCaptura(t, u"criterios_%1"_s.arg(classe));
        const auto area = [t](const QWidget* w, const QRect& r) {
            return r.translated(w->mapTo(t, QPoint(0, 0)));
        };
        for (const QLabel* rotulo : t->findChildren<QLabel*>()) {
            // Captions only: a group's own notes and the named labels that show values stay out.
            bool emGrupo = false;
            for (const QWidget* p = rotulo->parentWidget(); p && p != t; p = p->parentWidget())
                emGrupo = emGrupo || qobject_cast<const QGroupBox*>(p);
            if (emGrupo || !rotulo->objectName().isEmpty() || rotulo->text().isEmpty() ||
                !rotulo->isVisibleTo(t))
                continue;
            ++legendas;
            const QString onde = u"%1: «%2»"_s.arg(classe, rotulo->text());
            const QWidget* caixa = rotulo->buddy();
            if (!caixa) {
                falhas << onde + u" não está ligada a uma caixa"_s;
                continue;
            }
            // Where the text is drawn inside the label, and where the box is.
            const QFontMetrics fm(rotulo->font());
            const QRect texto =
                area(rotulo, QStyle::alignedRect(rotulo->layoutDirection(), rotulo->alignment(),
                                                 QSize(fm.horizontalAdvance(rotulo->text()), fm.height()),
                                                 rotulo->contentsRect()));
            const QRect rotuloInteiro = area(rotulo, rotulo->rect());
            const QRect box = area(caixa, caixa->rect());
            const bool acima = texto.bottom() < box.top() && box.top() - texto.bottom() <= 8 &&
                               texto.left() >= box.left() - 4 && texto.left() <= box.right();
            // Beside: on the box's line, to its left, nothing else in between (a form's column of
            // captions leaves a short one some room before its box).
            const QRect entre(QPoint(rotuloInteiro.right() + 1, texto.center().y()),
                              QPoint(box.left() - 1, texto.center().y()));
            bool livre = box.left() - rotuloInteiro.right() <= 200;
            for (const QWidget* w : t->findChildren<QWidget*>())
                if (livre && w != rotulo && w != caixa && w->isVisibleTo(t) && !w->isAncestorOf(rotulo) &&
                    !w->isAncestorOf(caixa) && !caixa->isAncestorOf(w) &&
                    area(w, w->rect()).intersects(entre))
                    livre = false;
            const bool aoLado = texto.center().y() >= box.top() && texto.center().y() <= box.bottom() &&
                                rotuloInteiro.right() < box.left() && livre;
            if (!acima && !aoLado)
                falhas << onde + u" está em (%1,%2)-(%3,%4), longe da sua caixa em (%5,%6)-(%7,%8)"_s
                                     .arg(texto.left())
                                     .arg(texto.top())
                                     .arg(texto.right())
                                     .arg(texto.bottom())
                                     .arg(box.left())
                                     .arg(box.top())
                                     .arg(box.right())
                                     .arg(box.bottom());
        }
    });
    EXPECT_GE(legendas, 30) << "the captions of every screen were seen";
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

// One empty look for every photo box: the picker's photo beside the student's name and the
// record's frames read "SEM IMAGEM" on the same light box, with no dark edge; a photo shown
// replaces it, and clearing brings it back.
TEST_F(LegibilidadeDb, EveryEmptyPhotoBoxReadsSemImagemAlike)
{
    ui::Tela* verifica = abre(u"TFrmVerificaAluno"_s);
    ui::Tela* cadastro = abre(u"TFrmAlunoCadastro"_s);
    ASSERT_NE(verifica, nullptr);
    ASSERT_NE(cadastro, nullptr);
    auto* doSeletor = filho<QLabel>(verifica, "ImgAluno");
    auto* doCadastro = filho<QLabel>(cadastro, "ImgFoto");
    auto* documento = filho<QLabel>(cadastro, "ImgCPF");
    ASSERT_TRUE(doSeletor && doCadastro && documento);

    // The edge and the box inside it, as drawn.
    const auto aparencia = [](QLabel* quadro) {
        const QImage img = quadro->grab().toImage();
        return std::pair{img.pixelColor(0, 0), img.pixelColor(4, 4)};
    };
    const auto confereVazio = [&](QLabel* quadro) {
        SCOPED_TRACE(quadro->objectName().toStdString());
        EXPECT_EQ(quadro->text(), u"SEM IMAGEM"_s);
        EXPECT_TRUE(quadro->pixmap().isNull());
        const auto [borda, fundo] = aparencia(quadro);
        EXPECT_GT(borda.lightness(), 100) << "no dark edge: " << borda.name().toStdString();
        EXPECT_GT(fundo.lightness(), 200) << "a light box: " << fundo.name().toStdString();
        EXPECT_EQ(aparencia(quadro), aparencia(doCadastro)) << "the record's own look";
    };
    for (QLabel* quadro : {doSeletor, doCadastro, documento})
        confereVazio(quadro);
    salvaCaptura(verifica, u"TFrmVerificaAluno_semimagem"_s);

    const QByteArray foto = jpegDeTamanho(4000);
    ui::mostraFotoAluno(doSeletor, foto);
    ui::QuadroImagem quadro(doCadastro, 1 << 20, u"grande"_s, true);
    quadro.recebe(foto);
    for (QLabel* mostrando : {doSeletor, doCadastro}) {
        EXPECT_FALSE(mostrando->pixmap().isNull()) << mostrando->objectName().toStdString();
        EXPECT_TRUE(mostrando->text().isEmpty()) << mostrando->objectName().toStdString();
    }
    salvaCaptura(verifica, u"TFrmVerificaAluno_comfoto"_s);

    ui::mostraFotoAluno(doSeletor, {});
    quadro.limpa();
    for (QLabel* limpo : {doSeletor, doCadastro})
        confereVazio(limpo);
    fechaTudo();
}

TEST_F(LegibilidadeDb, EveryNavigationButtonShowsItsWholeCaption)
{
    // At its narrowest: made as small as it goes, no caption may be cut.
    principal->show();
    principal->resize(1, 1);
    auto* paginas = filho<QTabWidget>(principal.get(), "PgcMenu");
    QStringList falhas;
    int botoes = 0;
    for (int p = 0; p < paginas->count(); ++p) {
        paginas->setCurrentIndex(p);
        QApplication::processEvents();
        salvaCaptura(principal.get(), u"navegacao_%1"_s.arg(p));
        for (const ui::BotaoNavegacao* b : paginas->widget(p)->findChildren<ui::BotaoNavegacao*>()) {
            ++botoes;
            const QStringList linhas = b->linhas();
            if (linhas.join(u' ') != b->text())
                falhas << b->objectName() +
                              u": desenha «%1» em vez de «%2»"_s.arg(linhas.join(u'|'), b->text());
            const int margem = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
            for (const QString& linha : linhas) {
                const int largura = QFontMetrics(b->font()).horizontalAdvance(linha) + 2 * margem;
                if (largura > b->width())
                    falhas << u"%1 (%2): «%3» precisa de %4 px e tem %5"_s
                                  .arg(b->objectName(), paginas->tabText(p), linha)
                                  .arg(largura)
                                  .arg(b->width());
            }
            if (QFontMetrics(b->font()).lineSpacing() * linhas.size() > b->height())
                falhas << b->objectName() + u": as linhas não cabem na altura"_s;
        }
    }
    EXPECT_GT(botoes, 40) << "every page's buttons were seen";
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

} // namespace
} // namespace tervano::test
