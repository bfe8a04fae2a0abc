#include "students/ui/tfrmalunolistagem.h"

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
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tervano::students {

namespace {

QString textoData(const QVariant& v)
{
    return toScreenDate(v.toDate());
}

// The FOTO column's two marks: a framed portrait when there is a photo, an empty frame
// crossed out when there is none. Drawn once, so no image file has to ship for them.
QPixmap marcaFoto(bool temFoto)
{
    QPixmap p(18, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(temFoto ? QColor(0x2e, 0x7d, 0x32) : QColor(0x9e, 0x9e, 0x9e), 1.4));
    g.drawRoundedRect(QRectF(1.5, 1.5, 15, 13), 2, 2);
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
    : TFrmPadraoListagem(contexto, P("TFrmAlunoListagem"), P("Listagem de Alunos"),
                         {{P("NOME"), P("nome_aluno"), {}, 300},
                          {P("DATA NASCIMENTO"), P("data_nascimento"), &textoData, 130},
                          ui::ColunaGrade::numero(P("PESO"), P("peso"), 70),
                          {P("SEXO"), P("sexo"),
                           [](const QVariant& v) {
                               const QString s = v.toString();
                               return s == u"F" ? P("FEMININO") : s == u"M" ? P("MASCULINO") : s;
                           },
                           100},
                          {P("FOTO"), P("tem_foto"), [](const QVariant&) { return QString(); }, 50}},
                         P("id_aluno"), P("TFrmAlunoCadastro"), parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_matriculaStore(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_pontuacaoStore(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    modelo()->estilo = ui::LazyQueryModel::estiloInativos(P("ativo"));
    const int colunaFoto = 4;
    // The photo mark is a decoration of the FOTO column only.
    modelo()->decoracao = [colunaFoto, comFoto = marcaFoto(true), semFoto = marcaFoto(false)](const QVariantMap& linha,
                                                                                            int coluna) -> QVariant {
        if (coluna != colunaFoto)
            return {};
        return linha.value(P("tem_foto")).toInt() ? comFoto : semFoto;
    };
    grade()->setMinimumHeight(260);
    setMinimumWidth(720);

    m_pgcDetalheAluno = new QTabWidget(this);
    m_pgcDetalheAluno->setObjectName(P("PgcDetalheAluno"));
    m_matriculas = new PainelDetalheAluno(
        contexto.conexao,
        {P("PnlModalidades"), P("DbGrdComboDet"), P("BtnIncluirDet"), P("BtnAlterarDet"), P("BtnExcluirDet"), P("&Incluir"),
         P("&Alterar"), P("&Excluir")},
        {{P("MODALIDADE"), P("nome_modalidade"), {}, 160},
         {P("TURMA"), P("nome_turma"), {}, 160},
         {P("CATEGORIA"), P("nome_categoria"), {}, 120},
         {P("GRADUAÇÃO"), P("nome_graduacao"), {}, 120},
         {P("POSIÇÃO"), P("nome_posicao"), {}, 100}},
        [this](const QString& id) { return m_matriculaStore.matriculas(id); },
        [this](const QVariantMap& linha) { m_matriculaStore.exclui(linha.value(P("id_aluno_modalidade")).toString()); },
        m_pgcDetalheAluno);
    m_pontuacoes = new PainelDetalheAluno(
        contexto.conexao,
        {P("PnlPontuacoes"), P("DbGrdPontuacao"), P("BtnIncluirPontuacao"), P("BtnAlterarPontuacao"),
         P("BtnExcluirPontuacao"), P("&Incluir"), P("&Alterar"), P("&Excluir")},
        {{P("NOME DA PONTUAÇÃO"), P("nome_pontuacao"), {}, 260},
         {P("MODALIDADE"), P("nome_modalidade"), {}, 180},
         {P("DATA DA PONTUAÇÃO"), P("data_pontuacao"), &textoData, 140}},
        [this](const QString& id) { return m_pontuacaoStore.pontuacoes(id); },
        [this](const QVariantMap& linha) {
            m_pontuacaoStore.exclui(linha.value(P("id_aluno")).toString(), linha.value(P("id_modalidade")).toString(),
                                    linha.value(P("id_pontuacao")).toString());
        },
        m_pgcDetalheAluno);
    m_pgcDetalheAluno->addTab(m_matriculas, P("Modalidades"));
    m_pgcDetalheAluno->addTab(m_pontuacoes, P("Pontuações"));
    layoutPrincipal()->insertWidget(layoutPrincipal()->count() - 1, m_pgcDetalheAluno);

    auto* contrato = new QHBoxLayout;
    m_btnContrato = new QPushButton(P("Gerar Contrato"), this);
    m_btnContrato->setObjectName(P("BtnContrato"));
    m_lblGerandoContrato = new QLabel(P("GERANDO CONTRATO.. AGUARDE !!"), this);
    m_lblGerandoContrato->setObjectName(P("LblGerandoContrato"));
    m_lblGerandoContrato->setStyleSheet(P("color: #b71c1c; font-weight: bold;"));
    m_lblGerandoContrato->hide();
    contrato->addWidget(m_btnContrato);
    contrato->addWidget(m_lblGerandoContrato);
    contrato->addStretch();
    layoutPrincipal()->insertLayout(layoutPrincipal()->count() - 1, contrato);

    connect(modelo(), &QAbstractItemModel::modelReset, this, &TFrmAlunoListagem::atualizaDetalhes);
    connect(grade()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrmAlunoListagem::atualizaDetalhes);
    connect(m_btnContrato, &QPushButton::clicked, this, &TFrmAlunoListagem::geraContrato);
    for (PainelDetalheAluno* painel : {m_matriculas, m_pontuacoes})
        connect(painel, &PainelDetalheAluno::alterado, this, [this] { releAlunos(chaveSelecionada()); });
    connect(m_matriculas, &PainelDetalheAluno::incluirPedido, this,
            [this] { abreDetalhe(P("TFrmAlunoModalidade"), ui::ModoEdicao::Novo, {}); });
    connect(m_matriculas, &PainelDetalheAluno::alterarPedido, this, [this](const QVariantMap& linha) {
        abreDetalhe(P("TFrmAlunoModalidade"), ui::ModoEdicao::Editar, linha.value(P("id_aluno_modalidade")).toString());
    });
    connect(m_pontuacoes, &PainelDetalheAluno::incluirPedido, this,
            [this] { abreDetalhe(P("TFrmAlunoPontuacao"), ui::ModoEdicao::Novo, {}); });
    connect(m_pontuacoes, &PainelDetalheAluno::alterarPedido, this, [this](const QVariantMap& linha) {
        abreDetalhe(P("TFrmAlunoPontuacao"), ui::ModoEdicao::Editar, linha.value(P("id_aluno_pontuacao")).toString());
    });
    atualizaDetalhes();
}

db::Consulta TFrmAlunoListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

void TFrmAlunoListagem::atualizaDetalhes()
{
    const QString idAluno = chaveSelecionada();
    m_pgcDetalheAluno->setEnabled(!idAluno.isEmpty());
    m_matriculas->mostra(idAluno);
    // Points are only given in an enrolled modality, and a contract names an enrolment.
    const bool matriculado = !idAluno.isEmpty() && m_matriculas->modelo()->rowCount() > 0;
    m_btnContrato->setEnabled(matriculado && m_lblGerandoContrato->isHidden());
    m_pontuacoes->mostra(matriculado ? idAluno : QString());
}

void TFrmAlunoListagem::releAlunos(const QString& idAluno)
{
    ui::protege(this, [this] { modelo()->reabre(); });
    posiciona(idAluno);
    PROAtualizaBotoes();
    atualizaDetalhes();
}

void TFrmAlunoListagem::abreDetalhe(const QString& classe, ui::ModoEdicao modo, const QString& chave)
{
    const QString idAluno = chaveSelecionada();
    if (idAluno.isEmpty() || !contexto().abreTela)
        return;
    auto* tela = qobject_cast<ui::TFrmPadraoCadastro*>(contexto().abreTela(classe));
    if (!tela)
        return;
    tela->defineChamador(this, objectName());
    connect(tela, &ui::Tela::fechada, this, [this, idAluno] { releAlunos(idAluno); });
    if (auto* matricula = qobject_cast<TFrmAlunoModalidade*>(tela))
        matricula->defineAluno(idAluno);
    else if (auto* pontuacao = qobject_cast<TFrmAlunoPontuacao*>(tela))
        pontuacao->defineAluno(idAluno);
    tela->inicia(modo, chave);
}

void TFrmAlunoListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    m_store.exclui(chave, linha.value(P("nome_aluno")).toString());
}

void TFrmAlunoListagem::imprimeListagem()
{
    const QString idAluno = chaveSelecionada();
    if (!idAluno.isEmpty())
        mostraFichaAluno(this, contexto().conexao, contexto().sessao, contexto().funcoes, idAluno);
}

void TFrmAlunoListagem::geraContrato()
{
    if (modelo()->rowCount() == 0) {
        ui::Mensagem::aviso(this, P("Não há aluno no cadastro. Impossível gerar contrato"));
        return;
    }
    const QString modeloContrato = contexto().ini.value(P("DOCUMENTOS"), P("CONTRATO"));
    if (!ui::protege(this, [&] { GeradorContrato::confereModelo(modeloContrato); }))
        return;
    const QVariantMap matricula = m_matriculas->linhaAtual();
    const PedidoContrato pedido{chaveSelecionada(), modelo()->linha(grade()->currentIndex().row()).value(P("nome_aluno")).toString(),
                                matricula.value(P("id_modalidade")).toString(), matricula.value(P("id_turma")).toString()};
    m_btnContrato->setEnabled(false);
    m_lblGerandoContrato->show();
    m_lblGerandoContrato->repaint();
    const ContratoAlunoStore store(contexto().conexao, contexto().funcoes, contexto().sessao);
    const bool gerou = ui::protege(
        this, [&] { GeradorContrato::gera(store, modeloContrato, contexto().pastaSistema, pedido, QDate::currentDate()); });
    m_lblGerandoContrato->hide();
    m_btnContrato->setEnabled(true);
    if (gerou)
        ui::Mensagem::aviso(this, P("O contrato foi gerado com sucesso"));
}

} // namespace tervano::students
