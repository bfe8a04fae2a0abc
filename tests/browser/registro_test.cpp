#include "core/session.h"
#include "core/settingsfile.h"
#include "core/tfuncoes.h"
#include "db/database.h"
#include "ui/base/contexto.h"
#include "ui/base/screenregistry.h"
#include "ui/base/tela.h"
#include "ui/main/navegacao.h"
#include "app/telasregistradas.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tervano;

// The main window's "Contratos", "Eventos" and "Carnês" open the browser by this class name
// with the folder kind in the context; closing it empties the kind again.
TEST(RegistroVisualizaArquivos, AbrePeloContextoEEsvaziaOTipoAoFechar)
{
    QTemporaryDir programa;
    QDir(programa.path()).mkpath(QStringLiteral("documentos/eventos"));
    db::Database conexao;
    Session sessao;
    TFuncoes funcoes(conexao);
    SettingsFile ini(programa.filePath(QStringLiteral("Tervano.ini")));
    ui::Contexto contexto{conexao, sessao, funcoes, ini, programa.path() + u'/'};
    contexto.AUXTipoArquivos = QStringLiteral("Evento");

    ui::ScreenRegistry registro;
    app::registraTelas(registro);
    ASSERT_TRUE(registro.contem(ui::kClasseVisualizaArquivos));
    QPointer<ui::Tela> tela = registro.cria(ui::kClasseVisualizaArquivos, contexto);
    ASSERT_TRUE(tela);
    tela->show();
    EXPECT_EQ(tela->findChild<QLineEdit*>(QStringLiteral("EdtDiretorio"))->text(),
              QDir::cleanPath(programa.filePath(QStringLiteral("documentos/eventos"))));
    tela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela.isNull());
    EXPECT_TRUE(contexto.AUXTipoArquivos.isEmpty());
}
