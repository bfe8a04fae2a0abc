/*
 * Lists students in a grid and, below it, shows two detail panels for the selected student's
 * enrolments and points, plus buttons for a contract and for ID cards. A change of the current row
 * or a model reload calls atualizaDetalhes. It fills the enrolment panel first, and shows points
 * and enables the contract only when that panel has rows. Detail edits open a registered screen
 * through abreDetalhe. A panel change or the closing of that screen calls releAlunos, which
 * reloads the list and returns to the same student.
 */
#include "students/ui/tfrmalunolistagem.h"

#include "checkin/ui/impressaocarteirinhas.h"
#include "core/dates.h"
#include "core/money.h"
#include "core/texto.h"
#include "students/store/contratoalunostore.h"
#include "students/ui/fichaaluno.h"
#include "students/ui/paineldetalhealuno.h"
#include "students/ui/tfrmalunomodalidade.h"
#include "students/ui/tfrmalunopontuacao.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tervano::students {

namespace {

// Grid text for date columns, shared by the student list and the points panel.
QString textoData(const QVariant& v)
{
    return toScreenDate(v.toDate());
}

// The FOTO column's two marks: a framed portrait when there is a photo, an empty frame
// crossed out when there is none. Drawn once, so no image file has to ship for them.
QPixmap marcaFoto(bool temFoto)
{
    // 18 by 16 pixels on a transparent background.
    QPixmap p(18, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(temFoto ? QColor(0x2e, 0x7d, 0x32) : QColor(0x9e, 0x9e, 0x9e), 1.4));
    g.drawRoundedRect(QRectF(1.5, 1.5, 15, 13), 2, 2);
    // 180 * 16 is half a turn for the chord, since QPainter measures these angles in sixteenths of
    // a degree.
    if (temFoto) {
        g.setBrush(QColor(0x2e, 0x7d, 0x32));
        g.drawEllipse(QPointF(9, 6.5), 2.5, 2.5);
        g.drawChord(QRectF(4, 9.5, 10, 8), 0, 180 * 16);
    } else {
        g.drawLine(QPointF(3, 13), QPointF(15, 3));
    }
    return p;
}

} // namespace

TFrmAlunoListagem::TFrmAlunoListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, u"TFrmAlunoListagem"_s, u"Listagem de Alunos"_s,
                         {{u"NOME"_s, u"nome_aluno"_s, {}, 300},
                          {u"DATA NASCIMENTO"_s, u"data_nascimento"_s, &textoData, 130},
                          ui::ColunaGrade::numero(u"PESO"_s, u"peso"_s, 70),
                          {u"SEXO"_s, u"sexo"_s,
                           [](const QVariant& v) {
                               const QString s = v.toString();
                               return s == u"F" ? u"FEMININO"_s : s == u"M" ? u"MASCULINO"_s : s;
                           },
                           100},
                          {u"FOTO"_s, u"tem_foto"_s, [](const QVariant&) { return QString(); }, 50}},
                         u"id_aluno"_s, u"TFrmAlunoCadastro"_s, parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_matriculaStore(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_pontuacaoStore(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    modelo()->estilo = ui::LazyQueryModel::estiloInativos(u"ativo"_s);
    // Index of FOTO in the column list: NOME 0, DATA NASCIMENTO 1, PESO 2, SEXO 3, FOTO 4. A
    // column added before it shifts this number.
    const int colunaFoto = 4;
    // The photo mark is a decoration of the FOTO column only.
    modelo()->decoracao = [colunaFoto, comFoto = marcaFoto(true),
                           semFoto = marcaFoto(false)](const QVariantMap& linha, int coluna) -> QVariant {
        if (coluna != colunaFoto)
            return {};
        return linha.value(u"tem_foto"_s).toInt() ? comFoto : semFoto;
    };
    grade()->setMinimumHeight(260);
    setMinimumWidth(720);

    m_pgcDetalheAluno = new QTabWidget(this);
    m_pgcDetalheAluno->setObjectName(u"PgcDetalheAluno"_s);
    // Enrolments of the selected student; deleting one needs only its id_aluno_modalidade.
    m_matriculas = new PainelDetalheAluno(
        contexto.conexao,
        {u"PnlModalidades"_s, u"DbGrdComboDet"_s, u"BtnIncluirDet"_s, u"BtnAlterarDet"_s, u"BtnExcluirDet"_s,
         u"&Incluir"_s, u"&Alterar"_s, u"&Excluir"_s},
        {{u"MODALIDADE"_s, u"nome_modalidade"_s, {}, 160},
         {u"TURMA"_s, u"nome_turma"_s, {}, 160},
         {u"CATEGORIA"_s, u"nome_categoria"_s, {}, 120},
         {u"GRADUAÇÃO"_s, u"nome_graduacao"_s, {}, 120},
         {u"POSIÇÃO"_s, u"nome_posicao"_s, {}, 100}},
        [this](const QString& id) { return m_matriculaStore.matriculas(id); },
        [this](const QVariantMap& linha) {
            m_matriculaStore.exclui(linha.value(u"id_aluno_modalidade"_s).toString());
        },
        m_pgcDetalheAluno);
    // A points row is deleted by student, modality and points id together.
    m_pontuacoes = new PainelDetalheAluno(
        contexto.conexao,
        {u"PnlPontuacoes"_s, u"DbGrdPontuacao"_s, u"BtnIncluirPontuacao"_s, u"BtnAlterarPontuacao"_s,
         u"BtnExcluirPontuacao"_s, u"&Incluir"_s, u"&Alterar"_s, u"&Excluir"_s},
        {{u"NOME DA PONTUAÇÃO"_s, u"nome_pontuacao"_s, {}, 260},
         {u"MODALIDADE"_s, u"nome_modalidade"_s, {}, 180},
         {u"DATA DA PONTUAÇÃO"_s, u"data_pontuacao"_s, &textoData, 140}},
        [this](const QString& id) { return m_pontuacaoStore.pontuacoes(id); },
        [this](const QVariantMap& linha) {
            m_pontuacaoStore.exclui(linha.value(u"id_aluno"_s).toString(),
                                    linha.value(u"id_modalidade"_s).toString(),
                                    linha.value(u"id_pontuacao"_s).toString());
        },
        m_pgcDetalheAluno);
    m_pgcDetalheAluno->addTab(m_matriculas, u"Modalidades"_s);
    m_pgcDetalheAluno->addTab(m_pontuacoes, u"Pontuações"_s);
    // Inserted before the last item of the main layout, so the panels sit above whatever the base
    // placed last.
    layoutPrincipal()->insertWidget(layoutPrincipal()->count() - 1, m_pgcDetalheAluno);

    auto* contrato = new QHBoxLayout;
    m_btnContrato = new QPushButton(u"Gerar Contrato"_s, this);
    m_btnContrato->setObjectName(u"BtnContrato"_s);
    m_lblGerandoContrato = new QLabel(u"GERANDO CONTRATO.. AGUARDE !!"_s, this);
    m_lblGerandoContrato->setObjectName(u"LblGerandoContrato"_s);
    m_lblGerandoContrato->setStyleSheet(u"color: #b71c1c; font-weight: bold;"_s);
    m_lblGerandoContrato->hide();
    contrato->addWidget(m_btnContrato);
    contrato->addWidget(m_lblGerandoContrato);
    contrato->addStretch();
    // Placed the same way, below the panels.
    layoutPrincipal()->insertLayout(layoutPrincipal()->count() - 1, contrato);

    // Ctrl and Shift pick several students at once, for their cards.
    m_sbCarteirinhas = botaoDeImpressao("SbCarteirinhas", "Carteirinhas");
    grade()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(m_sbCarteirinhas, &QToolButton::clicked, this, &TFrmAlunoListagem::imprimeCarteirinhas);

    // Both a reload and a move of the current row refresh the panels, so they follow the selected
    // student.
    connect(modelo(), &QAbstractItemModel::modelReset, this, &TFrmAlunoListagem::atualizaDetalhes);
    connect(grade()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmAlunoListagem::atualizaDetalhes);
    connect(m_btnContrato, &QPushButton::clicked, this, &TFrmAlunoListagem::geraContrato);
    for (PainelDetalheAluno* painel : {m_matriculas, m_pontuacoes})
        connect(painel, &PainelDetalheAluno::alterado, this, [this] { releAlunos(chaveSelecionada()); });
    connect(m_matriculas, &PainelDetalheAluno::incluirPedido, this,
            [this] { abreDetalhe(u"TFrmAlunoModalidade"_s, ui::ModoEdicao::Novo, {}); });
    connect(m_matriculas, &PainelDetalheAluno::alterarPedido, this, [this](const QVariantMap& linha) {
        abreDetalhe(u"TFrmAlunoModalidade"_s, ui::ModoEdicao::Editar,
                    linha.value(u"id_aluno_modalidade"_s).toString());
    });
    connect(m_pontuacoes, &PainelDetalheAluno::incluirPedido, this,
            [this] { abreDetalhe(u"TFrmAlunoPontuacao"_s, ui::ModoEdicao::Novo, {}); });
    connect(m_pontuacoes, &PainelDetalheAluno::alterarPedido, this, [this](const QVariantMap& linha) {
        abreDetalhe(u"TFrmAlunoPontuacao"_s, ui::ModoEdicao::Editar,
                    linha.value(u"id_aluno_pontuacao"_s).toString());
    });
    // Run once so the panels and the contract button start in step with the initial selection.
    atualizaDetalhes();
}

db::Consulta TFrmAlunoListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

void TFrmAlunoListagem::atualizaDetalhes()
{
    // Enrolments are shown before matriculado is worked out, because it reads that panel's row
    // count. For example, a student with no enrolment gets an empty points panel and a disabled
    // contract button.
    const QString idAluno = chaveSelecionada();
    m_pgcDetalheAluno->setEnabled(!idAluno.isEmpty());
    m_matriculas->mostra(idAluno);
    // Points are only given in an enrolled modality, and a contract names an enrolment.
    const bool matriculado = !idAluno.isEmpty() && m_matriculas->modelo()->rowCount() > 0;
    // While the generating label is shown, the button stays disabled even if the selection
    // changes.
    m_btnContrato->setEnabled(matriculado && m_lblGerandoContrato->isHidden());
    m_pontuacoes->mostra(matriculado ? idAluno : QString());
}

void TFrmAlunoListagem::releAlunos(const QString& idAluno)
{
    // reabre resets the model, which already calls atualizaDetalhes. The later call runs again
    // once posiciona has made the same student current.
    ui::protege(this, [this] { modelo()->reabre(); });
    posiciona(idAluno);
    PROAtualizaBotoes();
    atualizaDetalhes();
}

void TFrmAlunoListagem::abreDetalhe(const QString& classe, ui::ModoEdicao modo, const QString& chave)
{
    const QString idAluno = chaveSelecionada();
    // Nothing opens without a selected student or a way to open screens, and a screen that is not
    // a TFrmPadraoCadastro is dropped.
    if (idAluno.isEmpty() || !contexto().abreTela)
        return;
    auto* tela = qobject_cast<ui::TFrmPadraoCadastro*>(contexto().abreTela(classe));
    if (!tela)
        return;
    tela->defineChamador(this, objectName());
    // On close, the list is re-read on the student captured now, even if the selection has moved
    // since.
    connect(tela, &ui::Tela::fechada, this, [this, idAluno] { releAlunos(idAluno); });
    // The student is handed over before inicia, so the detail screen starts knowing whose record
    // it is.
    if (auto* matricula = qobject_cast<TFrmAlunoModalidade*>(tela))
        matricula->defineAluno(idAluno);
    else if (auto* pontuacao = qobject_cast<TFrmAlunoPontuacao*>(tela))
        pontuacao->defineAluno(idAluno);
    tela->inicia(modo, chave);
}

void TFrmAlunoListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    // The student's name goes to the store's delete together with the key.
    m_store.exclui(chave, linha.value(u"nome_aluno"_s).toString());
}

void TFrmAlunoListagem::imprimeListagem()
{
    const QString idAluno = chaveSelecionada();
    // Without a selected student, nothing is printed.
    if (!idAluno.isEmpty())
        mostraFichaAluno(this, contexto().conexao, contexto().sessao, contexto().funcoes, idAluno);
}

void TFrmAlunoListagem::imprimeCarteirinhas()
{
    // Returns at once while the cards button is disabled.
    if (!m_sbCarteirinhas->isEnabled())
        return;
    QList<qint64> alunos;
    // Every selected row counts, not only the current one, and each id_aluno is read as a 64-bit
    // number.
    for (const QModelIndex& linha : grade()->selectionModel()->selectedRows())
        alunos << modelo()->linha(linha.row()).value(u"id_aluno"_s).toLongLong();
    checkin::ImpressaoCarteirinhas::abre(contexto(), alunos, this);
}

void TFrmAlunoListagem::geraContrato()
{
    if (modelo()->rowCount() == 0) {
        ui::Mensagem::aviso(this, u"Não há aluno no cadastro. Impossível gerar contrato"_s);
        return;
    }
    // The contract model is named in the ini under DOCUMENTOS and CONTRATO. If confereModelo
    // rejects it, the method returns before the busy label is shown.
    const QString modeloContrato = contexto().ini.value(u"DOCUMENTOS"_s, u"CONTRATO"_s);
    if (!ui::protege(this, [&] { GeradorContrato::confereModelo(modeloContrato); }))
        return;
    // The modality and class come from the enrolment row current in the Modalidades panel, and the
    // name from the grid's current row.
    const QVariantMap matricula = m_matriculas->linhaAtual();
    const PedidoContrato pedido{
        chaveSelecionada(), modelo()->linha(grade()->currentIndex().row()).value(u"nome_aluno"_s).toString(),
        matricula.value(u"id_modalidade"_s).toString(), matricula.value(u"id_turma"_s).toString()};
    m_btnContrato->setEnabled(false);
    m_lblGerandoContrato->show();
    // repaint draws the label at once, because the generation below runs before control returns to
    // the event loop.
    m_lblGerandoContrato->repaint();
    const ContratoAlunoStore store(contexto().conexao, contexto().funcoes, contexto().sessao);
    const bool gerou = ui::protege(this, [&] {
        GeradorContrato::gera(store, modeloContrato, contexto().pastaSistema, pedido, QDate::currentDate());
    });
    // The label and the button come back whether or not generation worked; only success is
    // announced.
    m_lblGerandoContrato->hide();
    m_btnContrato->setEnabled(true);
    if (gerou)
        ui::Mensagem::aviso(this, u"O contrato foi gerado com sucesso"_s);
}

} // namespace tervano::students
