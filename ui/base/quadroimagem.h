#pragma once

#include <functional>
#include <optional>
#include <QByteArray>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace tervano::ui {

// One JPEG picture of an edit screen (a location's logo, a student's photo or documents):
// its preview, the size limit of a chosen file with the screen's message, and what the save
// writes: none keeps the stored picture, bytes replace it, empty bytes clear it.
class QuadroImagem
{
public:
    // Where the picture buttons get their file (a path, empty when cancelled).
    using EscolheArquivo = std::function<QString(QWidget* parent, const QString& pasta)>;
    static QString escolhePorDialogo(QWidget* parent, const QString& pasta);

    QuadroImagem() = default;
    QuadroImagem(QLabel* preview, qint64 limiteBytes, QString mensagemTamanho, bool proporcional = false);

    // Shows a stored picture and forgets any choice; empty or unreadable shows the empty box.
    void inicia(const QByteArray& jpeg);
    // The file the user chose: accepted (true) when within the limit and a JPEG; otherwise the
    // screen's message and nothing changes.
    bool escolhe(QWidget* tela, const QString& caminho);
    // A picture handed over by the scanner.
    void recebe(const QByteArray& jpeg);
    // Cleared by the user: the save writes an empty picture.
    void limpa();

    const std::optional<QByteArray>& escolhida() const { return m_escolhida; }
    QLabel* preview() const { return m_preview; }

private:
    void mostra(const QByteArray& jpeg);

    QLabel* m_preview = nullptr;
    qint64 m_limite = 0;
    QString m_mensagemTamanho;
    bool m_proporcional = false;
    std::optional<QByteArray> m_escolhida;
};

} // namespace tervano::ui
