#pragma once

#include "core/money.h"
#include "core/opcaolookup.h"
#include "core/texto.h"
#include "db/consulta.h"

#include <optional>
#include <QList>
#include <QString>

class TFuncoes;

namespace tervano {
struct Session;
}
namespace tervano::db {
class Database;
}

namespace tervano::graduations {

// One graduation of a modality and its step to the next one. A graduation outside the
// modality's path has `ordem` 0 and no rule.
struct PassoGraduacao
{
    QString idGraduacao;
    QString nomeGraduacao;
    int ordem = 0;
    QString idProxima; // empty: the last of the path, nobody is promoted from it
    QString nomeProxima;
    int mesesMinimos = 0;
    int aulasMinimas = 0;
    std::optional<int> idadeMinima;
    std::optional<Money> taxa;

    bool noCaminho() const { return ordem > 0; }
};

// A shipped path a club may import into one of its modalities (never imported unasked).
struct PassoModelo
{
    const char* graduacao;
    const char* proxima; // nullptr for the last
    int mesesMinimos;
    int aulasMinimas;
    int idadeMinima; // 0: none
};
struct ModeloGraduacao
{
    QString nome;
    QString descricao;
    QList<PassoModelo> passos;
};

// The path of each modality: the order of its graduations and what each step to the next
// asks. Graduations are shared by every location, and so are their steps.
class RegraGraduacaoStore
{
public:
    RegraGraduacaoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // Every graduation of the modality: those on the path by their order, then the others by
    // name.
    QList<PassoGraduacao> passos(const QString& idModalidade) const;

    // The modality's path as a statement for a grid, in its order: columns id_graduacao, ordem,
    // nome_graduacao, id_graduacao_proxima, nome_proxima, meses_minimos, aulas_minimas,
    // idade_minima, valor_taxa.
    db::Consulta consulta(const QString& idModalidade) const;
    // The modalities, by name, for the screen's master list: columns id_modalidade,
    // nome_modalidade.
    db::Consulta modalidades() const;
    // The modality's graduations not on its path yet (what a new step may start from), and
    // all of them (what a step may lead to), by name.
    OpcoesLookup foraDoCaminho(const QString& idModalidade) const;
    OpcoesLookup graduacoes(const QString& idModalidade) const;

    // Puts the graduation on its modality's path (at the end when it was not on it) or changes
    // its step, with a log line. Refuses (Recusa) a graduation or next graduation of another
    // modality, the graduation as its own next, a next that leads back to it, and numbers out
    // of range (months 0..600, classes 0..10000, age 1..120, fee above zero).
    void grava(const PassoGraduacao& passo);
    // Takes the graduation off the path (its rule is removed; steps that led to it lose their
    // next graduation).
    void retira(const QString& idGraduacao);
    // Swaps the graduation with its neighbour on the path: `acima` towards the first.
    void move(const QString& idGraduacao, bool acima);

    static QList<ModeloGraduacao> modelos();
    // Imports the named preset into the modality in one transaction: graduations missing by
    // name are created, and the preset's steps replace the rules of those graduations. Returns
    // how many steps were written. Refuses an unknown preset or modality.
    int importaModelo(const QString& idModalidade, const QString& nomeModelo);

private:
    db::Database& m_db;
    TFuncoes& m_funcoes;
    const Session& m_sessao;
};

} // namespace tervano::graduations
