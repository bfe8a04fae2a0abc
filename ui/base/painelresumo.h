#pragma once

#include <functional>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tervano::db {
class Database;
}

namespace tervano::ui {

struct Contexto;

// One tile of the main window's dashboard: one or more caption/figure rows read together.
// A tile is read in one of two ways:
//  - `le`, on the window's thread, once at each login (a quick read, such as the day's totals);
//  - `conta`, in the background: asked on the window's thread for the count to run, which gets
//    a connection of its own on another thread, at login, every few minutes and when a screen
//    asks (`Contexto::atualizaPainel`), so a slow server never holds the window.
// Either gives one text per row, in the rows' order.
struct BlocoPainel
{
    struct Linha
    {
        QString rotulo; // the caption, "A receber hoje:"
        QString nome;   // the figure's objectName, "lblContasReceber"
    };
    QList<Linha> linhas;

    std::function<QStringList(Contexto& contexto)> le;

    using Contagem = std::function<QStringList(db::Database& conexao)>;
    // Whatever the count needs from the session is taken here, on the window's thread.
    std::function<Contagem(Contexto& contexto)> conta;

    // A figure that opens a screen (by class, without the access check) is a link, with this
    // tip; a plain figure is a label.
    QString abre;
    QString dica;
    // The rows stay hidden until their first figure arrives, and again after logoff; else the
    // captions stay and the figures are emptied.
    bool ocultoSemValor = false;
};

// The tiles the main window's dashboard shows, in the order they were registered. Subsystems
// register theirs at start-up; a tile registered later is added to the window and, when
// someone is logged in, read at once.
class PainelResumo : public QObject
{
    Q_OBJECT
public:
    explicit PainelResumo(QObject* parent = nullptr);

    void registra(BlocoPainel bloco);
    const QList<BlocoPainel>& blocos() const { return m_blocos; }

signals:
    void registrado(int indice);

private:
    QList<BlocoPainel> m_blocos;
};

} // namespace tervano::ui
