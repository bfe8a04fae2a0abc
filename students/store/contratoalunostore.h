#pragma once

#include "core/store/storedasede.h"
#include "documents/store/documentmerge.h"

#include <QDate>
#include <QString>
#include <vector>

namespace tervano::students {

// The contract a list asks for: the student, its name as the list shows it (the file is
// named after it) and the selected enrolment, both keys empty when none is selected.
struct PedidoContrato
{
    QString idAluno;
    QString nomeAluno;
    QString idModalidade;
    QString idTurma;
};

// What the student contract prints. Reads only, every read limited to the active location.
class ContratoAlunoStore : public StoreDaSede
{
public:
    ContratoAlunoStore(db::Database& db, TFuncoes& funcoes, const Session& sessao);

    // Every placeholder with its value, in the order they are replaced: the location's
    // header and contracting-party data, the validity, the student, the responsible person
    // and today. Throws Recusa for a student of another location.
    std::vector<documents::Placeholder> marcadores(const PedidoContrato& pedido, const QDate& hoje) const;

    // The active location's name: its contracts are kept in a folder of that name.
    const QString& nomeSede() const { return m_sessao.AUXNomeSedeAtiva; }
};

// Makes the contract document from the template the settings name.
class GeradorContrato
{
public:
    // Throws Recusa("O Documento de Contrato Padrão não foi encontrado!") when `modelo` is
    // empty or names no file.
    static void confereModelo(const QString& modelo);

    // Merges `modelo` (.docx, .odt, or .doc through LibreOffice) and saves it as
    // documentos/contratos/<location>/<student name><template's extension> under
    // `pastaSistema`, replacing an earlier contract of that student. Returns the path.
    // A missing template or a student of another location is refused (Recusa) and a
    // database failure keeps its kind; any failure of the document itself, a name a file
    // system refuses included, throws ErroComMensagem with the desk's message and the
    // cause as its detail. Nothing is written then.
    static QString gera(const ContratoAlunoStore& store, const QString& modelo, const QString& pastaSistema,
                        const PedidoContrato& pedido, const QDate& hoje);
};

} // namespace tervano::students
