/*
 * Report printing for a register: the call ignores its context, specification and rows and only
 * shows a warning that printing is not available.
 */
#include "registers/relatorioregistro.h"

#include "ui/base/mensagem.h"

namespace tervano::registers {

void imprimeRelatorioRegistro(ui::Contexto&, const EspecRegistro&, const QList<QVariantMap>&, QWidget* parent)
{
    ui::Mensagem::aviso(parent, QStringLiteral("A impressão de relatórios ainda não está disponível nesta versão."));
}

} // namespace tervano::registers
