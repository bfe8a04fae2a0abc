#pragma once

#include "db/connectionsettings.h"

#include <QDialog>

class QLineEdit;

namespace tervano::ui {

// First-run dialog: the database name and, when the environment does not give them, the
// server it lives on.
class TFrmInstalacao : public QDialog
{
    Q_OBJECT
public:
    struct Respostas
    {
        QString baseDados;
        db::ConnectionSettings servidor;
    };

    explicit TFrmInstalacao(QWidget* parent = nullptr);

    // Shows the dialog and fills `respostas`. A cancelled dialog still yields the pre-filled
    // name, so the program goes on to the connection and says there what is wrong.
    static bool pergunta(Respostas* respostas);
    Respostas respostas() const;

private:
    QLineEdit* m_baseDados;
    QLineEdit* m_host;
    QLineEdit* m_porta;
    QLineEdit* m_socket;
    QLineEdit* m_usuario;
    QLineEdit* m_senha;
};

} // namespace tervano::ui
