/*
 * Builds the card rows the report templates read, and the dialog that picks whose cards to print
 * and in which layout. The constructor fills the class combo from CarteirinhaStore and chooses the
 * starting radio button from whether any students were passed in. visualiza loads the chosen
 * students' cards through the same store and turns them into a Dataset with dadosCarteirinhas. It
 * then closes the dialog and opens the report preview over the list that opened it. The A4 sheet
 * and the one-per-page layout differ only in which report reads the same rows.
 */
#include "checkin/ui/impressaocarteirinhas.h"

#include "core/texto.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tervano::checkin {

using ui::nomeado;

reports::Dataset dadosCarteirinhas(const QList<CartaoAluno>& cartoes)
{
    // Each addRow below gives its values in this column order.
    reports::Dataset d({u"ID_ALUNO"_s, u"NOME_ALUNO"_s, u"CODIGO"_s, u"FOTO"_s, u"TEM_FOTO"_s,
                        u"MODALIDADE"_s, u"GRADUACAO"_s, u"SEDE"_s});
    for (const CartaoAluno& c : cartoes) {
        // Bytes that are no picture print as no photo: the empty frame, not a blank hole.
        const bool temFoto = !c.foto.isEmpty() && !QImage::fromData(c.foto).isNull();
        d.addRow({c.idAluno, c.nome, c.codigo, temFoto ? c.foto : QByteArray(), temFoto ? u"S"_s : u"N"_s,
                  c.modalidade, c.graduacao, c.sede});
    }
    return d;
}

ImpressaoCarteirinhas::ImpressaoCarteirinhas(ui::Contexto& contexto, QList<qint64> selecionados,
                                             QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_selecionados(std::move(selecionados)),
      m_store(contexto.conexao, contexto.sessao)
{
    setObjectName(u"ImpressaoCarteirinhas"_s);
    setWindowTitle(u"Carteirinhas"_s);

    auto* alunos = new QGroupBox(u"Alunos"_s, this);
    m_rbSelecionados = nomeado(
        new QRadioButton(u"Alunos selecionados (%1)"_s.arg(m_selecionados.size()), alunos), "RbSelecionados");
    m_rbTurma = nomeado(new QRadioButton(u"Alunos ativos da turma"_s, alunos), "RbTurma");
    m_cbTurma = nomeado(new QComboBox(alunos), "CbTurma");
    // If the classes cannot be loaded, the failure is reported and the combo stays empty. The
    // dialog still opens, and visualiza then asks for a class.
    ui::protege(this, [this] {
        for (const auto& [id, nome] : m_store.turmas())
            m_cbTurma->addItem(nome, id);
    });
    auto* la = new QVBoxLayout(alunos);
    la->addWidget(m_rbSelecionados);
    la->addWidget(m_rbTurma);
    la->addWidget(m_cbTurma);

    auto* formato = new QGroupBox(u"Formato"_s, this);
    m_rbFolhaA4 = nomeado(new QRadioButton(u"Folha A4 (10 por folha)"_s, formato), "RbFolhaA4");
    m_rbUmaPorPagina =
        nomeado(new QRadioButton(u"Uma por página (impressora de cartões)"_s, formato), "RbUmaPorPagina");
    m_rbFolhaA4->setChecked(true);
    auto* lf = new QVBoxLayout(formato);
    lf->addWidget(m_rbFolhaA4);
    lf->addWidget(m_rbUmaPorPagina);

    m_btnVisualizar = nomeado(new QPushButton(u"&Visualizar"_s, this), "BtnVisualizar");
    auto* cancelar = nomeado(new QPushButton(u"&Cancelar"_s, this), "BtnCancelar");
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_btnVisualizar);
    botoes->addWidget(cancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(alunos);
    layout->addWidget(formato);
    layout->addLayout(botoes);

    // Without a selection only a class can be printed.
    m_rbSelecionados->setEnabled(!m_selecionados.isEmpty());
    (m_selecionados.isEmpty() ? m_rbTurma : m_rbSelecionados)->setChecked(true);
    // This is set once from the starting choice. The toggled connection below keeps the combo in
    // step afterwards, since it fires only on later changes.
    m_cbTurma->setEnabled(m_rbTurma->isChecked());
    connect(m_rbTurma, &QRadioButton::toggled, m_cbTurma, &QWidget::setEnabled);
    connect(m_btnVisualizar, &QPushButton::clicked, this, &ImpressaoCarteirinhas::visualiza);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    m_btnVisualizar->setDefault(true);
}

ImpressaoCarteirinhas* ImpressaoCarteirinhas::abre(ui::Contexto& contexto, const QList<qint64>& selecionados,
                                                   QWidget* lista)
{
    auto* dialogo = new ImpressaoCarteirinhas(contexto, selecionados, lista);
    // With WA_DeleteOnClose and open(), the dialog releases itself when closed, so the returned
    // pointer is only good while it is open.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->open();
    return dialogo;
}

void ImpressaoCarteirinhas::visualiza()
{
    const bool daTurma = m_rbTurma->isChecked();
    // An empty combo, because loading failed or there are no classes, has index -1.
    if (daTurma && m_cbTurma->currentIndex() < 0) {
        ui::Mensagem::aviso(this, u"Escolha a turma"_s);
        m_cbTurma->setFocus();
        return;
    }
    QList<CartaoAluno> cartoes;
    // A store failure is shown by protege and leaves the dialog open for another try.
    if (!ui::protege(this, [&] {
            cartoes = daTurma ? m_store.daTurma(m_cbTurma->currentData().toLongLong())
                              : m_store.dosAlunos(m_selecionados);
        }))
        return;
    // An empty list leaves the dialog open with a warning and opens no preview.
    if (cartoes.isEmpty()) {
        ui::Mensagem::aviso(this, u"Não há alunos ativos nessa turma"_s);
        return;
    }
    const auto relatorio =
        m_rbFolhaA4->isChecked() ? reports::Relatorio::Carteirinhas : reports::Relatorio::Carteirinha;
    // The preview outlives the dialog: it belongs to the list.
    QWidget* lista = parentWidget();
    // The dialog closes before the preview is shown, so the preview does not open under this
    // window-modal dialog over the same list.
    accept();
    reports::RelatorioPadrao::mostra(lista, m_contexto.conexao, m_contexto.sessao, relatorio,
                                     dadosCarteirinhas(cartoes));
}

} // namespace tervano::checkin
