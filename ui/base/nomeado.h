#pragma once

#include <QString>

namespace tervano::ui {

// Gives a control, as it is created, the system's component name (its objectName), by which
// screens, tests and the skins find it.
template <typename T> T* nomeado(T* controle, const char* nome)
{
    controle->setObjectName(QString::fromLatin1(nome));
    return controle;
}

} // namespace tervano::ui
