#pragma once

#include "core/texto.h"
#include <functional>
#include <optional>
#include <QDate>
#include <QString>

namespace tervano::db {
class Database;
}

namespace tervano::students {

// The yearly run of age categories and weight classes over every enrolment of every
// student of every location, and the "CATEGORIAS" parameter row that remembers its year.
class AtualizacaoCategoriasStore
{
public:
    explicit AtualizacaoCategoriasStore(db::Database& db);

    // What the main window keeps in AUXFuncaoCategorias: whether the run creates the
    // parameter row or changes it.
    static inline const QString kInserir = u"INSERIR"_s;
    static inline const QString kAtualizar = u"ATUALIZAR"_s;

    // The year of the last completed run as the parameter row holds it; none without a row.
    std::optional<QString> anoDaUltimaAtualizacao() const;
    // INSERIR without a parameter row, ATUALIZAR with one.
    static QString funcao(const std::optional<QString>& ultimoAno);
    // The check after login asks when no run completed in the current year.
    static bool perguntaAoEntrar(const std::optional<QString>& ultimoAno, const QDate& hoje);

    // Every enrolment recomputed for the year of `hoje`, in slices of `alunosPorPasso`
    // students by key, all in one transaction; then the parameter row written by `funcao`
    // with the year and "Inserido em "/"Alterado em " and the date. Without any student
    // nothing is written. `progresso` hears (0, total) before the first slice and (done,
    // total) after each one. Any failure undoes the whole run. Returns the number of students.
    using Progresso = std::function<void(int feitos, int total)>;
    int executa(const QString& funcao, const QDate& hoje, const Progresso& progresso = {});

    static constexpr int kAlunosPorPasso = 2000;
    int alunosPorPasso = kAlunosPorPasso;

private:
    void gravaParametro(const QString& funcao, const QDate& hoje);

    db::Database& m_db;
};

} // namespace tervano::students
