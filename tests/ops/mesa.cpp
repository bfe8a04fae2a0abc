// One front desk as its own program process, for the tests of several desks on one server:
// it starts the way the program does (settings file of TERVANO_HOME, the data module, the
// main window, the location's session) and then takes one command per line on its input:
//   caixa          opens the cash book anew and prints "caixa <rows> <today's entries>"
//                  and then each row's description, a line "fim" closing the list
//   paga CODIGO    settles the open installment with that bar code, as the receiving
//                  screen does, and prints "pago <total>" or "recusado <message>"
//   sair           ends the process
#include "app/tdatamodulo.h"
#include "app/telasregistradas.h"
#include "core/store/loginstore.h"
#include "core/money.h"
#include "core/recusa.h"
#include "finance/store/recebimentostore.h"
#include "ui/base/screenregistry.h"
#include "ui/base/tela.h"
#include "ui/main/tfrmprincipal.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QTableView>
#include <QTextStream>
#include <iostream>
#include <string>

using namespace tervano;

namespace {

QTextStream saida(stdout);

void caixa(ui::TFrmPrincipal& principal)
{
    // A desk that wants the latest figures opens the list again.
    if (ui::Tela* aberta = principal.telaAberta(QStringLiteral("TFrmCaixaListagem"))) {
        aberta->close();
        QApplication::processEvents();
    }
    if (!principal.abreTelaPorCodigo(44)) {
        saida << "erro caixa nao abriu" << Qt::endl;
        return;
    }
    QApplication::processEvents();
    ui::Tela* lista = principal.telaAberta(QStringLiteral("TFrmCaixaListagem"));
    auto* grade = lista ? lista->findChild<QTableView*>(QStringLiteral("DbgDados")) : nullptr;
    auto* entradas = lista ? lista->findChild<QLabel*>(QStringLiteral("LblEntradas")) : nullptr;
    if (!grade || !entradas) {
        saida << "erro caixa sem grade" << Qt::endl;
        return;
    }
    QAbstractItemModel* modelo = grade->model();
    while (modelo->canFetchMore({}))
        modelo->fetchMore({});
    saida << "caixa " << modelo->rowCount() << ' ' << entradas->text() << Qt::endl;
    for (int r = 0; r < modelo->rowCount(); ++r)
        saida << modelo->index(r, 1).data().toString() << Qt::endl;
    saida << "fim" << Qt::endl;
}

void paga(app::TDataModulo& dados, const QString& codigo)
{
    finance::RecebimentoStore store(dados.Conexao, *dados.Funcoes, dados.sessao);
    try {
        const auto parcela = store.procuraAberta(codigo);
        if (!parcela) {
            saida << "recusado " << finance::RecebimentoStore::kSemParcelaAberta << Qt::endl;
            return;
        }
        const finance::Atraso atraso = store.recebe(parcela->id, QDate::currentDate(), Money(), Money(), Money());
        saida << "pago " << atraso.total.toReais() << Qt::endl;
    } catch (const Recusa& r) {
        saida << "recusado " << r.mensagem() << Qt::endl;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication aplicacao(argc, argv);
    app::TDataModulo dados;
    if (dados.DataModuleCreate() != app::TDataModulo::Resultado::Continuar) {
        saida << "erro inicio" << Qt::endl;
        return 1;
    }
    ui::ScreenRegistry registro;
    app::registraTelas(registro);
    ui::TFrmPrincipal principal(dados, registro);
    principal.show();
    dados.sessao.AUXIdUsuarioLogado = QStringLiteral("1");
    dados.sessao.AUXIdSedeAtiva = QStringLiteral("1");
    LoginStore(dados.Conexao).carregaDadosSede(dados.sessao);
    principal.entrou();
    saida << "pronta" << Qt::endl;

    std::string linha;
    while (std::getline(std::cin, linha)) {
        const QString comando = QString::fromStdString(linha).trimmed();
        if (comando == u"caixa")
            caixa(principal);
        else if (comando.startsWith(u"paga "))
            paga(dados, comando.mid(5).trimmed());
        else if (comando == u"sair")
            break;
        QApplication::processEvents();
    }
    return 0;
}
