#pragma once

#include "ui/base/descritortela.h"

#include <deque>
#include <QList>
#include <QString>
#include <QStringList>

namespace tervano::ui {

class Tela;
struct Contexto;

// The screens this program has, each by its descriptor. Subsystems add theirs from app/, so
// the main window builds its navigation without knowing any subsystem.
class ScreenRegistry
{
public:
    using Fabrica = DescritorTela::Fabrica;

    void registra(DescritorTela descritor);
    void registra(const QList<DescritorTela>& descritores);

    bool contem(const QString& classe) const { return porClasse(classe) != nullptr; }
    // Every registered class once, in the order registered.
    QStringList classes() const;
    // The first descriptor of the class (a class several controls open with different
    // arguments is found by its first); null when none.
    const DescritorTela* porClasse(const QString& classe) const;
    const DescritorTela* porCodigo(int codigo) const;
    // Every descriptor in the order registered; their addresses stay valid while the
    // registry lives.
    const std::deque<DescritorTela>& descritores() const { return m_descritores; }

    Tela* cria(const QString& classe, Contexto& contexto) const;

private:
    std::deque<DescritorTela> m_descritores;
};

} // namespace tervano::ui
