/*
 * Lists the capture devices by name, maker and model, and preselects one. escolhido reads back the
 * name in the row that is current when the dialog closes.
 */
#include "documents/ui/capture/dialogodispositivos.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

DialogoDispositivos::DialogoDispositivos(const QList<DispositivoCaptura>& dispositivos, const QString& atual,
                                         QWidget* parent)
    : QDialog(parent), m_lista(new QTreeWidget(this))
{
    setObjectName(u"DlgSelecionaScanner"_s);
    setWindowTitle(u"Selecionar Scanner"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowModality(Qt::ApplicationModal);

    m_lista->setObjectName(u"LvDispositivos"_s);
    m_lista->setHeaderLabels({u"Dispositivo"_s, u"Fabricante"_s, u"Modelo"_s});
    m_lista->setRootIsDecorated(false);
    m_lista->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (const DispositivoCaptura& d : dispositivos) {
        auto* item = new QTreeWidgetItem(m_lista, {d.nome, d.fabricante, d.modelo});
        // The row named `atual` is selected. When `atual` is empty the first row is taken, and
        // later rows do not replace it.
        if (d.nome == atual || (atual.isEmpty() && !m_lista->currentItem()))
            m_lista->setCurrentItem(item);
    }
    // When `atual` names no listed device, the first row is selected instead, so OK returns a name
    // whenever the list is not empty.
    if (!m_lista->currentItem() && m_lista->topLevelItemCount() > 0)
        m_lista->setCurrentItem(m_lista->topLevelItem(0));

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
    botoes->button(QDialogButtonBox::Cancel)->setText(u"Cancelar"_s);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click accepts the dialog with the clicked row as the current one.
    connect(m_lista, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lista);
    layout->addWidget(botoes);
    resize(520, 260);
}

QString DialogoDispositivos::escolhido() const
{
    const QTreeWidgetItem* item = m_lista->currentItem();
    // Column 0 holds the device's nome, the name the capture source opens it by.
    return item ? item->text(0) : QString();
}

} // namespace tervano::documents
