/*
 * Fills the screen registry that the main window reads. Each subsystem first adds its own screens
 * through its own registra function. The shell then adds the password change screen and four
 * document-browser entries. Each entry is a descriptor made from a class name and a factory that
 * takes the shared Contexto and returns a new Tela. naPagina and noMenu are chained onto a
 * descriptor to place it on a navigation page and in a menu.
 */
#include "app/telasregistradas.h"

#include "attendance/ui/registroatendimento.h"
#include "checkin/ui/registrocheckin.h"
#include "cobranca/ui/registrocobranca.h"
#include "documents/ui/browser/tfrmvisualizaarquivos.h"
#include "events/ui/registroeventos.h"
#include "finance/ui/registrocaixa.h"
#include "finance/ui/registrocarnes.h"
#include "finance/ui/registrocombos.h"
#include "finance/ui/registrocontas.h"
#include "finance/ui/registrorecebimento.h"
#include "graduations/ui/registrograduacoes.h"
#include "registers/ui/professoresturmas.h"
#include "registers/ui/registros.h"
#include "students/ui/registroalunos.h"
#include "ui/base/contexto.h"
#include "ui/base/screenregistry.h"
#include "ui/main/tfrmalterasenha.h"

namespace tervano::app {

namespace {

// The document browser opened on one kind of documents ("Contrato", "Certificado", "Evento", "Carne"): the
// kind is the browser's program-wide value while it is open, and it empties it on close.
ui::DescritorTela visualizaArquivos(const char* tipoArquivos)
{
    // The kind is turned into a QString once, when the descriptor is built, and the lambda
    // captures it by value. Each of the four descriptors therefore keeps its own kind.
    return ui::descritor("TFrmVisualizaArquivos",
                         [tipo = QString::fromLatin1(tipoArquivos)](ui::Contexto& c) -> ui::Tela* {
                             // The kind is written into the context before the browser is
                             // constructed, so the browser is given the context's field already
                             // holding this entry's kind.
                             c.AUXTipoArquivos = tipo;
                             return new documents::TFrmVisualizaArquivos(c.pastaSistema, c.AUXTipoArquivos);
                         });
}

} // namespace

void registraTelas(ui::ScreenRegistry& registro)
{
    using Pagina = ui::PaginaNavegacao;
    using Menu = ui::MenuNavegacao;
    registers::registraRegistros(registro);
    registers::registraProfessoresETurmas(registro);
    finance::registraCombos(registro);
    finance::registraRecebimento(registro);
    finance::registraCarnes(registro);
    finance::registraCaixa(registro);
    finance::registraContas(registro);
    students::registraAlunos(registro);
    attendance::registraAtendimento(registro);
    events::registraEventos(registro);
    graduations::registraGraduacoes(registro);
    checkin::registraCheckin(registro);
    cobranca::registraCobranca(registro);
    // Registered as one list after every subsystem. Carnês is placed on the Documentos page only,
    // while Contratos, Certificados and Eventos also get a Documentos menu entry with their own
    // accelerator letters.
    registro.registra({
        ui::descritor(
            "TFrmAlteraSenha",
            [](ui::Contexto& c) -> ui::Tela* { return new ui::TFrmAlteraSenha(c.conexao, c.sessao); })
            .naPagina(Pagina::Administracao, 5, "Altera Senha", "Troca da própria senha")
            .noMenu(Menu::Administracao, "Altera Senha"),
        visualizaArquivos("Carne").naPagina(Pagina::Documentos, 3, "Carnês", "Arquivos de carnês"),
        visualizaArquivos("Contrato")
            .naPagina(Pagina::Documentos, 1, "Contratos", "Contratos gerados")
            .noMenu(Menu::Documentos, "&Contratos"),
        visualizaArquivos("Certificado")
            .naPagina(Pagina::Documentos, 1, "Certificados", "Certificados de graduação")
            .noMenu(Menu::Documentos, "Ce&rtificados"),
        visualizaArquivos("Evento")
            .naPagina(Pagina::Documentos, 2, "Eventos", "Documentos de eventos")
            .noMenu(Menu::Documentos, "&Eventos"),
    });
}

} // namespace tervano::app
