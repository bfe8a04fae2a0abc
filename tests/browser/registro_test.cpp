/*
 * Checks that each of the main-window buttons "Contratos", "Eventos" and "Carnês" maps, through
 * the registry filled by app::registraTelas, to a TFrmVisualizaArquivos descriptor whose factory
 * opens that button's folder. A throwaway program folder and a Contexto built around it stand in
 * for the program. Each screen is closed and its deferred deletion flushed, so the screen is gone
 * and the context's AUXTipoArquivos is empty before the next case.
 */
#include "app/telasregistradas.h"
#include "core/session.h"
#include "core/settingsfile.h"
#include "core/tfuncoes.h"
#include "db/database.h"
#include "ui/base/contexto.h"
#include "ui/base/screenregistry.h"
#include "ui/base/tela.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;

// The main window's "Contratos", "Eventos" and "Carnês" each open the browser on their own
// folder; closing it empties the kind again.
TEST(RegistroVisualizaArquivos, CadaBotaoAbreSuaPastaEEsvaziaOTipoAoFechar)
{
    QTemporaryDir programa;
    QDir(programa.path()).mkpath(u"documentos/contratos"_s);
    QDir(programa.path()).mkpath(u"documentos/eventos"_s);
    db::Database conexao;
    Session sessao;
    TFuncoes funcoes(conexao);
    SettingsFile ini(programa.filePath(u"Tervano.ini"_s));
    // The program path ends in a slash, so folders are formed by appending relative names to it.
    ui::Contexto contexto{conexao, sessao, funcoes, ini, programa.path() + u'/'};

    ui::ScreenRegistry registro;
    app::registraTelas(registro);
    // "Carnês" expects plain documentos, and no subfolder is created for it.
    const struct
    {
        const char* botao;
        const char* pasta;
    } casos[] = {
        {"Contratos", "documentos/contratos"}, {"Eventos", "documentos/eventos"}, {"Carnês", "documentos"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.botao);
        const ui::DescritorTela* descritor = nullptr;
        // The last descriptor whose button text matches wins; when none matches, the ASSERT below
        // ends the test.
        for (const ui::DescritorTela& d : registro.descritores())
            if (d.botao && d.botao->texto == QString::fromUtf8(caso.botao))
                descritor = &d;
        ASSERT_NE(descritor, nullptr);
        EXPECT_EQ(descritor->classe, u"TFrmVisualizaArquivos"_s);
        QPointer<ui::Tela> tela = descritor->fabrica(contexto);
        ASSERT_TRUE(tela);
        tela->show();
        // cleanPath drops doubled or trailing separators so the expected path matches the edit's
        // text.
        EXPECT_EQ(tela->findChild<QLineEdit*>(u"EdtDiretorio"_s)->text(),
                  QDir::cleanPath(programa.filePath(QString::fromUtf8(caso.pasta))));
        tela->close();
        // close() schedules deletion; sending the posted DeferredDelete events runs it now, so the
        // QPointer can be checked for null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(tela.isNull());
        EXPECT_TRUE(contexto.AUXTipoArquivos.isEmpty());
    }
}
