/*
 * Builds and drives the dashboard grid: fixed rows for clock, date, user and location, then
 * caption/figure rows for each registered tile. Tiles with `le` are read on the window's thread.
 * Tiles with `conta` are counted in background rounds through `ContagemEmFundo`, at login and
 * every five minutes after. A generation number and the login flag drop figures that arrive after
 * a logout or a new login. A request made during a round sets a pending flag, so one more round
 * follows.
 */
#include "ui/main/quadroresumo.h"

#include "core/dates.h"
#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/painelresumo.h"
#include "ui/main/contagememfundo.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QTimer>

namespace tervano::ui {

namespace {

// Builds a label with a fixed point size, bold if asked.
QLabel* rotulo(QWidget* parent, const char* nome, int tamanho, bool negrito = false)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nome));
    QFont f = l->font();
    f.setPointSize(tamanho);
    f.setBold(negrito);
    l->setFont(f);
    return l;
}

} // namespace

QuadroResumo::QuadroResumo(PainelResumo& painel, Contexto& contexto, QWidget* parent)
    : QWidget(parent), m_painel(painel), m_contexto(contexto)
{
    setObjectName(u"PnlDados"_s);
    m_grade = new QGridLayout(this);
    m_lblHora = rotulo(this, "lblHora", 22, true);
    m_lblData = rotulo(this, "LblData", 14);
    m_lblUsuario = rotulo(this, "LblUsuario", 11, true);
    m_lblSedeAtiva = rotulo(this, "lblSedeAtiva", 11, true);
    // `m_proximaLinha` is the next free grid row, shared with `montaBloco`; clock and date span
    // both columns.
    m_grade->addWidget(m_lblHora, m_proximaLinha++, 0, 1, 2);
    m_grade->addWidget(m_lblData, m_proximaLinha++, 0, 1, 2);
    const auto par = [this](const QString& texto, QLabel* valor) {
        m_grade->addWidget(new QLabel(texto, this), m_proximaLinha, 0);
        m_grade->addWidget(valor, m_proximaLinha++, 1);
    };
    par(u"Usuário:"_s, m_lblUsuario);
    par(u"Sede:"_s, m_lblSedeAtiva);
    for (int i = 0; i < m_painel.blocos().size(); ++i)
        montaBloco(i);
    // A stretch on the row below the last keeps the rows packed at the top; `montaBloco` moves it
    // down as tiles are added.
    m_grade->setRowStretch(m_proximaLinha, 1);
    setMinimumWidth(300);

    m_tmrHora = new QTimer(this);
    m_tmrHora->setObjectName(u"TmrHora"_s);
    m_tmrHora->setInterval(1000);
    connect(m_tmrHora, &QTimer::timeout, this,
            [this] { m_lblHora->setText(QTime::currentTime().toString(u"HH:mm:ss"_s)); });
    m_tmrPainel = new QTimer(this);
    m_tmrPainel->setObjectName(u"TmrPainel"_s);
    // The desks beside this one call rolls too: their effect shows within a few minutes.
    m_tmrPainel->setInterval(5 * 60 * 1000);
    connect(m_tmrPainel, &QTimer::timeout, this, &QuadroResumo::atualiza);
    m_contagem = new ContagemEmFundo(this);
    connect(m_contagem, &ContagemEmFundo::terminou, this, [this] {
        // The pending round runs only while someone is still logged in.
        if (m_pendente && m_logado)
            atualiza();
    });
    // A tile registered later (a subsystem hooked in after start) joins the dashboard then.
    connect(&m_painel, &PainelResumo::registrado, this, [this](int indice) {
        // A late tile gets its rows at once, but is read only during a session.
        montaBloco(indice);
        if (m_logado)
            leBloco(indice);
    });
    // The widget starts in the logged-out state: clock running and figures empty.
    esvazia();
}

void QuadroResumo::esvazia()
{
    m_tmrHora->start();
    m_lblHora->setText(QTime::currentTime().toString(u"HH:mm:ss"_s));
    m_lblUsuario->clear();
    m_lblSedeAtiva->clear();
    for (int i = 0; i < m_blocos.size(); ++i) {
        // `m_blocos` is indexed like `m_painel.blocos()`, since `montaBloco` appends one entry per
        // tile.
        const bool oculto = m_painel.blocos().at(i).ocultoSemValor;
        for (QLabel* r : std::as_const(m_blocos[i].rotulos))
            r->setVisible(!oculto);
        for (QWidget* f : std::as_const(m_blocos[i].figuras)) {
            f->setVisible(!oculto);
            // A figure is a label, or a flat button when the tile opens a screen, so both kinds
            // are cleared.
            if (auto* l = qobject_cast<QLabel*>(f))
                l->clear();
            else if (auto* b = qobject_cast<QPushButton*>(f))
                b->setText(QString());
        }
    }
    m_lblData->setText(toScreenDate(QDate::currentDate()));
}

void QuadroResumo::entrou()
{
    m_logado = true;
    for (int i = 0; i < m_blocos.size(); ++i)
        if (m_painel.blocos().at(i).le)
            leBloco(i);
    m_lblUsuario->setText(m_contexto.sessao.AUXNomeUsuarioLogado);
    m_lblSedeAtiva->setText(m_contexto.sessao.AUXNomeSedeAtiva);
    // The generation changes before the new round, so figures still arriving from an earlier
    // session's round are dropped.
    ++m_geracao;
    atualiza();
    m_tmrPainel->start();
}

void QuadroResumo::saiu()
{
    m_tmrPainel->stop();
    // A round still running keeps its old generation, so its figures are ignored when they arrive.
    ++m_geracao;
    m_logado = false;
    esvazia();
}

void QuadroResumo::para()
{
    // Only the periodic timer stops; a round already running still finishes.
    m_tmrPainel->stop();
}

void QuadroResumo::atualiza()
{
    QList<int> indices;
    // `indices` maps round positions back to tiles: with tiles 0 and 2 counted, round result 1
    // goes to tile 2.
    for (int i = 0; i < m_blocos.size(); ++i)
        if (m_painel.blocos().at(i).conta)
            indices.append(i);
    if (indices.isEmpty())
        return;
    if (m_contagem->rodando()) {
        // What changed may have come after the running count read: count once more after it.
        m_pendente = true;
        return;
    }
    m_pendente = false;
    QList<ContagemEmFundo::Contagem> contagens;
    // Each tile's `conta` runs here, on the window's thread, to build the function that runs in
    // the background. If `protege` reports a failure, no round starts.
    if (!protege(window(), [&] {
            for (const int i : std::as_const(indices))
                contagens.append(m_painel.blocos().at(i).conta(m_contexto));
        }))
        return;
    m_contagem->inicia(std::move(contagens), m_contexto.conexao.settings(),
                       [this, indices, geracao = m_geracao](int indice, const QStringList& figuras) {
                           if (geracao != m_geracao || !m_logado)
                               return;
                           mostraFiguras(indices.at(indice), figuras);
                       });
}

bool QuadroResumo::atualizando() const
{
    return m_contagem->rodando();
}

void QuadroResumo::montaBloco(int indice)
{
    const BlocoPainel& bloco = m_painel.blocos().at(indice);
    LinhasBloco linhas;
    // The stretch leaves the row that now takes tile rows; it is added back below the last of
    // them.
    m_grade->setRowStretch(m_proximaLinha, 0);
    for (const BlocoPainel::Linha& linha : bloco.linhas) {
        auto* legenda = new QLabel(linha.rotulo, this);
        QWidget* figura = nullptr;
        // A tile that names a screen in `abre` gets clickable figures that open that screen
        // through the context.
        if (!bloco.abre.isEmpty()) {
            // A figure that leads to its list reads as a link.
            auto* link = new QPushButton(this);
            link->setFlat(true);
            link->setCursor(Qt::PointingHandCursor);
            link->setStyleSheet(u"font-size: 12pt; font-weight: bold; text-align: left; color: #b00020;"_s);
            link->setToolTip(bloco.dica);
            connect(link, &QPushButton::clicked, this,
                    [this, classe = bloco.abre] { m_contexto.abreTela(classe); });
            figura = link;
        } else {
            figura = rotulo(this, "", 12, true);
        }
        figura->setObjectName(linha.nome);
        m_grade->addWidget(legenda, m_proximaLinha, 0);
        m_grade->addWidget(figura, m_proximaLinha++, 1);
        // Such a tile stays hidden until `mostraFiguras` gives it values.
        if (bloco.ocultoSemValor) {
            legenda->hide();
            figura->hide();
        }
        linhas.rotulos.append(legenda);
        linhas.figuras.append(figura);
    }
    m_grade->setRowStretch(m_proximaLinha, 1);
    m_blocos.append(linhas);
}

void QuadroResumo::leBloco(int indice)
{
    const BlocoPainel& bloco = m_painel.blocos().at(indice);
    if (bloco.le) {
        QStringList figuras;
        // The read is synchronous; on failure the figures stay as they were.
        if (protege(window(), [&] { figuras = bloco.le(m_contexto); }))
            mostraFiguras(indice, figuras);
    }
    // A counted tile starts a round, or marks one pending if a round is running.
    if (bloco.conta)
        atualiza();
}

void QuadroResumo::mostraFiguras(int indice, const QStringList& figuras)
{
    const LinhasBloco& linhas = m_blocos.at(indice);
    // Only the shorter of the two lists is used: with 3 rows and 2 figures, the third row is left
    // untouched.
    for (int i = 0; i < linhas.figuras.size() && i < figuras.size(); ++i) {
        QWidget* figura = linhas.figuras.at(i);
        if (auto* l = qobject_cast<QLabel*>(figura))
            l->setText(figuras.at(i));
        else if (auto* b = qobject_cast<QPushButton*>(figura))
            b->setText(figuras.at(i));
        // Showing the rows reveals tiles that were hidden while empty.
        linhas.rotulos.at(i)->show();
        figura->show();
    }
}

} // namespace tervano::ui
