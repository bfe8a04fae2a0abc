#pragma once

#include "core/opcaolookup.h"
#include "core/regrascampos.h"
#include "core/store/storedasede.h"
#include "db/consulta.h"

#include <optional>
#include <QDate>
#include <QString>

namespace tervano::events {

struct DadosEscalacao
{
    QString descricao;
    QDate data;
    QString idCategoria;
};

// The teams (line-ups) of the active location and their members, each entered in a
// category of its own. Every read and write is limited to the location.
class EscalacaoStore : public StoreDaSede
{
public:
    EscalacaoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // By date (a search: the titles containing the text, accents removed).
    db::Consulta listagem(db::ModoListagem modo, const QString& pesquisa) const;
    std::optional<DadosEscalacao> carrega(const QString& idEscalacao) const;
    // The team's field rules, in the order the edit screen checks them; insere and altera
    // refuse a record that breaks one.
    static const RegrasCampos<DadosEscalacao>& regras();
    // Returns the key the insert gave.
    QString insere(const DadosEscalacao& dados);
    void altera(const QString& idEscalacao, const DadosEscalacao& dados);
    // The team with its members, at once.
    void exclui(const QString& idEscalacao);

    // Every category with its modality ("JUVENIL - JUDO"), by name.
    OpcoesLookup categoriasComModalidade() const;
    OpcoesLookup categorias() const;
    // At most `limite` of the location's active students whose name contains `digitado`,
    // each once; with a category, those enrolled in it.
    OpcoesLookup alunos(const QString& idCategoria, const QString& digitado, int limite) const;

    // Members by name: id_escalacao_aluno, id_aluno, nome_aluno, id_categoria, nome_categoria.
    db::Consulta membros(const QString& idEscalacao) const;
    // Recusa "O aluno já se encontra inserido" for a student the team already has.
    void incluiMembro(const QString& idEscalacao, const QString& idAluno, const QString& idCategoria);
    void excluiMembro(const QString& idEscalacao, const QString& idAluno);

    // The team sheet: one row per member with the team's fields.
    db::Consulta relatorio(const QString& idEscalacao) const;

private:
    QString nomeAluno(const QString& idAluno) const;
};

} // namespace tervano::events
