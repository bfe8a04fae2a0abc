/*
 * Runs the door's check-in screen. A card code typed or scanned into the only focusable box is
 * looked up through CheckinStore at the clock's moment, and the student's photo, name and alerts
 * are shown. When exactly one class takes check-ins now, the presence is marked at once. When
 * there are several, or none now but some today, a numbered choice is offered and answered by a
 * click, a digit and Enter, or a lone digit key. Each outcome goes to the result label, coloured
 * by its tone, and to the top of the recent check-ins table. m_aluno, m_momento and m_opcoes carry
 * the found student, the scan's moment and the pending choice from the scan to the marking; after
 * each scan, choice, key or dialog the focus goes back to the code box.
 */
#include "checkin/ui/tfrmcheckin.h"

#include "checkin/ui/dialogoparametroscheckin.h"
#include "core/dates.h"
#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/fotoaluno.h"
#include "ui/base/nomeado.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tervano::checkin {

using ui::nomeado;

namespace {

// The numbered choices: one key each, so no more than the keyboard's 1 to 9.
constexpr int kMaxEscolhas = 9;
// This is how many rows the recent check-ins table keeps; older rows fall off the bottom.
constexpr int kMaxUltimos = 15;
// A choice key typed alone, not the first digit of a scan: a scanner types the whole code
// far quicker than this.
constexpr int kEsperaTeclaMs = 250;

// Hours and minutes with leading zeros, for example 07:05.
QString hora(const QTime& t)
{
    return t.toString(u"HH:mm"_s);
}

// The text of a class on the panel and on the choice buttons, for example "Kids (Judo)
// 18:00–19:00".
QString descreve(const TurmaCheckin& t)
{
    return u"%1 (%2) %3–%4"_s.arg(t.nomeTurma, t.modalidade, hora(t.inicio), hora(t.fim));
}

// Every label made here wraps; the constructor turns wrapping off again for the three alerts.
QLabel* rotulo(QWidget* pai, const char* nome)
{
    auto* l = nomeado(new QLabel(pai), nome);
    l->setWordWrap(true);
    return l;
}

// Large type, readable from the door; the screen's own sheet wins over the skin's.
const char* const kEstilo =
    "QLineEdit#EdtCodigo { font-size: 24pt; }"
    "QLabel#LblNome { font-size: 26pt; font-weight: bold; }"
    "QLabel#LblGraduacao, QLabel#LblTurma { font-size: 16pt; }"
    "QLabel#LblResultado { font-size: 20pt; font-weight: bold; padding: 6px 10px; }"
    "QLabel#LblAtraso, QLabel#LblAtestado, QLabel#LblAniversario, QLabel#LblEscolha"
    " { font-size: 16pt; font-weight: bold; }"
    "QFrame#PnlEscolha QPushButton { font-size: 15pt; text-align: left; padding: 4px 12px; }"
    "QTableWidget#GrdUltimos { font-size: 12pt; }";

// Only the text colour is set, in the label's own sheet. The alerts keep these colours because
// resultado restyles only the result label.
void pinta(QLabel* l, const char* cor)
{
    l->setStyleSheet(u"QLabel { color: %1; }"_s.arg(QLatin1StringView(cor)));
}

} // namespace

TFrmCheckin::TFrmCheckin(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.sessao),
      m_relogio([] { return QDateTime::currentDateTime(); })
{
    setObjectName(u"TFrmCheckin"_s);
    setWindowTitle(u"Check-in"_s);

    setStyleSheet(QString::fromLatin1(kEstilo));
    m_codigo = nomeado(new QLineEdit(this), "EdtCodigo");
    m_codigo->setMinimumWidth(420);
    m_codigo->setMaxLength(20);
    // The filter sees the box's keys first, and that is where F11, Esc and the lone choice digit
    // are handled.
    m_codigo->installEventFilter(this);

    m_painel = nomeado(new QFrame(this), "PnlAluno");
    m_painel->setFrameShape(QFrame::StyledPanel);
    m_foto = ui::criaFotoAluno(m_painel);
    m_foto->setFixedSize(180, 225);
    m_nome = rotulo(m_painel, "LblNome");
    m_graduacao = rotulo(m_painel, "LblGraduacao");
    m_turma = rotulo(m_painel, "LblTurma");
    m_resultado = rotulo(m_painel, "LblResultado");
    m_resultado->setMinimumHeight(64);
    m_atraso = rotulo(m_painel, "LblAtraso");
    m_atestado = rotulo(m_painel, "LblAtestado");
    m_aniversario = rotulo(m_painel, "LblAniversario");
    // An alert is read whole, never broken before its amount or date.
    for (QLabel* alerta : {m_atraso, m_atestado, m_aniversario})
        alerta->setWordWrap(false);
    pinta(m_atraso, "#c62828");
    pinta(m_atestado, "#e65100");
    pinta(m_aniversario, "#1565c0");

    m_escolha = nomeado(new QFrame(this), "PnlEscolha");
    m_escolha->setFrameShape(QFrame::StyledPanel);
    m_tituloEscolha = rotulo(m_escolha, "LblEscolha");
    auto* escolhaLayout = new QVBoxLayout(m_escolha);
    escolhaLayout->addWidget(m_tituloEscolha);
    for (int i = 0; i < kMaxEscolhas; ++i) {
        auto* b = new QPushButton(m_escolha);
        b->setObjectName(u"BtnTurma%1"_s.arg(i + 1));
        escolhaLayout->addWidget(b);
        // Button i answers choice i, the same index that key i+1 selects.
        connect(b, &QPushButton::clicked, this, [this, i] { escolhe(i); });
        m_botoesEscolha << b;
    }
    // The panel stays hidden until oferece fills it.
    m_escolha->hide();

    m_ultimos = nomeado(new QTableWidget(0, 4, this), "GrdUltimos");
    m_ultimos->setHorizontalHeaderLabels({u"Hora"_s, u"Aluno"_s, u"Turma"_s, u"Resultado"_s});
    m_ultimos->verticalHeader()->hide();
    m_ultimos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ultimos->setSelectionMode(QAbstractItemView::NoSelection);
    m_ultimos->horizontalHeader()->setStretchLastSection(true);
    m_ultimos->setWordWrap(true);
    const int larguras[] = {64, 150, 110, 200};
    for (int c = 0; c < 4; ++c)
        m_ultimos->setColumnWidth(c, larguras[c]);
    // Tall enough for the panel and a choice of a few classes under it.
    m_ultimos->setMinimumSize(500, 640);

    m_configurar = nomeado(new QPushButton(u"Configurar…"_s, this), "BtnConfigurar");
    m_telaCheia = nomeado(new QPushButton(u"Tela cheia"_s, this), "BtnTelaCheia");
    m_sair = nomeado(new QPushButton(u"&Sair"_s, this), "BtnSair");

    // The code box is the only control that takes the focus: a click anywhere else acts and
    // leaves the focus where the next scan goes.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != m_codigo)
            w->setFocusPolicy(Qt::NoFocus);

    auto* dados = new QVBoxLayout;
    dados->addWidget(m_nome);
    dados->addWidget(m_graduacao);
    dados->addWidget(m_turma);
    dados->addWidget(m_atraso);
    dados->addWidget(m_atestado);
    dados->addWidget(m_aniversario);
    dados->addStretch();
    auto* alunoLayout = new QHBoxLayout;
    alunoLayout->addWidget(m_foto, 0, Qt::AlignTop);
    alunoLayout->addLayout(dados, 1);
    auto* painelLayout = new QVBoxLayout(m_painel);
    painelLayout->addLayout(alunoLayout);
    painelLayout->addWidget(m_resultado);
    // Room for the longest alert on one line ("12 parcela(s) em atraso – R$ 12.345,60") beside
    // the photo: the window's size is fixed when it opens, before any student is shown.
    m_painel->setMinimumWidth(780);

    auto* esquerda = new QVBoxLayout;
    auto* tituloCodigo = new QLabel(u"Código do cartão"_s, this);
    tituloCodigo->setBuddy(m_codigo);
    esquerda->addWidget(tituloCodigo);
    esquerda->addWidget(m_codigo);
    esquerda->addWidget(m_painel);
    esquerda->addWidget(m_escolha);
    esquerda->addStretch();
    auto* direita = new QVBoxLayout;
    auto* tituloUltimos = new QLabel(u"Últimos check-ins"_s, this);
    tituloUltimos->setBuddy(m_ultimos);
    direita->addWidget(tituloUltimos);
    direita->addWidget(m_ultimos, 1);
    auto* centro = new QHBoxLayout;
    centro->addLayout(esquerda, 3);
    centro->addLayout(direita, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_configurar);
    botoes->addWidget(m_telaCheia);
    botoes->addStretch();
    botoes->addWidget(m_sair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(centro, 1);
    layout->addLayout(botoes);

    // This timer starts on a lone digit typed into the empty box. If no more keys arrive within
    // kEsperaTeclaMs, it answers the choice; a scan's Enter stops it first.
    m_teclaEscolha = new QTimer(this);
    m_teclaEscolha->setSingleShot(true);
    m_teclaEscolha->setInterval(kEsperaTeclaMs);
    connect(m_teclaEscolha, &QTimer::timeout, this, &TFrmCheckin::escolheDigitado);
    connect(m_configurar, &QPushButton::clicked, this, &TFrmCheckin::configurar);
    connect(m_telaCheia, &QPushButton::clicked, this, &TFrmCheckin::alternaTelaCheia);
    connect(m_sair, &QPushButton::clicked, this, &QWidget::close);

    // The screen starts on the idle prompt. Configurar stays off until showEvent has read the
    // user's permissions.
    limpaAluno();
    m_configurar->setEnabled(false);
}

void TFrmCheckin::setRelogio(std::function<QDateTime()> relogio)
{
    m_relogio = std::move(relogio);
}

void TFrmCheckin::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    // Permissions are read on the first show only. A failure is reported, and the button then
    // follows whatever m_permissoes holds.
    if (!m_ativada) {
        m_ativada = true;
        ui::protege(this, [this] {
            m_permissoes =
                permissoesTela(m_contexto.conexao, m_contexto.sessao.AUXIdUsuarioLogado, codigoTela());
        });
        m_configurar->setEnabled(m_permissoes.alterar);
    }
    devolveFoco();
}

void TFrmCheckin::devolveFoco()
{
    // After a message or the dialog the window may not be the active one any more, and a scan
    // typed into another window would be lost.
    if (isVisible() && !isActiveWindow() && !QApplication::activeModalWidget())
        activateWindow();
    m_codigo->setFocus();
}

// Only Enter in the code box is taken as the end of a scan; true tells the caller it was handled
// here.
bool TFrmCheckin::enterEm(QWidget* controle)
{
    if (controle != m_codigo)
        return false;
    confirmaCodigo();
    return true;
}

void TFrmCheckin::confirmaCodigo()
{
    // The lone-digit timer must not fire on a box that this Enter has already read.
    m_teclaEscolha->stop();
    const QString codigo = m_codigo->text().trimmed();
    // Cleared at once: the scanner's next code must not land after this one.
    m_codigo->clear();
    devolveFoco();
    if (codigo.isEmpty())
        return;
    // A card code is longer than one digit: a single digit answers the pending choice.
    if (!m_opcoes.isEmpty() && codigo.size() == 1 && codigo.at(0).isDigit()) {
        // Key 1 gives index 0, and '0' gives -1, which escolhe ignores.
        escolhe(codigo.at(0).digitValue() - 1);
        return;
    }
    // A new code drops any choice left from the previous student. m_aluno is reset so that a late
    // choice cannot mark for him.
    cancelaEscolha();
    m_aluno.reset();
    // Each scan has one moment, used for the lookup, the marking's day and the recent list's time,
    // so a choice made after midnight still marks the scanned day.
    m_momento = m_relogio();
    const QDateTime agora = m_momento;
    std::optional<AlunoCheckin> achado;
    // No message box at the door: the scanner's next Enter would only close it.
    if (const std::optional<QString> falha =
            ui::protegeEmLinha([&] { achado = m_store.procura(codigo, agora); })) {
        // A refused code clears the previous student's panel. It is logged with the typed code in
        // the name column.
        limpaAluno();
        resultado(*falha, Tom::Recusa);
        registraUltimo(codigo, {}, *falha);
        devolveFoco();
        return;
    }
    m_aluno = achado;
    mostraAluno(*achado);
    // For example, at 17:50 with a 15-minute tolerance, a class at 18:00 is in turmasAgora and is
    // marked at once, while one at 19:00 is only in turmasDoDia.
    if (achado->turmasAgora.size() == 1) {
        marca(achado->turmasAgora.constFirst());
    } else if (!achado->turmasAgora.isEmpty()) {
        oferece(achado->turmasAgora);
    } else if (!achado->turmasDoDia.isEmpty()) {
        resultado(u"Nenhuma aula agora para %1"_s.arg(achado->nome), Tom::Aviso);
        oferece(achado->turmasDoDia);
    } else {
        const QString texto = u"%1 não tem aula hoje"_s.arg(achado->nome);
        resultado(texto, Tom::Aviso);
        registraUltimo(achado->nome, {}, texto);
    }
    devolveFoco();
}

void TFrmCheckin::mostraAluno(const AlunoCheckin& aluno)
{
    m_painel->setEnabled(true);
    ui::mostraFotoAluno(m_foto, aluno.foto);
    m_nome->setText(aluno.nome);
    // Graduation and class belong to the chosen class, so they stay empty until marca fills them.
    m_graduacao->clear();
    m_turma->clear();
    const AlertasCheckin& a = aluno.alertas;
    // The amount comes from Money::toReais, and empty text leaves the label hidden below.
    m_atraso->setText(
        a.parcelasVencidas > 0
            ? u"%1 parcela(s) em atraso – %2"_s.arg(a.parcelasVencidas).arg(a.valorVencido.toReais())
            : QString());
    switch (a.atestado) {
    case SituacaoAtestado::Ausente:
        m_atestado->setText(u"Atestado médico ausente"_s);
        break;
    case SituacaoAtestado::Vencido:
        // A null end date falls back to the message without a date.
        m_atestado->setText(a.atestadoAte.isValid()
                                ? u"Atestado médico vencido em %1"_s.arg(toScreenDate(a.atestadoAte))
                                : u"Atestado médico vencido"_s);
        break;
    case SituacaoAtestado::NaoExigido:
    case SituacaoAtestado::EmDia:
        m_atestado->clear();
        break;
    }
    m_aniversario->setText(a.aniversario ? u"Aniversário hoje!"_s : QString());
    // An alert shows only when it has text, so the panel keeps no blank line for it.
    for (QLabel* alerta : {m_atraso, m_atestado, m_aniversario})
        alerta->setVisible(!alerta->text().isEmpty());
}

void TFrmCheckin::limpaAluno()
{
    ui::mostraFotoAluno(m_foto, {});
    m_nome->setText(u"Aproxime o cartão do leitor"_s);
    for (QLabel* l : {m_graduacao, m_turma, m_atraso, m_atestado, m_aniversario}) {
        l->clear();
        // Graduation and class stay visible even when empty, so only the three alerts come and go
        // between students.
        if (l != m_graduacao && l != m_turma)
            l->hide();
    }
    resultado({}, Tom::Neutro);
}

void TFrmCheckin::oferece(const QList<TurmaCheckin>& turmas)
{
    // With more than nine classes, only the first nine are offered, since each needs its own key.
    m_opcoes = turmas.mid(0, kMaxEscolhas);
    m_tituloEscolha->setText(u"Escolha a turma (tecla 1 a %1; Esc cancela)"_s.arg(m_opcoes.size()));
    for (int i = 0; i < m_botoesEscolha.size(); ++i) {
        QPushButton* b = m_botoesEscolha.at(i);
        // Buttons beyond the choices are hidden, not removed, so the nine buttons are built only
        // once.
        b->setVisible(i < m_opcoes.size());
        if (i < m_opcoes.size())
            b->setText(u"%1 – %2"_s.arg(i + 1).arg(descreve(m_opcoes.at(i))));
    }
    m_escolha->show();
}

void TFrmCheckin::cancelaEscolha()
{
    m_teclaEscolha->stop();
    m_opcoes.clear();
    m_escolha->hide();
}

void TFrmCheckin::escolheDigitado()
{
    const QString texto = m_codigo->text();
    // By the time the timer runs, the box may hold more keys (a scan) or have been cleared by
    // Enter; in either case nothing is chosen.
    if (m_opcoes.isEmpty() || texto.size() != 1 || !texto.at(0).isDigit())
        return;
    m_codigo->clear();
    escolhe(texto.at(0).digitValue() - 1);
}

void TFrmCheckin::escolhe(int indice)
{
    // An index out of range, or a missing student after a new scan reset m_aluno, marks nothing
    // and only returns the focus.
    if (indice >= 0 && indice < m_opcoes.size() && m_aluno) {
        // The class is copied before cancelaEscolha clears m_opcoes, which a reference would point
        // into.
        const TurmaCheckin turma = m_opcoes.at(indice);
        cancelaEscolha();
        marca(turma);
    }
    devolveFoco();
}

void TFrmCheckin::marca(const TurmaCheckin& turma)
{
    m_graduacao->setText(turma.graduacao);
    m_turma->setText(descreve(turma));
    // This is reached only with m_aluno set: confirmaCodigo sets it before marking, and escolhe
    // checks it.
    const AlunoCheckin& aluno = *m_aluno;
    std::optional<ResultadoCheckin> feito;
    if (const std::optional<QString> falha = ui::protegeEmLinha(
            [&] { feito = m_store.marca(aluno.idAluno, turma.idTurma, m_momento.date()); })) {
        resultado(*falha, Tom::Recusa);
        registraUltimo(aluno.nome, turma.nomeTurma, *falha);
        return;
    }
    // JaRegistrada shows as a warning, not a refusal: nothing was written, but the student is
    // already in the roll call.
    const QString texto = *feito == ResultadoCheckin::Registrada
                              ? u"Presença registrada – %1 %2"_s.arg(turma.nomeTurma, hora(turma.inicio))
                              : u"Já registrado hoje – %1"_s.arg(turma.nomeTurma);
    resultado(texto, *feito == ResultadoCheckin::Registrada ? Tom::Sucesso : Tom::Aviso);
    registraUltimo(aluno.nome, turma.nomeTurma, texto);
}

void TFrmCheckin::resultado(const QString& texto, Tom tom)
{
    // The entries are indexed by Tom's value, so they must stay in the enum's order: neutral,
    // success, warning, refusal.
    static const char* const estilos[] = {
        "QLabel { color: #202124; }",
        "QLabel { color: white; background: #2e7d32; }",
        "QLabel { color: #202124; background: #ffb300; }",
        "QLabel { color: white; background: #c62828; }",
    };
    m_resultado->setText(texto);
    // Empty text drops the colour too, so the idle label shows no coloured band.
    m_resultado->setStyleSheet(texto.isEmpty() ? QString()
                                               : QString::fromLatin1(estilos[static_cast<int>(tom)]));
}

void TFrmCheckin::registraUltimo(const QString& nome, const QString& turma, const QString& resultado)
{
    // The newest row goes on top.
    m_ultimos->insertRow(0);
    // The time shown is the scan's moment, not the moment of this insert.
    const QString celulas[] = {hora(m_momento.time()), nome, turma, resultado};
    for (int c = 0; c < 4; ++c)
        m_ultimos->setItem(0, c, new QTableWidgetItem(celulas[c]));
    m_ultimos->resizeRowToContents(0);
    // Rows beyond kMaxUltimos are dropped from the bottom, oldest first.
    while (m_ultimos->rowCount() > kMaxUltimos)
        m_ultimos->removeRow(m_ultimos->rowCount() - 1);
}

void TFrmCheckin::alternaTelaCheia()
{
    if (isFullScreen()) {
        showNormal();
        // Restores the size saved on entering full screen and fixes it again.
        setFixedSize(m_tamanhoNormal);
    } else {
        // The size is saved before the limits are lifted, for the way back.
        m_tamanhoNormal = size();
        // The screen's fixed size would keep it from filling the monitor.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showFullScreen();
    }
    m_telaCheia->setText(isFullScreen() ? u"Sair da tela cheia"_s : u"Tela cheia"_s);
    devolveFoco();
}

void TFrmCheckin::configurar()
{
    // This repeats the permission check behind the disabled button for any other call.
    if (!m_permissoes.alterar)
        return;
    // The dialog reads them as it is built; before the first scan they come from the server,
    // and a failure there must be told here, not thrown out of the click.
    if (!ui::protege(this, [this] { m_store.parametros(); })) {
        devolveFoco();
        return;
    }
    // The dialog runs modal on the stack. What it saves stays in the store, and the next procura
    // reads it.
    DialogoParametrosCheckin dialogo(m_store, this);
    dialogo.exec();
    devolveFoco();
}

bool TFrmCheckin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_codigo && event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        // F11 and Esc are handled here as well as in keyPressEvent, since the code box normally
        // has the focus.
        if (tecla->key() == Qt::Key_F11) {
            alternaTelaCheia();
            return true;
        }
        if (tecla->key() == Qt::Key_Escape) {
            // Esc first cancels a pending choice and clears the result; only when no choice is
            // pending does it leave full screen.
            if (!m_opcoes.isEmpty()) {
                cancelaEscolha();
                resultado({}, Tom::Neutro);
            } else if (isFullScreen()) {
                alternaTelaCheia();
            }
            return true;
        }
        // A digit alone in the empty box may answer the pending choice; the box still takes
        // it, so a scan that starts with it goes on as a scan.
        if (!m_opcoes.isEmpty() && m_codigo->text().isEmpty() && tecla->text().size() == 1 &&
            tecla->text().at(0).isDigit())
            m_teclaEscolha->start();
    }
    // Not the base's filter: that one moves on at Enter, and Enter here is the scan's end.
    return QWidget::eventFilter(watched, event);
}

// These are the same keys when the focus is elsewhere in the window. Unlike in the filter, Esc
// here keeps the result text.
void TFrmCheckin::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11) {
        alternaTelaCheia();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (!m_opcoes.isEmpty())
            cancelaEscolha();
        else if (isFullScreen())
            alternaTelaCheia();
        devolveFoco();
        return;
    }
    Tela::keyPressEvent(event);
}

// A click on the panel or the list, which take no focus, still sends the focus back to the box.
void TFrmCheckin::mousePressEvent(QMouseEvent* event)
{
    Tela::mousePressEvent(event);
    devolveFoco();
}

void TFrmCheckin::changeEvent(QEvent* event)
{
    Tela::changeEvent(event);
    // Returning to this window, for example from another program, puts the focus back in the code
    // box.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        devolveFoco();
}

} // namespace tervano::checkin
