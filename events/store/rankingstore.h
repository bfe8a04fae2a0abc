#pragma once

#include "core/filtrosexostatus.h"
#include "core/opcaolookup.h"
#include "core/session.h"
#include "db/consulta.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace tervano::db {
class Database;
}

namespace tervano::events {

// The sex and status choices shared by the reports over students, by the ranking's names.
using SexoRanking = FiltroSexo;
using StatusRanking = FiltroStatus;

// What the ranking narrows the awards of one modality by; an empty key leaves that filter
// out. Both dates are kept.
struct FiltroRanking
{
    QDate dataInicial;
    QDate dataFinal;
    QString idModalidade;
    QString idPontuacao;
    QString idCategoria;
    QString idPeso;
    QString idGraduacao;
    QString idPosicao;
    SexoRanking sexo = SexoRanking::Todos;
    StatusRanking status = StatusRanking::Todos;
};

// The names the page header prints for the choices; an empty name is a filter left out.
struct EscolhaRanking
{
    QString modalidade;
    QString pontuacao;
    QString categoria;
    QString graduacao;
    QString tabela;
    QString posicao;
    QString dataInicial;
    QString dataFinal;
    SexoRanking sexo = SexoRanking::Todos;
    StatusRanking status = StatusRanking::Todos;
};

// The reads of the ranking report: its look-up lists and the location's students of one
// modality with the total of the points they earned in the period.
class RankingStore
{
public:
    RankingStore(db::Database& db, const Session& sessao);

    // Each entry's row holds under "nome" what the page header prints for it, which for the
    // categories and weight classes is less than the text shown.
    OpcoesLookup modalidades() const;
    OpcoesLookup pontuacoes() const;
    OpcoesLookup categorias() const;
    OpcoesLookup pesos() const;
    OpcoesLookup graduacoes() const;
    OpcoesLookup posicoes() const;

    // One row per student (id_aluno, nome_aluno, total), highest total first. Recusa without
    // a modality or either date.
    db::Consulta ranking(const FiltroRanking& filtro) const;

    // The report's variables: each choice's name or its all-values text ("TODAS AS
    // CATEGORIAS", ...), the texts of the sex and status choices and the dates as typed.
    static QVariantMap variaveis(const EscolhaRanking& escolha);
    static QString texto(SexoRanking sexo);
    static QString texto(StatusRanking status);

private:
    db::Database& m_db;
    const Session& m_sessao;
};

} // namespace tervano::events
