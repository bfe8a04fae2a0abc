// One front desk as its own program process, for the tests of several desks on one server:
// it starts the way the program does (settings file of TERVANO_HOME, the data module, the
// main window, the location's session) and then takes one command per line on its input:
//   caixa          opens the cash book anew and prints "caixa <rows> <today's entries>"
//                  and then each row's description, a line "fim" closing the list
//   paga CODIGO    settles the open installment with that bar code, as the receiving
//                  screen does, and prints "pago <total>" or "recusado <message>"
//   sair           ends the process
#include "app/programa.h"
#include "core/money.h"
#include "core/recusa.h"
#include "core/store/loginstore.h"
#include "finance/store/recebimentostore.h"
#include "ui/base/screenregistry.h"
#include "ui/base/tela.h"
#include "ui/main/tdatamodulo.h"
#include "ui/main/tfrmprincipal.h"

#include <iostream>
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QTableView>
#include <QTextStream>
#include <string>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;

namespace {

QTextStream saida(stdout);

void caixa(ui::TFrmPrincipal& principal)
{
    // A desk that wants the latest figures opens the list again.
    if (ui::Tela* aberta = principal.telaAberta(u"TFrmCaixaListagem"_s)) {
        aberta->close();
        QApplication::processEvents();
    }
    if (!principal.abreTelaPorCodigo(44)) {
        saida << "erro caixa nao abriu" << Qt::endl;
        return;
    }
    QApplication::processEvents();
    ui::Tela* lista = principal.telaAberta(u"TFrmCaixaListagem"_s);
    auto* grade = lista ? lista->findChild<QTableView*>(u"DbgDados"_s) : nullptr;
    auto* entradas = lista ? lista->findChild<QLabel*>(u"LblEntradas"_s) : nullptr;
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

void paga(ui::TDataModulo& dados, const QString& codigo)
{
    finance::RecebimentoStore store(dados.Conexao, *dados.Funcoes, dados.sessao);
    try {
        const auto parcela = store.procuraAberta(codigo);
        if (!parcela) {
            saida << "recusado " << finance::RecebimentoStore::kSemParcelaAberta << Qt::endl;
            return;
        }
        const finance::Atraso atraso =
            store.recebe(parcela->id, QDate::currentDate(), Money(), Money(), Money());
        saida << "pago " << atraso.total.toReais() << Qt::endl;
    } catch (const Recusa& r) {
        saida << "recusado " << r.mensagem() << Qt::endl;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication aplicacao(argc, argv);
    auto inicio = std::make_unique<ui::TDataModulo>();
    if (inicio->DataModuleCreate() != ui::TDataModulo::Resultado::Continuar) {
        saida << "erro inicio" << Qt::endl;
        return 1;
    }
    // No question after login: nobody answers boxes on this desk.
    const std::unique_ptr<app::Programa> programa =
        app::montaPrograma(std::move(inicio), {.verificaCategoriasAoEntrar = false});
    ui::TDataModulo& dados = *programa->dados;
    ui::TFrmPrincipal& principal = *programa->principal;
    principal.show();
    dados.sessao.AUXIdUsuarioLogado = u"1"_s;
    dados.sessao.AUXIdSedeAtiva = u"1"_s;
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
