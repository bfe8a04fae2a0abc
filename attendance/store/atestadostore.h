#pragma once

#include "core/regrascampos.h"
#include "core/store/storedasede.h"
#include "db/consulta.h"

#include <optional>
#include <QDate>
#include <QString>

namespace tervano::attendance {

struct DadosAtestado
{
    QString idAluno;
    QString nomeAluno; // read only: the student's name as stored
    QDate inicial;
    QDate final;
};

// The medical certificates of the active location. A certificate covers every day from its
// first to its last, both kept; one ending before it starts covers none and is accepted,
// as are overlapping ones.
class AtestadoStore : public StoreDaSede
{
public:
    AtestadoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // By last day; a search matches the student's name, accents removed.
    db::Consulta listagem(db::ModoListagem modo, const QString& pesquisa) const;

    std::optional<DadosAtestado> carrega(const QString& idAtestado) const;
    // The certificate's field rules, in the order the edit screen checks them; insere and
    // altera refuse a record that breaks one.
    static const RegrasCampos<DadosAtestado>& regras();
    // Returns the key the insert gave.
    QString insere(const DadosAtestado& dados);
    void altera(const QString& idAtestado, const DadosAtestado& dados);
    void exclui(const QString& idAtestado);

private:
    // The student's name; Recusa for a missing field or a student of another location.
    QString confereDados(const DadosAtestado& dados) const;
};

} // namespace tervano::attendance
