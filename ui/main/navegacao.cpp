#include "ui/main/navegacao.h"

#include "core/texto.h"

namespace tervano::ui {

namespace {

enum Menu { CadPrincipais, CadBasicos, Localizacao, Documentos, Financeiro, Movimentacao, Relatorios, Administracao, Usuario };

ItemNavegacao tela(int codigo, const char* classe, const char* titulo, const char* pagina, const char* botao,
                   const char* dica, int menu, const char* item, const char* atalho = "")
{
    ItemNavegacao i;
    i.codigo = codigo;
    i.classe = P(classe);
    i.titulo = P(titulo);
    i.pagina = P(pagina);
    i.botao = P(botao);
    i.dica = P(dica);
    i.menu = menu;
    i.itemMenu = P(item);
    i.atalho = P(atalho);
    return i;
}

ItemNavegacao semCodigo(const char* classe, const char* pagina, const char* botao, const char* dica, int menu,
                        const char* item, bool exigeLogin = true)
{
    ItemNavegacao i = tela(0, classe, "", pagina, botao, dica, menu, item);
    i.exigeLogin = exigeLogin;
    return i;
}

ItemNavegacao comNome(ItemNavegacao i, const char* nomeBotao)
{
    i.nomeBotao = P(nomeBotao);
    return i;
}

QList<ItemNavegacao> monta()
{
    const char* cp = "Cadastros Principais";
    const char* cb = "Cadastros Básicos";
    const char* doc = "Documentos";
    const char* fin = "Financeiro";
    const char* mov = "Movimentação";
    const char* rel = "Relatórios";
    const char* adm = "Administração";
    return {
        // Cadastros Principais
        tela(15, "TFrmAlunoListagem", "Listagem de Alunos", cp, "Aluno", "Cadastro de Alunos", CadPrincipais, "&Aluno", "Ctrl+F2"),
        tela(11, "TFrmTurmaListagem", "Listagem de Turmas", cp, "Turma", "Cadastro de Turmas", CadPrincipais, "&Turma"),
        tela(13, "TFrmComboListagem", "Listagem de Combos", cp, "Combo", "Cadastro de Combos", CadPrincipais, "Com&bo", "Ctrl+F1"),
        tela(14, "TFrmProfessorListagem", "Listagem de Professores", cp, "Professor", "Cadastro de Professores", CadPrincipais, "P&rofessor"),
        tela(36, "TFrmSedeListagem", "Listagem de Sedes", cp, "Sede", "Cadastro de Sedes", CadPrincipais, "&Sede"),
        // Cadastros Básicos
        tela(7, "TFrmModalidadeListagem", "Cadastro de Modalidades", cb, "Modalidade", "Cadastro de Modalidades", CadBasicos, "&Modalidade"),
        tela(38, "TFrmFederacaoListagem", "Listagem de Federações", cb, "Federação", "Cadastro de Federações", CadBasicos, "&Federação"),
        tela(40, "TFrmEntidadeListagem", "Listagem de Entidades", cb, "Entidade", "Cadastro de Entidades", CadBasicos, "E&ntidade"),
        tela(41, "TFrmPosicaoListagem", "Listagem de Posições", cb, "Posição", "Cadastro de Posições", CadBasicos, "&Posição"),
        tela(8, "TFrmCategoriaListagem", "Listagem de Categorias", cb, "Categoria", "Cadastro de Categorias", CadBasicos, "C&ategoria"),
        tela(39, "TFrmPesoListagem", "Listagem de Tabela de Peso", cb, "Tabela de Peso", "Cadastro da Tabela de Peso", CadBasicos, "&Tabela de Peso"),
        tela(9, "TFrmGraduacaoListagem", "Listagem de Graduações", cb, "Graduação", "Cadastro de Graduações", CadBasicos, "&Graduação"),
        tela(42, "TFrmPontuacaoListagem", "Listagem de Pontuações", cb, "Pontuação", "Cadastro de Pontuações", CadBasicos, "P&ontuação"),
        // Localização (menu only)
        tela(4, "TFrmEstadoListagem", "Listagem de Estados", "", "", "", Localizacao, "&Estado"),
        tela(5, "TFrmCidadeListagem", "Listagem de Cidades", "", "", "", Localizacao, "&Cidade"),
        tela(6, "TFrmBairroListagem", "Listagem de Bairros", "", "", "", Localizacao, "&Bairro"),
        // Documentos
        semCodigo("TFrmVisualizaArquivos:Contrato", doc, "Contratos", "Contratos gerados", Documentos, "&Contratos"),
        semCodigo("TFrmVisualizaArquivos:Evento", doc, "Eventos", "Documentos de eventos", Documentos, "&Eventos"),
        semCodigo("TFrmVisualizaArquivos:Carne", doc, "Carnês", "Arquivos de carnês", -1, ""),
        // Financeiro
        tela(16, "TFrmAlteraCombo", "Alteração de Combo", fin, "Altera Combo", "Alteração do combo do aluno", Financeiro, "&Altera Combo", "Ctrl+F6"),
        tela(17, "TFrmGeraCarne", "Geração de Carnê", fin, "Imprime Carnê", "Impressão de carnês", Financeiro, "Imprime &Carnê", "Ctrl+F3"),
        tela(18, "TFrmRecebimento", "Recebimento de Valores", fin, "Recebimento", "Recebimento de parcelas", Financeiro, "R&ecebimento", "Ctrl+F4"),
        tela(19, "TFrmReaberturaParcela", "Reabertura de Parcela Paga", fin, "Reabrir Parcela", "Reabertura de parcela paga", Financeiro, "Reabrir &Parcela"),
        tela(20, "TFrmContasPagarListagem", "Listagem de Contas a Pagar", fin, "Contas a Pagar", "Contas a pagar", Financeiro, "Co&ntas a Pagar", "Ctrl+F7"),
        tela(26, "TFrmReimpressaoRecibo", "Reimpressão de Recibo de Pagamento", fin, "Reimprime Recibo", "Reimpressão de recibo", Financeiro, "Re&imprime Recibo"),
        tela(27, "TFrmReimpressaoCarne", "Reimpressão de Carnê de Pagamento", fin, "Reimprime Carnê", "Reimpressão de carnê", Financeiro, "&Reimprime Carnê"),
        tela(28, "TFrmGeraNovoCarne", "Geração de Novos Carnês", fin, "Gera Novo Carnê", "Geração de novos carnês", Financeiro, "Gera Novo Car&nê"),
        comNome(tela(29, "TFrmVerificaAluno", "Verifica Situação do Aluno", fin, "Verifica Aluno", "Situação do aluno", Financeiro,
                     "&Verifica Aluno"),
                "SbVerificaAluno"),
        tela(44, "TFrmCaixaListagem", "Listagem do Caixa", fin, "Caixa", "Movimento do caixa", Financeiro, "Cai&xa"),
        // Movimentação
        tela(30, "TFrmChamada", "Chamada", mov, "Chamada", "Chamada da turma", Movimentacao, "Chama&da"),
        comNome(tela(31, "TFrmChamadaVerifica", "Verifica Chamada", mov, "Verifica Chamada", "Conferência da chamada", Movimentacao, "&Verifica Chamada"), "SbChamadaVerifica"),
        comNome(tela(33, "TFrmAtestadoListagem", "Listagem de Atestados", mov, "Atestado", "Atestados médicos", Movimentacao, "&Atestado"), "SbAtestado"),
        comNome(tela(34, "TFrmEventoListagem", "Listagem de Eventos", mov, "Evento", "Eventos e participantes", Movimentacao, "&Evento"), "SbCadEvento"),
        comNome(tela(35, "TFrmEscalacaoListagem", "Listagem de Escalação da Equipe", mov, "Equipe", "Escalação da equipe", Movimentacao, "E&scalação / Equipe"), "SbCadEscalacao"),
        // Relatórios
        comNome(tela(21, "TFrmAlunoRelatorio", "Relatório de Alunos - Agrupado", rel, "Aluno Agrupado",
                     "Relatório de alunos agrupado", Relatorios, "&Aluno Agrupado"),
                "SbRelAluno"),
        tela(22, "TFrmContasReceberRelatorio", "Relatório de Contas a Receber", rel, "Contas Receber", "Relatório de contas a receber", Relatorios, "Contas a &Receber"),
        tela(23, "TFrmContasPagarRelatorio", "Relatório de Contas a Pagar", rel, "Contas Pagar", "Relatório de contas a pagar", Relatorios, "Contas a &Pagar"),
        tela(25, "TFrmContasPagarReceberRelatorio", "Relatório de Pagar x Receber", rel, "Pagar/Receber", "Relatório de pagar x receber", Relatorios, "Contas a Pagar &x Receber"),
        tela(32, "TFrmContasRecebidasRelatorio", "Relatório de Contas Recebidas", rel, "Contas Recebidas", "Relatório de contas recebidas", Relatorios, "Contas Rece&bidas"),
        comNome(tela(37, "TFrmChamadaDataRelatorio", "Relatório de Chamada por Data", rel, "Chamada/Data", "Relatório de chamada por data", Relatorios, "Chamada por &data"), "SbChamadaData"),
        comNome(tela(43, "TFrmRankingRelatorio", "Relatório de Ranking", rel, "Ranking", "Relatório de ranking", Relatorios, "&Ranking"), "SbRelRanking"),
        tela(45, "TFrmCaixaRelatorio", "Relatorio de Caixa", rel, "Caixa", "Relatório do caixa", Relatorios, "&Caixa"),
        // The team report has its opening routine but no control of its own.
        tela(24, "TFrmEscalacaoRelatorio", "Relatório de Escalação", "", "", "", -1, ""),
        // Administração
        tela(10, "TFrmAcessoCadastro", "Cadastro de Controle de Acesso", adm, "Acesso", "Controle de acesso", Administracao, "Acesso"),
        semCodigo("TFrmAlteraSkin", adm, "Altera Skin", "Aparência do sistema", Administracao, "Altera Skin"),
        tela(2, "TFrmUsuarioListagem", "Listagem de Usuários", adm, "Usuário", "Cadastro de Usuários", Administracao, "Usuário"),
        tela(12, "TFrmParametroCadastro", "Cadastro de Parâmetros do Sistema", adm, "Parâmetro", "Parâmetros do sistema", Administracao, "Parâmetro"),
        semCodigo("TFrmAlteraSenha", adm, "Altera Senha", "Troca da própria senha", Administracao, "Altera Senha"),
        semCodigo("TFrmSobre", adm, "Sobre", "Sobre o sistema", Administracao, "Sobre"),
        comNome(semCodigo("AtualizaCategoria", adm, "Atualiza Categoria", "Atualiza as categorias dos alunos", -1, ""),
                "SbAtualizaCategoria"),
        // Usuário (menu only; the access row has its own buttons)
        semCodigo("Login", "", "", "", Usuario, "&Login", false),
        semCodigo("Logoff", "", "", "", Usuario, "&Logoff", false),
        semCodigo("Sair", "", "", "", Usuario, "Sai&r", false),
    };
}

} // namespace

QList<QString> paginasNavegacao()
{
    return {P("Cadastros Principais"), P("Cadastros Básicos"), P("Documentos"), P("Financeiro"),
            P("Movimentação"), P("Relatórios"), P("Administração")};
}

QList<QString> menusNavegacao()
{
    return {P("&Cadastros Principais"), P("Cadastros &Básicos"), P("&Localização"), P("&Documentos"),
            P("&Financeiro"), P("&Movimentação"), P("&Relatórios"), P("&Administração"), P("&Usuário")};
}

const QList<ItemNavegacao>& itensNavegacao()
{
    static const QList<ItemNavegacao> itens = monta();
    return itens;
}

} // namespace tervano::ui
