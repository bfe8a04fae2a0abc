#include "ui/base/screenregistry.h"

namespace tervano::ui {

void ScreenRegistry::registra(const QString& classe, Fabrica fabrica)
{
    m_fabricas.insert(classe, std::move(fabrica));
}

Tela* ScreenRegistry::cria(const QString& classe, Contexto& contexto) const
{
    const auto it = m_fabricas.constFind(classe);
    return it == m_fabricas.cend() ? nullptr : (*it)(contexto);
}

} // namespace tervano::ui
