#pragma once

#include "core/opcaolookup.h"
#include "core/regrascampos.h"
#include "core/store/storedasede.h"
#include "db/consulta.h"

#include <array>
#include <optional>
#include <QStringList>
#include <QTime>
#include <QVariantMap>

namespace tervano::registers {

// What the class edit screen writes, as typed (the store applies the storage rules).
struct DadosTurma
{
    QString idModalidade;
    QString idProfessor; // empty: no instructor
    QString nome;
    QString periodo;
    QTime inicio;
    QTime fim;
    QString observacao;
    std::array<bool, 6> dias{}; // Monday to Saturday
};

// The classes of the active location: every read and write is limited to it.
class TurmaStore : public StoreDaSede
{
public:
    TurmaStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // The weekday columns, Monday to Saturday; "S" when the class meets, NULL otherwise.
    static const QStringList& colunasDias();

    // The classes of the location; a class without instructor is listed with an empty one.
    db::Consulta listagem(db::ModoListagem modo, const QString& pesquisa) const;

    OpcoesLookup modalidades() const;
    // The active instructors of the location, plus `atual` (the class's own, even when it was
    // made inactive since) so that editing a class never drops its instructor unasked.
    OpcoesLookup professores(const QString& atual = {}) const;

    std::optional<DadosTurma> carrega(const QString& chave) const;
    // The periods a class may have.
    static const QStringList& periodos();
    // The class's field rules, in the order the edit screen checks them; insere and altera
    // refuse a record that breaks one.
    static const RegrasCampos<DadosTurma>& regras();
    // The (name, modality) pair is unique within the location for new classes.
    bool existe(const QString& nome, const QString& idModalidade) const;

    // Each writes its log line in the same transaction; a key of another location, or an instructor of
    // another location, throws Recusa (ForaDaSede).
    QString insere(const DadosTurma& dados);
    void altera(const QString& chave, const DadosTurma& dados);
    void exclui(const QString& chave, const QString& nome);
};

} // namespace tervano::registers
