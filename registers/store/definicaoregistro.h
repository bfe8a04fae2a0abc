#pragma once

#include "core/regrascampos.h"
#include "core/texto.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace tervano::registers {

// How a column is shown in grids and reports.
enum class Formato
{
    Texto,
    Decimal2,
    Sexo
};

struct ColunaListagem
{
    QString titulo;
    QString campo; // a column of the list statement
    Formato formato = Formato::Texto;
    int largura = 0;
};

enum class TipoCampo
{
    Texto,
    Memo,
    Lookup,
    Decimal,
    Inteiro,
    Sexo
};

// One data control of an edit screen, in the order Enter walks through them.
struct DefinicaoCampo
{
    QString controle; // objectName, e.g. "DbEdtNomeEstado"
    QString rotulo;
    QString coluna; // the column it writes
    TipoCampo tipo = TipoCampo::Texto;
    int tamanho = 0;        // most characters (digits for Inteiro)
    bool semAcentos = true; // stored through the accent-free rule
    bool desabilitadoEmEdicao = false;
    // Look-ups: the statement yields `chave` and `texto` (and any extra columns); the
    // filtered one narrows it by :filtro, the key chosen in `filtradoPor`.
    QString sqlLookup;
    QString sqlLookupFiltrado;
    QString filtradoPor;
    // A second column taken from the chosen entry's row (a neighbourhood's state).
    QString colunaDerivada;
};

struct PalavrasLog
{
    QString inclusao;
    QString alteracao;
    QString exclusao;
};

struct DefinicaoRelatorio
{
    QString titulo;
    QString modelo; // template file name under reports/, without extension
    QList<ColunaListagem> colunas;
    QString grupo; // column whose value starts a new group; empty = none
};

// Everything that distinguishes one reference register from another: its statements, its
// controls and checks, its messages and log words. The screens and the store do the rest.
struct DefinicaoRegistro
{
    int codigo = 0;
    QString classeListagem;
    QString tituloListagem;
    QString classeCadastro;
    QString tituloCadastro;

    QString tabela;
    QString chave;
    QString sqlBase;              // SELECT ... FROM ... [WHERE joins], without ordering
    QString condicaoPesquisa;     // "WHERE col LIKE :pesquisa" or "AND col LIKE :pesquisa"
    QString ordemPadrao;          // sort expressions, without ORDER BY (the key is added last)
    QString ordemLimpa;           // empty = same as ordemPadrao
    bool pesquisaOrdenada = true; // false: a search lists by key (the order rows were entered)
    QString colunaNome;           // list column holding the name (delete log)
    QList<ColunaListagem> colunas;
    DefinicaoRelatorio relatorio;

    QList<DefinicaoCampo> campos;
    // The field rules in save order, over the record as typed: each column's text (a look-up's
    // key) by column name. The edit screen walks them; RegistroStore applies them before it writes.
    RegrasCampos<QVariantMap> regras{};
    QString campoNome;     // control whose text is the record's name
    QStringList duplicado; // controls compared by the "Novo" duplicate check; empty = none
    QString mensagemDuplicado;
    QString focoEdicao; // control focused in "Editar"; empty = the first enabled one
    PalavrasLog log;
    QStringList colunasInsert;
    QStringList colunasUpdate;

    const DefinicaoCampo* campo(const QString& controle) const
    {
        for (const DefinicaoCampo& c : campos)
            if (c.controle == controle)
                return &c;
        return nullptr;
    }
};

// What a Sexo control offers; the column keeps "F" or "M".
inline const QString kFeminino = u"FEMININO"_s;
inline const QString kMasculino = u"MASCULINO"_s;

// The eleven reference registers.
const QList<DefinicaoRegistro>& definicoesRegistros();
const DefinicaoRegistro* definicaoPorClasse(const QString& classe);

} // namespace tervano::registers
