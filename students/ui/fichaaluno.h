#pragma once

#include <QString>

class QWidget;
class TFuncoes;

namespace tervano {
struct Session;
namespace db {
class Database;
}
namespace reports {
class ReportPreview;
}
} // namespace tervano

namespace tervano::students {

// The student sheet "RELATÓRIO DE ALUNOS" of student `idAluno` (personal data, responsible
// persons, plan, enrolments, points, and the scanned documents on a page of their own) in
// the preview. A failure is told to the user; then the result is null.
reports::ReportPreview* mostraFichaAluno(QWidget* parent, db::Database& conexao, const Session& sessao,
                                         TFuncoes& funcoes, const QString& idAluno);

} // namespace tervano::students
