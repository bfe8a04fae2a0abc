/*
 * Keeps the dashboard tiles in the order they arrive, and each addition emits the new tile's
 * index.
 */
#include "ui/base/painelresumo.h"

namespace tervano::ui {

PainelResumo::PainelResumo(QObject* parent) : QObject(parent) {}

void PainelResumo::registra(BlocoPainel bloco)
{
    m_blocos.append(std::move(bloco));
    emit registrado(int(m_blocos.size()) - 1);
}

} // namespace tervano::ui
