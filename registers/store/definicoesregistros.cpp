/*
 * Builds the eleven reference-register definitions that the generic listing and edit screens and
 * RegistroStore work from. Small builders fill the shared parts. base names the classes and
 * derives the key. texto, lookup and comTipo make controls; exigido, numero and sexo make field
 * rules; palavras makes the log words. Each register function then sets its statements, grid and
 * report columns, controls, rules, duplicate check and insert/update columns. definicoesRegistros
 * builds them once into a static list, and definicaoPorClasse finds an entry by either of its
 * class names.
 */
#include "registers/store/definicaoregistro.h"

#include "core/money.h"
#include "core/texto.h"

namespace tervano::registers {

namespace {

// Puts the three log verbs before the entity phrase. Callers end the phrase with a space, so "DA
// CIDADE " gives "INCLUSÃO DA CIDADE ", "ALTERAÇÃO DA CIDADE " and "EXCLUSÃO DA CIDADE ".
PalavrasLog palavras(const char* entidade)
{
    return {u"INCLUSÃO "_s + P(entidade), u"ALTERAÇÃO "_s + P(entidade), u"EXCLUSÃO "_s + P(entidade)};
}

// A typed text control with the struct defaults: Texto type, accent-free storage, enabled in
// editing and no look-up statement.
DefinicaoCampo texto(const char* controle, const char* rotulo, const char* coluna, int tamanho)
{
    DefinicaoCampo c;
    c.controle = P(controle);
    c.rotulo = P(rotulo);
    c.coluna = P(coluna);
    c.tamanho = tamanho;
    return c;
}

// Takes the control by value and returns the changed copy, so it can wrap a texto(...) call
// inline.
DefinicaoCampo comTipo(DefinicaoCampo c, TipoCampo tipo)
{
    c.tipo = tipo;
    return c;
}

// The size is 0 because nothing is typed into a look-up. By default the control is locked in
// editing, so an existing row keeps its chosen key. Entidades passes false to keep its federation
// choosable.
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

// Trims the text, so a value of only spaces counts as empty. A column missing from the map also
// reads as empty.
QString digitado(const QVariantMap& d, const QString& coluna)
{
    return d.value(coluna).toString().trimmed();
}

// The field must be filled: typed text, or a look-up's chosen key.
Regra exigido(const DefinicaoCampo& c, const char* mensagem, const char* mensagemEnter = "")
{
    // The lambda captures the column name by value, not the DefinicaoCampo, so the rule does not
    // depend on the local control objects of the register functions. mensagemEnter defaults to
    // empty.
    return {.campo = c.controle,
            .valido = [coluna = c.coluna](const QVariantMap& d) { return !digitado(d, coluna).isEmpty(); },
            .mensagem = P(mensagem),
            .mensagemEnter = P(mensagemEnter)};
}

// A typed amount must read as one.
Regra numero(const DefinicaoCampo& c)
{
    // An empty value passes, which leaves emptiness to the exigido rule listed before it. Any
    // non-empty text must be accepted by Money::parse.
    return {.campo = c.controle,
            .valido =
                [coluna = c.coluna](const QVariantMap& d) {
                    const QString t = digitado(d, coluna);
                    return t.isEmpty() || Money::parse(t).has_value();
                },
            .mensagem = u"Valor inválido em %1"_s.arg(c.rotulo)};
}

// A typed sex must be one of the two the box offers.
Regra sexo(const DefinicaoCampo& c)
{
    return {.campo = c.controle,
            .valido =
                [coluna = c.coluna](const QVariantMap& d) {
                    // The typed text is compared in upper case, so "feminino" passes. Empty also
                    // passes, and exigido handles it.
                    const QString t = digitado(d, coluna).toUpper();
                    return t.isEmpty() || t == kFeminino || t == kMasculino;
                },
            .mensagem = u"Preencha com FEMININO ou MASCULINO"_s,
            .erro = true};
}

// The look-up statements alias their columns as chave and texto, the names DefinicaoCampo expects
// from a look-up.
const char* kLookupEstados =
    "SELECT id_estado AS chave, nome_estado AS texto FROM estado ORDER BY nome_estado";
const char* kLookupModalidades =
    "SELECT id_modalidade AS chave, nome_modalidade AS texto FROM modalidade ORDER BY nome_modalidade";

// Every register that hangs from a modality uses this one control name. The duplicate lists
// compare it, and the weight table's category look-up filters by it.
DefinicaoCampo modalidade()
{
    return lookup("DblCbModalidade", "Modalidade", "id_modalidade", kLookupModalidades);
}

// When no format or width is given, the column uses Texto and width 0.
ColunaListagem coluna(const char* titulo, const char* campo, Formato formato = Formato::Texto,
                      int largura = 0)
{
    return {P(titulo), P(campo), formato, largura};
}

// The key column is "id_" plus the table, so "estado" gives "id_estado". Every register here
// follows that naming.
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
    e.chave = u"id_"_s + P(tabela);
    return e;
}

// The state name is locked in editing. On update only the abbreviation is written, and editing
// starts focused on it.
DefinicaoRegistro estados()
{
    DefinicaoRegistro e = base(4, "TFrmEstadoListagem", "Listagem de Estados", "TFrmEstadoCadastro",
                               "Cadastro de Estado", "estado");
    e.sqlBase = u"SELECT id_estado, nome_estado, sigla_estado FROM estado"_s;
    e.condicaoPesquisa = u"WHERE nome_estado LIKE :pesquisa"_s;
    e.ordemPadrao = u"nome_estado"_s;
    // A search lists states by key rather than by name. The other cadastral registers with this
    // flag do the same.
    e.pesquisaOrdenada = false;
    e.colunaNome = u"nome_estado"_s;
    e.colunas = {coluna("NOME DO ESTADO", "nome_estado", Formato::Texto, 320),
                 coluna("SIGLA", "sigla_estado")};
    e.relatorio = {u"RELATÓRIO DE ESTADOS"_s,
                   u"estados"_s,
                   {coluna("ESTADO", "nome_estado"), coluna("SIGLA", "sigla_estado")},
                   {}};
    DefinicaoCampo nome = texto("DbEdtNomeEstado", "Nome do Estado", "nome_estado", 50);
    nome.desabilitadoEmEdicao = true;
    DefinicaoCampo sigla = texto("DbEdtSiglaEstado", "Sigla", "sigla_estado", 2);
    sigla.semAcentos = false; // the abbreviation is stored as typed
    e.campos = {nome, sigla};
    e.regras = {exigido(nome, "Preencha o nome do estado")};
    e.campoNome = u"DbEdtNomeEstado"_s;
    e.duplicado = {u"DbEdtNomeEstado"_s};
    e.mensagemDuplicado = u"Este estado já se encontra cadastrado"_s;
    e.focoEdicao = u"DbEdtSiglaEstado"_s;
    e.log = palavras("DO ESTADO ");
    e.colunasInsert = {u"nome_estado"_s, u"sigla_estado"_s};
    // Updates leave nome_estado alone, which matches the name control being disabled in editing.
    e.colunasUpdate = {u"sigla_estado"_s};
    return e;
}

// Cities have no duplicate list, so "Novo" runs no duplicate check for them. The LEFT JOIN still
// lists a city whose state row is missing.
DefinicaoRegistro cidades()
{
    DefinicaoRegistro e = base(5, "TFrmCidadeListagem", "Listagem de Cidades", "TFrmCidadeCadastro",
                               "Cadastro de Cidade", "cidade");
    e.sqlBase = u"SELECT cid.id_cidade, cid.nome_cidade, cid.id_estado, est.nome_estado "
                "FROM cidade cid LEFT JOIN estado est ON est.id_estado = cid.id_estado"_s;
    e.condicaoPesquisa = u"WHERE cid.nome_cidade LIKE :pesquisa"_s;
    e.ordemPadrao = u"cid.nome_cidade"_s;
    e.pesquisaOrdenada = false;
    e.colunaNome = u"nome_cidade"_s;
    e.colunas = {coluna("NOME DA CIDADE", "nome_cidade", Formato::Texto, 320),
                 coluna("NOME DO ESTADO", "nome_estado")};
    e.relatorio = {u"RELATÓRIO DE CIDADES"_s,
                   u"cidades"_s,
                   {coluna("CIDADE", "nome_cidade"), coluna("ESTADO", "nome_estado")},
                   {}};
    const DefinicaoCampo estado = lookup("DblCbNomeEstado", "Nome do Estado", "id_estado", kLookupEstados);
    const DefinicaoCampo nome = texto("DbEdtNomeCidade", "Nome da Cidade", "nome_cidade", 250);
    e.campos = {estado, nome};
    // Listed name first and state second, although the controls show the state first.
    e.regras = {exigido(nome, "Preencha o nome da cidade"), exigido(estado, "Preencha o nome do estado")};
    e.campoNome = u"DbEdtNomeCidade"_s;
    e.log = palavras("DA CIDADE ");
    e.colunasInsert = {u"nome_cidade"_s, u"id_estado"_s};
    e.colunasUpdate = {u"nome_cidade"_s, u"id_estado"_s};
    return e;
}

// A neighbourhood stores both its city and its state, but only the city is chosen. The state is
// taken from the chosen city's row.
DefinicaoRegistro bairros()
{
    DefinicaoRegistro e = base(6, "TFrmBairroListagem", "Listagem de Bairros", "TFrmBairroCadastro",
                               "Cadastro de Bairro", "bairro");
    e.sqlBase = u"SELECT bai.id_bairro, bai.nome_bairro, cid.nome_cidade, est.nome_estado FROM bairro bai "
                "LEFT JOIN cidade cid ON cid.id_cidade = bai.id_cidade "
                "LEFT JOIN estado est ON est.id_estado = bai.id_estado"_s;
    e.condicaoPesquisa = u"WHERE bai.nome_bairro LIKE :pesquisa"_s;
    e.ordemPadrao = u"bai.nome_bairro"_s;
    e.pesquisaOrdenada = false;
    e.colunaNome = u"nome_bairro"_s;
    e.colunas = {coluna("NOME DO BAIRRO", "nome_bairro", Formato::Texto, 260),
                 coluna("NOME DA CIDADE", "nome_cidade", Formato::Texto, 220),
                 coluna("NOME DO ESTADO", "nome_estado")};
    e.relatorio = {
        u"RELATÓRIO DE BAIRROS"_s,
        u"bairros"_s,
        {coluna("BAIRRO", "nome_bairro"), coluna("CIDADE", "nome_cidade"), coluna("ESTADO", "nome_estado")},
        {}};
    // Cities repeat across states: the state's abbreviation tells them apart.
    DefinicaoCampo cidade =
        lookup("DblCbNomeCidade", "Nome da Cidade", "id_cidade",
               "SELECT cid.id_cidade AS chave, CONCAT(cid.nome_cidade, ' - ', est.sigla_estado) AS texto, "
               "cid.id_estado FROM cidade cid JOIN estado est ON est.id_estado = cid.id_estado "
               "ORDER BY cid.nome_cidade, est.sigla_estado");
    // The city look-up yields cid.id_estado as an extra column. Choosing a city fills id_estado
    // from it, which is why id_estado is in the insert and update columns without having a control
    // of its own.
    cidade.colunaDerivada = u"id_estado"_s;
    const DefinicaoCampo nome = texto("DbEdtNomeBairro", "Nome do Bairro", "nome_bairro", 255);
    e.campos = {nome, cidade};
    e.regras = {exigido(cidade, "Preencha o nome da cidade"), exigido(nome, "Preencha o nome do bairro")};
    e.campoNome = u"DbEdtNomeBairro"_s;
    e.log = palavras("DO BAIRRO ");
    e.colunasInsert = {u"nome_bairro"_s, u"id_cidade"_s, u"id_estado"_s};
    e.colunasUpdate = {u"nome_bairro"_s, u"id_cidade"_s, u"id_estado"_s};
    return e;
}

// The observation is a Memo control. colunasUpdate reuses colunasInsert, so an update rewrites
// both the name and the observation.
DefinicaoRegistro modalidades()
{
    DefinicaoRegistro e = base(7, "TFrmModalidadeListagem", "Cadastro de Modalidades",
                               "TFrmModalidadeCadastro", "Cadastro de Modalidade", "modalidade");
    e.sqlBase = u"SELECT id_modalidade, nome_modalidade, observacao FROM modalidade"_s;
    e.condicaoPesquisa = u"WHERE nome_modalidade LIKE :pesquisa"_s;
    e.ordemPadrao = u"nome_modalidade"_s;
    e.pesquisaOrdenada = false;
    e.colunaNome = u"nome_modalidade"_s;
    e.colunas = {coluna("NOME DA MODALIDADE", "nome_modalidade")};
    e.relatorio = {
        u"RELATÓRIO DE MODALIDADES"_s, u"modalidades"_s, {coluna("MODALIDADE", "nome_modalidade")}, {}};
    const DefinicaoCampo nome = texto("DbEdtNomeModalidade", "Nome", "nome_modalidade", 80);
    e.campos = {nome, comTipo(texto("DbMmoObservacao", "Observação", "observacao", 255), TipoCampo::Memo)};
    e.regras = {exigido(nome, "Preencha o nome da modalidade")};
    e.campoNome = u"DbEdtNomeModalidade"_s;
    e.duplicado = {u"DbEdtNomeModalidade"_s};
    e.mensagemDuplicado = u"Esta modalidade já se encontra cadastrada"_s;
    e.log = palavras("DA MODALIDADE ");
    e.colunasInsert = {u"nome_modalidade"_s, u"observacao"_s};
    e.colunasUpdate = e.colunasInsert;
    return e;
}

// The registers that hang from a modality share their look-up, search form and ordering rules.
DefinicaoRegistro daModalidade(int codigo, const char* listagem, const char* tituloListagem,
                               const char* cadastro, const char* tituloCadastro, const char* tabela,
                               const char* alias)
{
    // The condition starts with AND because these registers' sqlBase already has a WHERE clause
    // for the join. With table "posicao" and alias "pos" it gives "AND pos.nome_posicao LIKE
    // :pesquisa" and colunaNome "nome_posicao".
    DefinicaoRegistro e = base(codigo, listagem, tituloListagem, cadastro, tituloCadastro, tabela);
    const QString a = P(alias);
    e.colunaNome = u"nome_"_s + P(tabela);
    e.condicaoPesquisa = u"AND "_s + a + u".nome_"_s + P(tabela) + u" LIKE :pesquisa"_s;
    return e;
}

// Built with base instead of daModalidade, but with the same kind of AND search. pesquisaOrdenada
// keeps its default of true, so a search follows ordemPadrao. The join in WHERE lists only
// federations whose modality exists.
DefinicaoRegistro federacoes()
{
    DefinicaoRegistro e = base(38, "TFrmFederacaoListagem", "Listagem de Federações", "TFrmFederacaoCadastro",
                               "Cadastro de Federação", "federacao");
    e.sqlBase = u"SELECT fed.id_federacao, fed.nome_federacao, fed.sigla, moda.nome_modalidade "
                "FROM federacao fed, modalidade moda WHERE fed.id_modalidade = moda.id_modalidade"_s;
    e.condicaoPesquisa = u"AND fed.nome_federacao LIKE :pesquisa"_s;
    e.ordemPadrao = u"moda.nome_modalidade, fed.nome_federacao"_s;
    e.colunaNome = u"nome_federacao"_s;
    e.colunas = {coluna("FEDERAÇÃO", "nome_federacao", Formato::Texto, 300),
                 coluna("SIGLA", "sigla", Formato::Texto, 90), coluna("MODALIDADE", "nome_modalidade")};
    e.relatorio = {u"RELATÓRIO DE FEDERAÇÕES"_s,
                   u"federacoes"_s,
                   {coluna("MODALIDADE", "nome_modalidade"), coluna("FEDERAÇÃO", "nome_federacao"),
                    coluna("SIGLA", "sigla")},
                   {}};
    const DefinicaoCampo moda = modalidade();
    const DefinicaoCampo nome = texto("DbEdtNomeFederacao", "Nome da Federação", "nome_federacao", 255);
    const DefinicaoCampo sigla = texto("DbEdtSigla", "Sigla", "sigla", 20);
    e.campos = {moda, nome, sigla};
    e.regras = {exigido(moda, "Preencha a modalidade"), exigido(nome, "Preencha o nome da federação"),
                exigido(sigla, "Preencha a sigla da federação")};
    e.campoNome = u"DbEdtNomeFederacao"_s;
    // Name and modality are compared together, so the same name can exist under two modalities.
    e.duplicado = {u"DbEdtNomeFederacao"_s, u"DblCbModalidade"_s};
    e.mensagemDuplicado = u"Esta federacao já se encontra cadastrada"_s;
    e.log = palavras("DA FEDERAÇÃO ");
    e.colunasInsert = {u"id_modalidade"_s, u"nome_federacao"_s, u"sigla"_s};
    e.colunasUpdate = e.colunasInsert;
    return e;
}

// Entities hang from a federation rather than a modality. Their federation look-up stays enabled
// in editing because false is passed.
DefinicaoRegistro entidades()
{
    DefinicaoRegistro e = base(40, "TFrmEntidadeListagem", "Listagem de Entidades", "TFrmEntidadeCadastro",
                               "Cadastro de Entidade", "entidade");
    e.sqlBase = u"SELECT ent.id_entidade, ent.nome_entidade, ent.id_federacao, fed.nome_federacao "
                "FROM entidade ent, federacao fed WHERE ent.id_federacao = fed.id_federacao"_s;
    e.condicaoPesquisa = u"AND ent.nome_entidade LIKE :pesquisa"_s;
    e.ordemPadrao = u"fed.nome_federacao, ent.nome_entidade"_s;
    e.colunaNome = u"nome_entidade"_s;
    e.colunas = {coluna("ENTIDADE", "nome_entidade", Formato::Texto, 300),
                 coluna("FEDERAÇÃO", "nome_federacao")};
    e.relatorio = {u"RELATÓRIO DE ENTIDADES"_s,
                   u"entidades"_s,
                   {coluna("FEDERAÇÃO", "nome_federacao"), coluna("ENTIDADE", "nome_entidade")},
                   {}};
    const DefinicaoCampo federacao =
        lookup("DblCbFederacao", "Federação", "id_federacao",
               "SELECT id_federacao AS chave, nome_federacao AS texto FROM federacao ORDER BY nome_federacao",
               false);
    const DefinicaoCampo nome = texto("DbEdtNomeEntidade", "Nome da Entidade", "nome_entidade", 80);
    e.campos = {federacao, nome};
    e.regras = {exigido(federacao, "Preencha a federação"), exigido(nome, "Preencha o nome da entidade")};
    e.campoNome = u"DbEdtNomeEntidade"_s;
    e.duplicado = {u"DbEdtNomeEntidade"_s, u"DblCbFederacao"_s};
    e.mensagemDuplicado = u"Esta entidade já se encontra cadastrada"_s;
    // Editing starts on the name, not on the federation control that comes first.
    e.focoEdicao = u"DbEdtNomeEntidade"_s;
    e.log = palavras("DA ENTIDADE ");
    e.colunasInsert = {u"id_federacao"_s, u"nome_entidade"_s};
    e.colunasUpdate = e.colunasInsert;
    return e;
}

// The searched and logged column is nome_posicao, set by daModalidade.
DefinicaoRegistro posicoes()
{
    DefinicaoRegistro e = daModalidade(41, "TFrmPosicaoListagem", "Listagem de Posições",
                                       "TFrmPosicaoCadastro", "Cadastro de Posição", "posicao", "pos");
    e.sqlBase = u"SELECT pos.id_posicao, pos.nome_posicao, moda.nome_modalidade "
                "FROM posicao pos, modalidade moda WHERE pos.id_modalidade = moda.id_modalidade"_s;
    e.ordemPadrao = u"moda.nome_modalidade, pos.nome_posicao"_s;
    // The reverse of ordemPadrao: the position name comes first, then the modality.
    e.ordemLimpa = u"pos.nome_posicao, moda.nome_modalidade"_s;
    e.colunas = {coluna("POSIÇÃO", "nome_posicao", Formato::Texto, 300),
                 coluna("MODALIDADE", "nome_modalidade")};
    e.relatorio = {u"RELATÓRIO DE POSIÇÕES"_s,
                   u"posicoes"_s,
                   {coluna("POSIÇÃO", "nome_posicao"), coluna("MODALIDADE", "nome_modalidade")},
                   {}};
    const DefinicaoCampo moda = modalidade();
    const DefinicaoCampo nome = texto("DbEdtNomePosicao", "Nome da Posição", "nome_posicao", 80);
    e.campos = {moda, nome};
    // The second text is mensagemEnter, which differs from the save message only in its spelling.
    e.regras = {exigido(moda, "Preencha a modalidade"),
                exigido(nome, "Preencha o nome da posicao", "Preencha o nome da posição")};
    e.campoNome = u"DbEdtNomePosicao"_s;
    e.duplicado = {u"DbEdtNomePosicao"_s, u"DblCbModalidade"_s};
    e.mensagemDuplicado = u"Esta posição já se encontra cadastrada"_s;
    // Written out instead of built by palavras, because the alteration phrase is spelled
    // differently from the other two.
    e.log = {u"INCLUSÃO DA POSIÇÃO "_s, u"ALTERAÇÃO DA POSICAO "_s, u"EXCLUSÃO DA POSIÇÃO "_s};
    e.colunasInsert = {u"id_modalidade"_s, u"nome_posicao"_s};
    e.colunasUpdate = e.colunasInsert;
    return e;
}

// There is no ordemLimpa, so the cleared order is the same as ordemPadrao, which sorts by
// graduation name before modality.
DefinicaoRegistro graduacoes()
{
    DefinicaoRegistro e = daModalidade(9, "TFrmGraduacaoListagem", "Listagem de Graduações",
                                       "TFrmGraduacaoCadastro", "Cadastro de Graduação", "graduacao", "gra");
    e.sqlBase = u"SELECT gra.id_graduacao, gra.nome_graduacao, moda.nome_modalidade "
                "FROM graduacao gra, modalidade moda WHERE gra.id_modalidade = moda.id_modalidade"_s;
    e.ordemPadrao = u"gra.nome_graduacao, moda.nome_modalidade"_s;
    e.colunas = {coluna("GRADUAÇÃO", "nome_graduacao", Formato::Texto, 300),
                 coluna("MODALIDADE", "nome_modalidade")};
    e.relatorio = {u"RELATÓRIO DE GRADUAÇÕES"_s,
                   u"graduacoes"_s,
                   {coluna("GRADUAÇÃO", "nome_graduacao"), coluna("MODALIDADE", "nome_modalidade")},
                   {}};
    const DefinicaoCampo moda = modalidade();
    const DefinicaoCampo nome = texto("DbEdtNomeGraduacao", "Nome da Graduação", "nome_graduacao", 80);
    e.campos = {moda, nome};
    e.regras = {exigido(moda, "Preencha a modalidade"), exigido(nome, "Preencha o nome da graduação")};
    e.campoNome = u"DbEdtNomeGraduacao"_s;
    e.duplicado = {u"DbEdtNomeGraduacao"_s, u"DblCbModalidade"_s};
    e.mensagemDuplicado = u"Esta graduação já se encontra cadastrada"_s;
    e.log = palavras("DA GRADUAÇÃO ");
    e.colunasInsert = {u"id_modalidade"_s, u"nome_graduacao"_s};
    e.colunasUpdate = e.colunasInsert;
    return e;
}

// The value is a six-character Decimal control, and the grid and report show it with
// Formato::Decimal2.
DefinicaoRegistro pontuacoes()
{
    DefinicaoRegistro e = daModalidade(42, "TFrmPontuacaoListagem", "Listagem de Pontuações",
                                       "TFrmPontuacaoCadastro", "Cadastro de Pontuação", "pontuacao", "pon");
    e.sqlBase = u"SELECT pon.id_pontuacao, pon.nome_pontuacao, pon.valor, moda.nome_modalidade "
                "FROM pontuacao pon, modalidade moda WHERE pon.id_modalidade = moda.id_modalidade"_s;
    e.ordemPadrao = u"moda.nome_modalidade, pon.nome_pontuacao"_s;
    e.ordemLimpa = u"pon.nome_pontuacao, moda.nome_modalidade"_s;
    e.colunas = {coluna("DESCRIÇÃO", "nome_pontuacao", Formato::Texto, 280),
                 coluna("MODALIDADE", "nome_modalidade", Formato::Texto, 200),
                 coluna("VALOR", "valor", Formato::Decimal2)};
    e.relatorio = {u"RELATÓRIO DE PONTUAÇÕES"_s,
                   u"pontuacoes"_s,
                   {coluna("DESCRIÇÃO", "nome_pontuacao"), coluna("MODALIDADE", "nome_modalidade"),
                    coluna("VALOR", "valor", Formato::Decimal2)},
                   {}};
    const DefinicaoCampo moda = modalidade();
    const DefinicaoCampo nome = texto("DbEdtNomePontuacao", "Nome da Pontuação", "nome_pontuacao", 80);
    const DefinicaoCampo valor = comTipo(texto("DbEdtValor", "Valor", "valor", 6), TipoCampo::Decimal);
    e.campos = {moda, nome, valor};
    // The value must first be filled and then read as an amount. numero alone would let an empty
    // value through.
    e.regras = {exigido(moda, "Preencha a modalidade"), exigido(nome, "Preencha o nome da pontuação"),
                exigido(valor, "Preencha o valor da pontuação"), numero(valor)};
    e.campoNome = u"DbEdtNomePontuacao"_s;
    e.duplicado = {u"DbEdtNomePontuacao"_s, u"DblCbModalidade"_s};
    e.mensagemDuplicado = u"Esta pontuação já se encontra cadastrada"_s;
    e.log = palavras("DA PONTUAÇÃO ");
    e.colunasInsert = {u"id_modalidade"_s, u"nome_pontuacao"_s, u"valor"_s};
    e.colunasUpdate = e.colunasInsert;
    return e;
}

// The two ages are Inteiro controls of size 2, which allows at most two digits each.
DefinicaoRegistro categorias()
{
    DefinicaoRegistro e = daModalidade(8, "TFrmCategoriaListagem", "Listagem de Categorias",
                                       "TFrmCategoriaCadastro", "Cadastro de Categoria", "categoria", "cat");
    e.sqlBase = u"SELECT cat.id_categoria, cat.nome_categoria, cat.idade_inicial, cat.idade_final, "
                u"moda.nome_modalidade "
                "FROM categoria cat, modalidade moda WHERE cat.id_modalidade = moda.id_modalidade"_s;
    e.ordemPadrao = u"moda.nome_modalidade, cat.nome_categoria"_s;
    e.ordemLimpa = u"cat.nome_categoria, moda.nome_modalidade"_s;
    e.colunas = {coluna("MODALIDADE", "nome_modalidade", Formato::Texto, 200),
                 coluna("CATEGORIA", "nome_categoria", Formato::Texto, 220),
                 coluna("IDADE INICIAL", "idade_inicial", Formato::Texto, 110),
                 coluna("IDADE FINAL", "idade_final")};
    e.relatorio = {u"RELATÓRIO DE CATEGORIAS"_s,
                   u"categorias"_s,
                   {coluna("CATEGORIA", "nome_categoria"), coluna("IDADE INICIAL", "idade_inicial"),
                    coluna("IDADE FINAL", "idade_final"), coluna("MODALIDADE", "nome_modalidade")},
                   {}};
    const DefinicaoCampo moda = modalidade();
    const DefinicaoCampo nome = texto("DbEdtNomeCategoria", "Nome da Categoria", "nome_categoria", 80);
    const DefinicaoCampo inicial =
        comTipo(texto("DbEdtIdadeInicial", "Idade Inicial", "idade_inicial", 2), TipoCampo::Inteiro);
    const DefinicaoCampo final =
        comTipo(texto("DbEdtIdadeFinal", "Idade Final", "idade_final", 2), TipoCampo::Inteiro);
    e.campos = {moda, nome, inicial, final};
    // All four controls are required. The ages have no numero rule because they are Inteiro
    // controls, not Decimal ones.
    e.regras = {exigido(moda, "Preencha a modalidade"), exigido(nome, "Preencha o nome da categoria"),
                exigido(inicial, "Preencha a idade inicial"), exigido(final, "Preencha a idade final")};
    e.campoNome = u"DbEdtNomeCategoria"_s;
    e.duplicado = {u"DbEdtNomeCategoria"_s, u"DblCbModalidade"_s};
    e.mensagemDuplicado = u"Esta categoria já se encontra cadastrada"_s;
    e.log = palavras("DA CATEGORIA ");
    e.colunasInsert = {u"id_modalidade"_s, u"nome_categoria"_s, u"idade_inicial"_s, u"idade_final"_s};
    e.colunasUpdate = e.colunasInsert;
    return e;
}

// Built with base because the searched and logged column is descricao, not nome_peso. The
// statement joins three tables in WHERE, so a weight row whose category or modality is missing
// does not list.
DefinicaoRegistro pesos()
{
    DefinicaoRegistro e = base(39, "TFrmPesoListagem", "Listagem de Tabela de Peso", "TFrmPesoCadastro",
                               "Cadastro de Tabela de Peso", "peso");
    e.sqlBase =
        u"SELECT pes.id_peso, pes.descricao, pes.sexo, pes.peso_inicial, pes.peso_final, cat.nome_categoria, "
        "moda.nome_modalidade FROM categoria cat, peso pes, modalidade moda "
        "WHERE cat.id_categoria = pes.id_categoria AND moda.id_modalidade = pes.id_modalidade"_s;
    e.condicaoPesquisa = u"AND pes.descricao LIKE :pesquisa"_s;
    e.ordemPadrao = u"moda.nome_modalidade, pes.sexo, cat.nome_categoria, pes.peso_inicial, pes.descricao"_s;
    e.colunaNome = u"descricao"_s;
    e.colunas = {coluna("DESCRIÇÃO", "descricao", Formato::Texto, 200),
                 coluna("MODALIDADE", "nome_modalidade", Formato::Texto, 160),
                 coluna("CATEGORIA", "nome_categoria", Formato::Texto, 160),
                 coluna("SEXO", "sexo", Formato::Sexo, 110),
                 coluna("PESO INICIAL", "peso_inicial", Formato::Decimal2, 110),
                 coluna("PESO FINAL", "peso_final", Formato::Decimal2)};
    // The report starts a new group each time nome_modalidade changes. This is the only register
    // with a report group.
    e.relatorio = {u"RELATÓRIO DE TABELAS DE PESOS"_s,
                   u"pesos"_s,
                   {coluna("DESCRIÇÃO", "descricao"), coluna("MODALIDADE", "nome_modalidade"),
                    coluna("CATEGORIA", "nome_categoria"), coluna("SEXO", "sexo"),
                    coluna("PESO INICIAL", "peso_inicial", Formato::Decimal2),
                    coluna("PESO FINAL", "peso_final", Formato::Decimal2)},
                   u"nome_modalidade"_s};
    // The unfiltered statement lists every category with its modality name appended, since names
    // repeat across modalities.
    DefinicaoCampo categoria = lookup(
        "DblCbCategoria", "Categoria", "id_categoria",
        "SELECT cat.id_categoria AS chave, CONCAT(cat.nome_categoria, ' - ', moda.nome_modalidade) AS texto "
        "FROM categoria cat, modalidade moda WHERE cat.id_modalidade = moda.id_modalidade "
        "ORDER BY cat.nome_categoria");
    // The filtered statement has the same columns but is narrowed by :filtro, which is the key
    // chosen in DblCbModalidade.
    categoria.sqlLookupFiltrado =
        u"SELECT cat.id_categoria AS chave, CONCAT(cat.nome_categoria, ' - ', moda.nome_modalidade) AS texto "
        "FROM categoria cat, modalidade moda WHERE cat.id_modalidade = moda.id_modalidade "
        "AND cat.id_modalidade = :filtro ORDER BY cat.nome_categoria"_s;
    categoria.filtradoPor = u"DblCbModalidade"_s;
    const DefinicaoCampo moda = modalidade();
    // Size 9 fits "MASCULINO", the longer of the two words the control offers.
    const DefinicaoCampo sexoDoPeso = comTipo(texto("DbCbSexo", "Sexo", "sexo", 9), TipoCampo::Sexo);
    const DefinicaoCampo descricao = texto("DbEdtDescricao", "Descrição", "descricao", 80);
    const DefinicaoCampo inicial =
        comTipo(texto("DbEdtPesoInicial", "Peso Inicial", "peso_inicial", 9), TipoCampo::Decimal);
    const DefinicaoCampo final =
        comTipo(texto("DbEdtPesoFinal", "Peso Final", "peso_final", 9), TipoCampo::Decimal);
    e.campos = {moda, categoria, descricao, sexoDoPeso, inicial, final};
    // The sex is first required and then checked against the two words. The weights are first
    // required and then parsed as amounts.
    e.regras = {exigido(moda, "Preencha a modalidade"),
                exigido(categoria, "Preencha a categoria"),
                exigido(sexoDoPeso, "Preencha o sexo"),
                sexo(sexoDoPeso),
                exigido(descricao, "Preencha a descrição"),
                exigido(inicial, "Preencha o peso inicial"),
                numero(inicial),
                exigido(final, "Preencha o peso final"),
                numero(final)};
    e.campoNome = u"DbEdtDescricao"_s;
    // A row counts as a duplicate only when its description, sex, category and modality all match.
    e.duplicado = {u"DbEdtDescricao"_s, u"DbCbSexo"_s, u"DblCbCategoria"_s, u"DblCbModalidade"_s};
    e.mensagemDuplicado = u"Esta descrição já se encontra cadastrada"_s;
    // Editing starts on the description rather than on the modality control that comes first.
    e.focoEdicao = u"DbEdtDescricao"_s;
    e.log = palavras("DA TABELA DE PESO ");
    e.colunasInsert = {u"id_modalidade"_s, u"id_categoria"_s, u"descricao"_s,
                       u"sexo"_s,          u"peso_inicial"_s, u"peso_final"_s};
    // An update rewrites all six columns, including the modality and the category.
    e.colunasUpdate = e.colunasInsert;
    return e;
}

} // namespace

const QList<DefinicaoRegistro>& definicoesRegistros()
{
    // Built on the first call and kept until exit, so the definition references captured by the
    // screen factories stay valid. The list order sets the order in which registros.cpp registers
    // the screens.
    static const QList<DefinicaoRegistro> todos = {estados(),    cidades(),    bairros(),  modalidades(),
                                                   federacoes(), entidades(),  posicoes(), graduacoes(),
                                                   pontuacoes(), categorias(), pesos()};
    return todos;
}

const DefinicaoRegistro* definicaoPorClasse(const QString& classe)
{
    // Linear search over the list that matches either the listing class or the edit class. Returns
    // nullptr when neither matches.
    for (const DefinicaoRegistro& e : definicoesRegistros())
        if (e.classeListagem == classe || e.classeCadastro == classe)
            return &e;
    return nullptr;
}

} // namespace tervano::registers
