#pragma once

#include <functional>
#include <QObject>
#include <QStringList>
#include <QTimer>

class QWidget;
class QMessageBox;

namespace tervano::test {

// Answers the modal boxes a screen shows while this object lives, as a user would: reads
// each box's text and presses a button. Boxes are found as the active modal widget.
class RespondeModais : public QObject
{
    Q_OBJECT
public:
    // What to do with a modal widget; the default presses the default (or only) button.
    using Acao = std::function<void(QWidget*)>;
    explicit RespondeModais(Acao acao = {});
    ~RespondeModais() override;

    // Texts of the message boxes answered so far, line breaks as shown.
    const QStringList& textos() const { return m_textos; }
    // The kind of each of those boxes as the desk sees it: its title and icon, e.g.
    // "Information/informação" (see `tipoDaCaixa`).
    const QStringList& tipos() const { return m_tipos; }
    // A box's title and icon in one text: "<título>/<nenhum|informação|atenção|erro|pergunta>".
    static QString tipoDaCaixa(const QMessageBox& box);
    // Replaces the answer for the boxes still to come.
    void responde(Acao acao) { m_acao = std::move(acao); }

    // Ready-made answers for message boxes.
    static Acao pressiona(const QString& legenda);

private:
    void verifica();
    Acao m_acao;
    QStringList m_textos;
    QStringList m_tipos;
    QTimer m_timer;
};

} // namespace tervano::test
