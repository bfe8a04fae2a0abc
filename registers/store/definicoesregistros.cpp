#include "registers/store/definicaoregistro.h"

#include "core/money.h"
#include "core/texto.h"

namespace tervano::registers {

namespace {

PalavrasLog palavras(const char* entidade)
{
    return {P("INCLUSÃO ") + P(entidade), P("ALTERAÇÃO ") + P(entidade), P("EXCLUSÃO ") + P(entidade)};
}

DefinicaoCampo texto(const char* controle, const char* rotulo, const char* coluna, int tamanho)
{
    DefinicaoCampo c;
    c.controle = P(controle);
    c.rotulo = P(rotulo);
    c.coluna = P(coluna);
    c.tamanho = tamanho;
    return c;
}

DefinicaoCampo comTipo(DefinicaoCampo c, TipoCampo tipo)
{
    c.tipo = tipo;
    return c;
}

DefinicaoCampo lookup(const char* controle, const char* rotulo, const char* coluna, const char* sql,
                      bool desabilitadoEmEdicao = true)
{
    DefinicaoCampo c = texto(controle, rotulo, coluna, 0);
    c.tipo = TipoCampo::Lookup;
    c.sqlLookup = P(sql);
    c.desabilitadoEmEdicao = desabilitadoEmEdicao;
    return c;
}

using Regra = RegraCampo<QVariantMap>;

QString digitado(const QVariantMap& d, const QString& coluna)
{
    return d.value(coluna).toString().trimmed();
}

// The field must be filled: typed text, or a look-up's chosen key.
Regra exigido(const DefinicaoCampo& c, const char* mensagem, const char* mensagemEnter = "")
{
    return {.campo = c.controle,
            .valido = [coluna = c.coluna](const QVariantMap& d) { return !digitado(d, coluna).isEmpty(); },
            .mensagem = P(mensagem),
            .mensagemEnter = P(mensagemEnter)};
}

// A typed amount must read as one.
Regra numero(const DefinicaoCampo& c)
{
    return {.campo = c.controle,
            .valido = [coluna = c.coluna](const QVariantMap& d) {
                const QString t = digitado(d, coluna);
                return t.isEmpty() || Money::parse(t).has_value();
            },
            .mensagem = P("Valor inválido em %1").arg(c.rotulo)};
}

// A typed sex must be one of the two the box offers.
Regra sexo(const DefinicaoCampo& c)
{
    return {.campo = c.controle,
            .valido = [coluna = c.coluna](const QVariantMap& d) {
                const QString t = digitado(d, coluna).toUpper();
                return t.isEmpty() || t == kFeminino || t == kMasculino;
            },
            .mensagem = P("Preencha com FEMININO ou MASCULINO"),
            .erro = true};
}

const char* kLookupEstados = "SELECT id_estado AS chave, nome_estado AS texto FROM estado ORDER BY nome_estado";
const char* kLookupModalidades =
    "SELECT id_modalidade AS chave, nome_modalidade AS texto FROM modalidade ORDER BY nome_modalidade";

DefinicaoCampo modalidade()
{
    return lookup("DblCbModalidade", "Modalidade", "id_modalidade", kLookupModalidades);
}

ColunaListagem coluna(const char* titulo, const char* campo, Formato formato = Formato::Texto, int largura = 0)
{
    return {P(titulo), P(campo), formato, largura};
}

DefinicaoRegistro base(int codigo, const char* listagem, const char* tituloListagem, const char* cadastro,
                   const char* tituloCadastro, const char* tabela)
{
    DefinicaoRegistro e;
    e.codigo = codigo;
    e.classeListagem = P(listagem);
    e.tituloListagem = P(tituloListagem);
    e.classeCadastro = P(cadastro);
    e.tituloCadastro = P(tituloCadastro);
    e.tabela = P(tabela);
    e.chave = P("id_") + P(tabela);
    return e;
}

DefinicaoRegistro estados()
{
    DefinicaoRegistro e = base(4, "TFrmEstadoListagem", "Listagem de Estados", "TFrmEstadoCadastro", "Cadastro de Estado", "estado");
    e.sqlBase = P("SELECT id_estado, nome_estado, sigla_estado FROM estado");
    e.condicaoPesquisa = P("WHERE nome_estado LIKE :pesquisa");
    e.ordemPadrao = P("nome_estado");
    e.pesquisaOrdenada = false;
    e.colunaNome = P("nome_estado");
    e.colunas = {coluna("NOME DO ESTADO", "nome_estado", Formato::Texto, 320), coluna("SIGLA", "sigla_estado")};
    e.relatorio = {P("RELATÓRIO DE ESTADOS"), P("estados"), {coluna("ESTADO", "nome_estado"), coluna("SIGLA", "sigla_estado")}, {}};
    DefinicaoCampo nome = texto("DbEdtNomeEstado", "Nome do Estado", "nome_estado", 50);
    nome.desabilitadoEmEdicao = true;
    DefinicaoCampo sigla = texto("DbEdtSiglaEstado", "Sigla", "sigla_estado", 2);
    sigla.semAcentos = false; // the abbreviation is stored as typed
    e.campos = {nome, sigla};
    e.regras = {exigido(nome, "Preencha o nome do estado")};
    e.campoNome = P("DbEdtNomeEstado");
    e.duplicado = {P("DbEdtNomeEstado")};
    e.mensagemDuplicado = P("Este estado já se encontra cadastrado");
    e.focoEdicao = P("DbEdtSiglaEstado");
    e.log = palavras("DO ESTADO ");
    e.colunasInsert = {P("nome_estado"), P("sigla_estado")};
    e.colunasUpdate = {P("sigla_estado")};
    return e;
}

DefinicaoRegistro cidades()
{
    DefinicaoRegistro e = base(5, "TFrmCidadeListagem", "Listagem de Cidades", "TFrmCidadeCadastro", "Cadastro de Cidade", "cidade");
    e.sqlBase = P("SELECT cid.id_cidade, cid.nome_cidade, cid.id_estado, est.nome_estado "
                  "FROM cidade cid LEFT JOIN estado est ON est.id_estado = cid.id_estado");
    e.condicaoPesquisa = P("WHERE cid.nome_cidade LIKE :pesquisa");
    e.ordemPadrao = P("cid.nome_cidade");
    e.pesquisaOrdenada = false;
    e.colunaNome = P("nome_cidade");
    e.colunas = {coluna("NOME DA CIDADE", "nome_cidade", Formato::Texto, 320), coluna("NOME DO ESTADO", "nome_estado")};
    e.relatorio = {P("RELATÓRIO DE CIDADES"), P("cidades"), {coluna("CIDADE", "nome_cidade"), coluna("ESTADO", "nome_estado")}, {}};
    const DefinicaoCampo estado = lookup("DblCbNomeEstado", "Nome do Estado", "id_estado", kLookupEstados);
    const DefinicaoCampo nome = texto("DbEdtNomeCidade", "Nome da Cidade", "nome_cidade", 250);
    e.campos = {estado, nome};
    e.regras = {exigido(nome, "Preencha o nome da cidade"), exigido(estado, "Preencha o nome do estado")};
    e.campoNome = P("DbEdtNomeCidade");
    e.log = palavras("DA CIDADE ");
    e.colunasInsert = {P("nome_cidade"), P("id_estado")};
    e.colunasUpdate = {P("nome_cidade"), P("id_estado")};
    return e;
}

DefinicaoRegistro bairros()
{
    DefinicaoRegistro e = base(6, "TFrmBairroListagem", "Listagem de Bairros", "TFrmBairroCadastro", "Cadastro de Bairro", "bairro");
    e.sqlBase = P("SELECT bai.id_bairro, bai.nome_bairro, cid.nome_cidade, est.nome_estado FROM bairro bai "
                  "LEFT JOIN cidade cid ON cid.id_cidade = bai.id_cidade "
                  "LEFT JOIN estado est ON est.id_estado = bai.id_estado");
    e.condicaoPesquisa = P("WHERE bai.nome_bairro LIKE :pesquisa");
    e.ordemPadrao = P("bai.nome_bairro");
    e.pesquisaOrdenada = false;
    e.colunaNome = P("nome_bairro");
    e.colunas = {coluna("NOME DO BAIRRO", "nome_bairro", Formato::Texto, 260), coluna("NOME DA CIDADE", "nome_cidade", Formato::Texto, 220),
                 coluna("NOME DO ESTADO", "nome_estado")};
    e.relatorio = {P("RELATÓRIO DE BAIRROS"), P("bairros"),
                   {coluna("BAIRRO", "nome_bairro"), coluna("CIDADE", "nome_cidade"), coluna("ESTADO", "nome_estado")}, {}};
    // Cities repeat across states: the state's abbreviation tells them apart.
    DefinicaoCampo cidade = lookup("DblCbNomeCidade", "Nome da Cidade", "id_cidade",
                               "SELECT cid.id_cidade AS chave, CONCAT(cid.nome_cidade, ' - ', est.sigla_estado) AS texto, "
                               "cid.id_estado FROM cidade cid JOIN estado est ON est.id_estado = cid.id_estado "
                               "ORDER BY cid.nome_cidade, est.sigla_estado");
    cidade.colunaDerivada = P("id_estado");
    const DefinicaoCampo nome = texto("DbEdtNomeBairro", "Nome do Bairro", "nome_bairro", 255);
    e.campos = {nome, cidade};
    e.regras = {exigido(cidade, "Preencha o nome da cidade"), exigido(nome, "Preencha o nome do bairro")};
    e.campoNome = P("DbEdtNomeBairro");
    e.log = palavras("DO BAIRRO ");
    e.colunasInsert = {P("nome_bairro"), P("id_cidade"), P("id_estado")};
    e.colunasUpdate = {P("nome_bairro"), P("id_cidade"), P("id_estado")};
    return e;
}

DefinicaoRegistro modalidades()
{
    DefinicaoRegistro e = base(7, "TFrmModalidadeListagem", "Cadastro de Modalidades", "TFrmModalidadeCadastro",
                           "Cadastro de Modalidade", "modalidade");
    e.sqlBase = P("SELECT id_modalidade, nome_modalidade, observacao FROM modalidade");
    e.condicaoPesquisa = P("WHERE nome_modalidade LIKE :pesquisa");
    e.ordemPadrao = P("nome_modalidade");
    e.pesquisaOrdenada = false;
    e.colunaNome = P("nome_modalidade");
    e.colunas = {coluna("NOME DA MODALIDADE", "nome_modalidade")};
    e.relatorio = {P("RELATÓRIO DE MODALIDADES"), P("modalidades"), {coluna("MODALIDADE", "nome_modalidade")}, {}};
    const DefinicaoCampo nome = texto("DbEdtNomeModalidade", "Nome", "nome_modalidade", 80);
    e.campos = {nome, comTipo(texto("DbMmoObservacao", "Observação", "observacao", 255), TipoCampo::Memo)};
    e.regras = {exigido(nome, "Preencha o nome da modalidade")};
    e.campoNome = P("DbEdtNomeModalidade");
    e.duplicado = {P("DbEdtNomeModalidade")};
    e.mensagemDuplicado = P("Esta modalidade já se encontra cadastrada");
    e.log = palavras("DA MODALIDADE ");
    e.colunasInsert = {P("nome_modalidade"), P("observacao")};
    e.colunasUpdate = e.colunasInsert;
    return e;
}

// The registers that hang from a modality share their look-up, search form and ordering rules.
DefinicaoRegistro daModalidade(int codigo, const char* listagem, const char* tituloListagem, const char* cadastro,
                           const char* tituloCadastro, const char* tabela, const char* alias)
{
    DefinicaoRegistro e = base(codigo, listagem, tituloListagem, cadastro, tituloCadastro, tabela);
    const QString a = P(alias);
    e.colunaNome = P("nome_") + P(tabela);
    e.condicaoPesquisa = P("AND ") + a + P(".nome_") + P(tabela) + P(" LIKE :pesquisa");
    return e;
}

DefinicaoRegistro federacoes()
{
    DefinicaoRegistro e = base(38, "TFrmFederacaoListagem", "Listagem de Federações", "TFrmFederacaoCadastro",
                           "Cadastro de Federação", "federacao");
    e.sqlBase = P("SELECT fed.id_federacao, fed.nome_federacao, fed.sigla, moda.nome_modalidade "
                  "FROM federacao fed, modalidade moda WHERE fed.id_modalidade = moda.id_modalidade");
    e.condicaoPesquisa = P("AND fed.nome_federacao LIKE :pesquisa");
    e.ordemPadrao = P("moda.nome_modalidade, fed.nome_federacao");
    e.colunaNome = P("nome_federacao");
    e.colunas = {coluna("FEDERAÇÃO", "nome_federacao", Formato::Texto, 300), coluna("SIGLA", "sigla", Formato::Texto, 90),
                 coluna("MODALIDADE", "nome_modalidade")};
    e.relatorio = {P("RELATÓRIO DE FEDERAÇÕES"), P("federacoes"),
                   {coluna("MODALIDADE", "nome_modalidade"), coluna("FEDERAÇÃO", "nome_federacao"), coluna("SIGLA", "sigla")}, {}};
    const DefinicaoCampo moda = modalidade();
    const DefinicaoCampo nome = texto("DbEdtNomeFederacao", "Nome da Federação", "nome_federacao", 255);
    const DefinicaoCampo sigla = texto("DbEdtSigla", "Sigla", "sigla", 20);
    e.campos = {moda, nome, sigla};
    e.regras = {exigido(moda, "Preencha a modalidade"), exigido(nome, "Preencha o nome da federação"),
                exigido(sigla, "Preencha a sigla da federação")};
    e.campoNome = P("DbEdtNomeFederacao");
    e.duplicado = {P("DbEdtNomeFederacao"), P("DblCbModalidade")};
    e.mensagemDuplicado = P("Esta federacao já se encontra cadastrada");
    e.log = palavras("DA FEDERAÇÃO ");
    e.colunasInsert = {P("id_modalidade"), P("nome_federacao"), P("sigla")};
    e.colunasUpdate = e.colunasInsert;
    return e;
}

DefinicaoRegistro entidades()
{
    DefinicaoRegistro e = base(40, "TFrmEntidadeListagem", "Listagem de Entidades", "TFrmEntidadeCadastro",
                           "Cadastro de Entidade", "entidade");
    e.sqlBase = P("SELECT ent.id_entidade, ent.nome_entidade, ent.id_federacao, fed.nome_federacao "
                  "FROM entidade ent, federacao fed WHERE ent.id_federacao = fed.id_federacao");
    e.condicaoPesquisa = P("AND ent.nome_entidade LIKE :pesquisa");
    e.ordemPadrao = P("fed.nome_federacao, ent.nome_entidade");
    e.colunaNome = P("nome_entidade");
    e.colunas = {coluna("ENTIDADE", "nome_entidade", Formato::Texto, 300), coluna("FEDERAÇÃO", "nome_federacao")};
    e.relatorio = {P("RELATÓRIO DE ENTIDADES"), P("entidades"), {coluna("FEDERAÇÃO", "nome_federacao"), coluna("ENTIDADE", "nome_entidade")}, {}};
    const DefinicaoCampo federacao = lookup(
        "DblCbFederacao", "Federação", "id_federacao",
        "SELECT id_federacao AS chave, nome_federacao AS texto FROM federacao ORDER BY nome_federacao", false);
    const DefinicaoCampo nome = texto("DbEdtNomeEntidade", "Nome da Entidade", "nome_entidade", 80);
    e.campos = {federacao, nome};
    e.regras = {exigido(federacao, "Preencha a federação"), exigido(nome, "Preencha o nome da entidade")};
    e.campoNome = P("DbEdtNomeEntidade");
    e.duplicado = {P("DbEdtNomeEntidade"), P("DblCbFederacao")};
    e.mensagemDuplicado = P("Esta entidade já se encontra cadastrada");
    e.focoEdicao = P("DbEdtNomeEntidade");
    e.log = palavras("DA ENTIDADE ");
    e.colunasInsert = {P("id_federacao"), P("nome_entidade")};
    e.colunasUpdate = e.colunasInsert;
    return e;
}

DefinicaoRegistro posicoes()
{
    DefinicaoRegistro e = daModalidade(41, "TFrmPosicaoListagem", "Listagem de Posições", "TFrmPosicaoCadastro",
                                   "Cadastro de Posição", "posicao", "pos");
    e.sqlBase = P("SELECT pos.id_posicao, pos.nome_posicao, moda.nome_modalidade "
                  "FROM posicao pos, modalidade moda WHERE pos.id_modalidade = moda.id_modalidade");
    e.ordemPadrao = P("moda.nome_modalidade, pos.nome_posicao");
    e.ordemLimpa = P("pos.nome_posicao, moda.nome_modalidade");
    e.colunas = {coluna("POSIÇÃO", "nome_posicao", Formato::Texto, 300), coluna("MODALIDADE", "nome_modalidade")};
    e.relatorio = {P("RELATÓRIO DE POSIÇÕES"), P("posicoes"), {coluna("POSIÇÃO", "nome_posicao"), coluna("MODALIDADE", "nome_modalidade")}, {}};
    const DefinicaoCampo moda = modalidade();
    const DefinicaoCampo nome = texto("DbEdtNomePosicao", "Nome da Posição", "nome_posicao", 80);
    e.campos = {moda, nome};
    e.regras = {exigido(moda, "Preencha a modalidade"),
                exigido(nome, "Preencha o nome da posicao", "Preencha o nome da posição")};
    e.campoNome = P("DbEdtNomePosicao");
    e.duplicado = {P("DbEdtNomePosicao"), P("DblCbModalidade")};
    e.mensagemDuplicado = P("Esta posição já se encontra cadastrada");
    e.log = {P("INCLUSÃO DA POSIÇÃO "), P("ALTERAÇÃO DA POSICAO "), P("EXCLUSÃO DA POSIÇÃO ")};
    e.colunasInsert = {P("id_modalidade"), P("nome_posicao")};
    e.colunasUpdate = e.colunasInsert;
    return e;
}

DefinicaoRegistro graduacoes()
{
    DefinicaoRegistro e = daModalidade(9, "TFrmGraduacaoListagem", "Listagem de Graduações", "TFrmGraduacaoCadastro",
                                   "Cadastro de Graduação", "graduacao", "gra");
    e.sqlBase = P("SELECT gra.id_graduacao, gra.nome_graduacao, moda.nome_modalidade "
                  "FROM graduacao gra, modalidade moda WHERE gra.id_modalidade = moda.id_modalidade");
    e.ordemPadrao = P("gra.nome_graduacao, moda.nome_modalidade");
    e.colunas = {coluna("GRADUAÇÃO", "nome_graduacao", Formato::Texto, 300), coluna("MODALIDADE", "nome_modalidade")};
    e.relatorio = {P("RELATÓRIO DE GRADUAÇÕES"), P("graduacoes"), {coluna("GRADUAÇÃO", "nome_graduacao"), coluna("MODALIDADE", "nome_modalidade")}, {}};
    const DefinicaoCampo moda = modalidade();
    const DefinicaoCampo nome = texto("DbEdtNomeGraduacao", "Nome da Graduação", "nome_graduacao", 80);
    e.campos = {moda, nome};
    e.regras = {exigido(moda, "Preencha a modalidade"), exigido(nome, "Preencha o nome da graduação")};
    e.campoNome = P("DbEdtNomeGraduacao");
    e.duplicado = {P("DbEdtNomeGraduacao"), P("DblCbModalidade")};
    e.mensagemDuplicado = P("Esta graduação já se encontra cadastrada");
    e.log = palavras("DA GRADUAÇÃO ");
    e.colunasInsert = {P("id_modalidade"), P("nome_graduacao")};
    e.colunasUpdate = e.colunasInsert;
    return e;
}

DefinicaoRegistro pontuacoes()
{
    DefinicaoRegistro e = daModalidade(42, "TFrmPontuacaoListagem", "Listagem de Pontuações", "TFrmPontuacaoCadastro",
                                   "Cadastro de Pontuação", "pontuacao", "pon");
    e.sqlBase = P("SELECT pon.id_pontuacao, pon.nome_pontuacao, pon.valor, moda.nome_modalidade "
                  "FROM pontuacao pon, modalidade moda WHERE pon.id_modalidade = moda.id_modalidade");
    e.ordemPadrao = P("moda.nome_modalidade, pon.nome_pontuacao");
    e.ordemLimpa = P("pon.nome_pontuacao, moda.nome_modalidade");
    e.colunas = {coluna("DESCRIÇÃO", "nome_pontuacao", Formato::Texto, 280), coluna("MODALIDADE", "nome_modalidade", Formato::Texto, 200),
                 coluna("VALOR", "valor", Formato::Decimal2)};
    e.relatorio = {P("RELATÓRIO DE PONTUAÇÕES"), P("pontuacoes"),
                   {coluna("DESCRIÇÃO", "nome_pontuacao"), coluna("MODALIDADE", "nome_modalidade"),
                    coluna("VALOR", "valor", Formato::Decimal2)}, {}};
    const DefinicaoCampo moda = modalidade();
    const DefinicaoCampo nome = texto("DbEdtNomePontuacao", "Nome da Pontuação", "nome_pontuacao", 80);
    const DefinicaoCampo valor = comTipo(texto("DbEdtValor", "Valor", "valor", 6), TipoCampo::Decimal);
    e.campos = {moda, nome, valor};
    e.regras = {exigido(moda, "Preencha a modalidade"), exigido(nome, "Preencha o nome da pontuação"),
                exigido(valor, "Preencha o valor da pontuação"), numero(valor)};
    e.campoNome = P("DbEdtNomePontuacao");
    e.duplicado = {P("DbEdtNomePontuacao"), P("DblCbModalidade")};
    e.mensagemDuplicado = P("Esta pontuação já se encontra cadastrada");
    e.log = palavras("DA PONTUAÇÃO ");
    e.colunasInsert = {P("id_modalidade"), P("nome_pontuacao"), P("valor")};
    e.colunasUpdate = e.colunasInsert;
    return e;
}

DefinicaoRegistro categorias()
{
    DefinicaoRegistro e = daModalidade(8, "TFrmCategoriaListagem", "Listagem de Categorias", "TFrmCategoriaCadastro",
                                   "Cadastro de Categoria", "categoria", "cat");
    e.sqlBase = P("SELECT cat.id_categoria, cat.nome_categoria, cat.idade_inicial, cat.idade_final, moda.nome_modalidade "
                  "FROM categoria cat, modalidade moda WHERE cat.id_modalidade = moda.id_modalidade");
    e.ordemPadrao = P("moda.nome_modalidade, cat.nome_categoria");
    e.ordemLimpa = P("cat.nome_categoria, moda.nome_modalidade");
    e.colunas = {coluna("MODALIDADE", "nome_modalidade", Formato::Texto, 200), coluna("CATEGORIA", "nome_categoria", Formato::Texto, 220),
                 coluna("IDADE INICIAL", "idade_inicial", Formato::Texto, 110), coluna("IDADE FINAL", "idade_final")};
    e.relatorio = {P("RELATÓRIO DE CATEGORIAS"), P("categorias"),
                   {coluna("CATEGORIA", "nome_categoria"), coluna("IDADE INICIAL", "idade_inicial"),
                    coluna("IDADE FINAL", "idade_final"), coluna("MODALIDADE", "nome_modalidade")}, {}};
    const DefinicaoCampo moda = modalidade();
    const DefinicaoCampo nome = texto("DbEdtNomeCategoria", "Nome da Categoria", "nome_categoria", 80);
    const DefinicaoCampo inicial = comTipo(texto("DbEdtIdadeInicial", "Idade Inicial", "idade_inicial", 2), TipoCampo::Inteiro);
    const DefinicaoCampo final = comTipo(texto("DbEdtIdadeFinal", "Idade Final", "idade_final", 2), TipoCampo::Inteiro);
    e.campos = {moda, nome, inicial, final};
    e.regras = {exigido(moda, "Preencha a modalidade"), exigido(nome, "Preencha o nome da categoria"),
                exigido(inicial, "Preencha a idade inicial"), exigido(final, "Preencha a idade final")};
    e.campoNome = P("DbEdtNomeCategoria");
    e.duplicado = {P("DbEdtNomeCategoria"), P("DblCbModalidade")};
    e.mensagemDuplicado = P("Esta categoria já se encontra cadastrada");
    e.log = palavras("DA CATEGORIA ");
    e.colunasInsert = {P("id_modalidade"), P("nome_categoria"), P("idade_inicial"), P("idade_final")};
    e.colunasUpdate = e.colunasInsert;
    return e;
}

DefinicaoRegistro pesos()
{
    DefinicaoRegistro e = base(39, "TFrmPesoListagem", "Listagem de Tabela de Peso", "TFrmPesoCadastro",
                           "Cadastro de Tabela de Peso", "peso");
    e.sqlBase = P("SELECT pes.id_peso, pes.descricao, pes.sexo, pes.peso_inicial, pes.peso_final, cat.nome_categoria, "
                  "moda.nome_modalidade FROM categoria cat, peso pes, modalidade moda "
                  "WHERE cat.id_categoria = pes.id_categoria AND moda.id_modalidade = pes.id_modalidade");
    e.condicaoPesquisa = P("AND pes.descricao LIKE :pesquisa");
    e.ordemPadrao = P("moda.nome_modalidade, pes.sexo, cat.nome_categoria, pes.peso_inicial, pes.descricao");
    e.colunaNome = P("descricao");
    e.colunas = {coluna("DESCRIÇÃO", "descricao", Formato::Texto, 200), coluna("MODALIDADE", "nome_modalidade", Formato::Texto, 160),
                 coluna("CATEGORIA", "nome_categoria", Formato::Texto, 160), coluna("SEXO", "sexo", Formato::Sexo, 110),
                 coluna("PESO INICIAL", "peso_inicial", Formato::Decimal2, 110), coluna("PESO FINAL", "peso_final", Formato::Decimal2)};
    e.relatorio = {P("RELATÓRIO DE TABELAS DE PESOS"), P("pesos"),
                   {coluna("DESCRIÇÃO", "descricao"), coluna("MODALIDADE", "nome_modalidade"), coluna("CATEGORIA", "nome_categoria"),
                    coluna("SEXO", "sexo"), coluna("PESO INICIAL", "peso_inicial", Formato::Decimal2),
                    coluna("PESO FINAL", "peso_final", Formato::Decimal2)},
                   P("nome_modalidade")};
    DefinicaoCampo categoria = lookup("DblCbCategoria", "Categoria", "id_categoria",
                                  "SELECT cat.id_categoria AS chave, CONCAT(cat.nome_categoria, ' - ', moda.nome_modalidade) AS texto "
                                  "FROM categoria cat, modalidade moda WHERE cat.id_modalidade = moda.id_modalidade "
                                  "ORDER BY cat.nome_categoria");
    categoria.sqlLookupFiltrado = P("SELECT cat.id_categoria AS chave, CONCAT(cat.nome_categoria, ' - ', moda.nome_modalidade) AS texto "
                                    "FROM categoria cat, modalidade moda WHERE cat.id_modalidade = moda.id_modalidade "
                                    "AND cat.id_modalidade = :filtro ORDER BY cat.nome_categoria");
    categoria.filtradoPor = P("DblCbModalidade");
    const DefinicaoCampo moda = modalidade();
    const DefinicaoCampo sexoDoPeso = comTipo(texto("DbCbSexo", "Sexo", "sexo", 9), TipoCampo::Sexo);
    const DefinicaoCampo descricao = texto("DbEdtDescricao", "Descrição", "descricao", 80);
    const DefinicaoCampo inicial = comTipo(texto("DbEdtPesoInicial", "Peso Inicial", "peso_inicial", 9), TipoCampo::Decimal);
    const DefinicaoCampo final = comTipo(texto("DbEdtPesoFinal", "Peso Final", "peso_final", 9), TipoCampo::Decimal);
    e.campos = {moda, categoria, descricao, sexoDoPeso, inicial, final};
    e.regras = {exigido(moda, "Preencha a modalidade"),
                exigido(categoria, "Preencha a categoria"),
                exigido(sexoDoPeso, "Preencha o sexo"),
                sexo(sexoDoPeso),
                exigido(descricao, "Preencha a descrição"),
                exigido(inicial, "Preencha o peso inicial"),
                numero(inicial),
                exigido(final, "Preencha o peso final"),
                numero(final)};
    e.campoNome = P("DbEdtDescricao");
    e.duplicado = {P("DbEdtDescricao"), P("DbCbSexo"), P("DblCbCategoria"), P("DblCbModalidade")};
    e.mensagemDuplicado = P("Esta descrição já se encontra cadastrada");
    e.focoEdicao = P("DbEdtDescricao");
    e.log = palavras("DA TABELA DE PESO ");
    e.colunasInsert = {P("id_modalidade"), P("id_categoria"), P("descricao"), P("sexo"), P("peso_inicial"), P("peso_final")};
    e.colunasUpdate = e.colunasInsert;
    return e;
}

} // namespace

const QList<DefinicaoRegistro>& definicoesRegistros()
{
    static const QList<DefinicaoRegistro> todos = {estados(), cidades(), bairros(), modalidades(), federacoes(), entidades(),
                                               posicoes(), graduacoes(), pontuacoes(), categorias(), pesos()};
    return todos;
}

const DefinicaoRegistro* definicaoPorClasse(const QString& classe)
{
    for (const DefinicaoRegistro& e : definicoesRegistros())
        if (e.classeListagem == classe || e.classeCadastro == classe)
            return &e;
    return nullptr;
}

} // namespace tervano::registers
