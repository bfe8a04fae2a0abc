#pragma once

#include "registers/store/definicaoregistro.h"
#include "reports/ui/catalogorelatorios.h"

#include <QList>
#include <QVariantMap>

class QWidget;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::registers {

// Prints the rows a register's list shows, under its title and captions, with the location's
// header block, in the report preview.
void imprimeRelatorioRegistro(ui::Contexto& contexto, const DefinicaoRegistro& definicao,
                              const QList<QVariantMap>& linhas, QWidget* parent);

// The same for any list: report `relatorio` over the rows given.
void imprimeLinhas(ui::Contexto& contexto, reports::Relatorio relatorio, const QList<QVariantMap>& linhas,
                   QWidget* parent);

} // namespace tervano::registers
