/*
 * Answers modal boxes by polling: a timer every 5 ms looks at the application's active modal
 * widget. It records a message box's text and its title-and-icon kind, then hands the widget to
 * the action. The timer only fires while an event loop runs, such as the one a box's exec starts.
 * Both the default action and pressiona click a button; pressiona picks it by caption and falls
 * back to the default choice.
 */
#include "tests/support/modais.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {

namespace {

void pressionaPadrao(QWidget* w)
{
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        QAbstractButton* b = box->defaultButton();
        // With no default button the first one is clicked; a box with no buttons is left open.
        if (!b && !box->buttons().isEmpty())
            b = box->buttons().first();
        if (b)
            b->click();
    }
}

} // namespace

RespondeModais::RespondeModais(Acao acao) : m_acao(acao ? std::move(acao) : Acao(pressionaPadrao))
{
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &RespondeModais::verifica);
    m_timer.start();
}

RespondeModais::~RespondeModais() = default;

RespondeModais::Acao RespondeModais::pressiona(const QString& legenda)
{
    return [legenda](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return;
        for (QAbstractButton* b : box->buttons())
            if (b->text() == legenda) {
                b->click();
                return;
            }
        pressionaPadrao(w);
    };
}

QString RespondeModais::tipoDaCaixa(const QMessageBox& box)
{
    QString icone;
    switch (box.icon()) {
    case QMessageBox::NoIcon:
        icone = u"nenhum"_s;
        break;
    case QMessageBox::Information:
        icone = QString::fromUtf8("informação");
        break;
    case QMessageBox::Warning:
        icone = QString::fromUtf8("atenção");
        break;
    case QMessageBox::Critical:
        icone = u"erro"_s;
        break;
    case QMessageBox::Question:
        icone = u"pergunta"_s;
        break;
    }
    // A box titled Aviso with a warning icon gives Aviso/atenção.
    return box.windowTitle() + u'/' + icone;
}

void RespondeModais::verifica()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        m_textos << box->text();
        m_tipos << tipoDaCaixa(*box);
    }
    m_acao(modal);
}

} // namespace tervano::test
