#pragma once

#include <QMap>
#include <QStringList>
#include <QString>
#include <functional>

namespace tervano::ui {

class Tela;
struct Contexto;

// Which screen class each button and menu item opens. Subsystems add their screens here;
// a control whose screen is not registered stays disabled.
class ScreenRegistry
{
public:
    using Fabrica = std::function<Tela*(Contexto&)>;

    void registra(const QString& classe, Fabrica fabrica);
    bool contem(const QString& classe) const { return m_fabricas.contains(classe); }
    QStringList classes() const { return m_fabricas.keys(); }
    Tela* cria(const QString& classe, Contexto& contexto) const;

private:
    QMap<QString, Fabrica> m_fabricas;
};

} // namespace tervano::ui
