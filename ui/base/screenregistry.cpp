/*
 * Holds screen descriptors in registration order and looks them up by class or access code.
 * Lookups are linear scans that return the first match. cria builds a screen through the matching
 * descriptor's factory.
 */
#include "ui/base/screenregistry.h"

namespace tervano::ui {

void ScreenRegistry::registra(DescritorTela descritor)
{
    // A deque keeps earlier elements in place on push_back, which keeps the returned descriptor
    // pointers valid.
    m_descritores.push_back(std::move(descritor));
}

void ScreenRegistry::registra(const QList<DescritorTela>& descritores)
{
    for (const DescritorTela& d : descritores)
        registra(d);
}

QStringList ScreenRegistry::classes() const
{
    QStringList classes;
    for (const DescritorTela& d : m_descritores)
        if (!classes.contains(d.classe))
            classes << d.classe;
    return classes;
}

const DescritorTela* ScreenRegistry::porClasse(const QString& classe) const
{
    for (const DescritorTela& d : m_descritores)
        if (d.classe == classe)
            return &d;
    return nullptr;
}

const DescritorTela* ScreenRegistry::porCodigo(int codigo) const
{
    // Code 0 marks screens opened without an access code, so zero or negative codes never match.
    if (codigo <= 0)
        return nullptr;
    for (const DescritorTela& d : m_descritores)
        if (d.codigo == codigo)
            return &d;
    return nullptr;
}

Tela* ScreenRegistry::cria(const QString& classe, Contexto& contexto) const
{
    const DescritorTela* d = porClasse(classe);
    // Null both for an unknown class and for a descriptor registered without a factory.
    return d && d->fabrica ? d->fabrica(contexto) : nullptr;
}

} // namespace tervano::ui
