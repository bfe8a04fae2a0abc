/*
 * Builds the reads behind the grouped student report. It offers two look-ups that depend on the
 * modality and the category, the report query, and the header texts that name the chosen filters.
 * relatorio does not run anything: it returns a db::Consulta made from a fixed base plus one
 * clause per filter that is set. pesos runs its own query. The texto overloads and variaveis are
 * static and read no database.
 */
#include "students/store/alunorelatoriostore.h"

#include "core/recusa.h"
#include "core/texto.h"
#include "db/query.h"

namespace tervano::students {

AlunoRelatorioStore::AlunoRelatorioStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, u"aluno"_s, u"O aluno"_s)
{
}

OpcoesLookup AlunoRelatorioStore::categorias(const QString& idModalidade) const
{
    // The key breaks ties between equal names, which keeps the order stable.
    return opcoesDaConsulta(m_db,
                            u"SELECT id_categoria, nome_categoria FROM categoria WHERE id_modalidade = :m "
                            "ORDER BY nome_categoria, id_categoria"_s,
                            {{u":m"_s, idModalidade}});
}

OpcoesLookup AlunoRelatorioStore::pesos(const QString& idCategoria, const QString& idModalidade,
                                        SexoRelatorio sexo) const
{
    // Through the join, both the category and the weight must belong to the modality. One :m value
    // serves both conditions.
    QString sql = u"SELECT pes.id_peso, pes.descricao FROM peso pes "
                  "JOIN categoria cat ON cat.id_categoria = pes.id_categoria "
                  "WHERE cat.id_categoria = :c AND cat.id_modalidade = :m AND pes.id_modalidade = :m"_s;
    // The same test guards the clause and its bind, so :sexo is bound only when the SQL contains
    // it.
    if (sexo != SexoRelatorio::Todos)
        sql += u" AND pes.sexo = :sexo"_s;
    sql += u" ORDER BY pes.sexo, pes.descricao, pes.id_peso"_s;
    db::Query q(m_db, sql);
    q.bind({{u":c"_s, idCategoria}, {u":m"_s, idModalidade}});
    if (sexo != SexoRelatorio::Todos)
        q.bind(u":sexo"_s, sexo == SexoRelatorio::Feminino ? u"F"_s : u"M"_s);
    q.exec();
    return opcoesDaConsulta(q);
}

db::Consulta AlunoRelatorioStore::relatorio(const FiltroAlunoRelatorio& f) const
{
    if (f.idModalidade.isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, u"Preencha a modalidade"_s);
    // The inner joins on combo and aluno_modalidade yield one row per enrolment. The LEFT joins
    // turn a missing category, class or weight into NULL instead of dropping the row. Parameter
    // names here carry no colon, unlike the direct Query binds.
    db::Consulta c{
        u"SELECT al.nome_aluno, al.ativo, al.sexo, alm.codigo_aluno, ca.nome_categoria, gr.nome_graduacao, "
        "tu.nome_turma, co.nome_combo, po.nome_posicao, pe.descricao, moda.nome_modalidade, "
        "alm.id_aluno_modalidade "
        "FROM aluno al "
        "JOIN combo co ON co.id_combo = al.id_combo "
        "JOIN aluno_modalidade alm ON alm.id_aluno = al.id_aluno "
        "LEFT JOIN categoria ca ON ca.id_categoria = alm.id_categoria "
        "LEFT JOIN graduacao gr ON gr.id_graduacao = alm.id_graduacao "
        "LEFT JOIN turma tu ON tu.id_turma = alm.id_turma "
        "LEFT JOIN peso pe ON pe.id_peso = alm.id_peso "
        "LEFT JOIN posicao po ON po.id_posicao = alm.id_posicao "
        "LEFT JOIN modalidade moda ON moda.id_modalidade = alm.id_modalidade "
        "WHERE al.id_sede = :id_sede AND alm.id_modalidade = :id_modalidade"_s,
        u"al.nome_aluno, ca.nome_categoria"_s,
        u"alm.id_aluno_modalidade"_s,
        {{u"id_sede"_s, m_sessao.AUXIdSedeAtiva}, {u"id_modalidade"_s, f.idModalidade}}};
    const std::pair<const char*, const QString*> chaves[] = {
        {"alm.id_categoria", &f.idCategoria}, {"alm.id_posicao", &f.idPosicao},
        {"alm.id_turma", &f.idTurma},         {"al.id_combo", &f.idCombo},
        {"alm.id_peso", &f.idPeso},           {"alm.id_graduacao", &f.idGraduacao},
    };
    // An empty key adds no clause. For example, "alm.id_categoria" with a key adds " AND
    // alm.id_categoria = :id_categoria" and the parameter id_categoria.
    for (const auto& [coluna, chave] : chaves) {
        if (chave->isEmpty())
            continue;
        // The placeholder is the column's own name, out of the fixed list above.
        const QString nome = QString::fromLatin1(coluna).section(u'.', 1);
        c.sql += u" AND %1 = :%2"_s.arg(QString::fromLatin1(coluna), nome);
        c.parametros.insert(nome, *chave);
    }
    if (f.sexo != SexoRelatorio::Todos) {
        c.sql += u" AND al.sexo = :sexo"_s;
        // Sex is matched against the stored "F"/"M", and status against "SIM"/"NAO".
        c.parametros.insert(u"sexo"_s, f.sexo == SexoRelatorio::Feminino ? u"F"_s : u"M"_s);
    }
    if (f.status != StatusRelatorio::Todos) {
        c.sql += u" AND al.ativo = :ativo"_s;
        c.parametros.insert(u"ativo"_s, f.status == StatusRelatorio::Ativo ? u"SIM"_s : u"NAO"_s);
    }
    return c;
}

QString AlunoRelatorioStore::texto(SexoRelatorio sexo)
{
    switch (sexo) {
    case SexoRelatorio::Feminino:
        return u"FEMININO"_s;
    case SexoRelatorio::Masculino:
        return u"MASCULINO"_s;
    case SexoRelatorio::Todos:
        break;
    }
    return u"TODOS"_s;
}

QString AlunoRelatorioStore::texto(StatusRelatorio status)
{
    switch (status) {
    case StatusRelatorio::Ativo:
        return u"ATIVO"_s;
    case StatusRelatorio::Inativo:
        return u"INATIVO"_s;
    case StatusRelatorio::Todos:
        break;
    }
    return u"TODOS"_s;
}

QList<std::pair<QString, QString>> AlunoRelatorioStore::variaveis(const AgrupamentoEscolhido& e)
{
    // A filter with an empty name shows its all-values text instead. The modality has no fallback
    // and is passed as given.
    const auto ou = [](const QString& nome, const char* todos) { return nome.isEmpty() ? P(todos) : nome; };
    return {
        {u"modalidade"_s, e.modalidade},
        {u"categoria"_s, ou(e.categoria, "TODAS AS CATEGORIAS")},
        {u"graduacao"_s, ou(e.graduacao, "TODAS AS GRADUAÇÕES")},
        {u"posicao"_s, ou(e.posicao, "TODAS AS POSIÇÕES")},
        {u"turma"_s, ou(e.turma, "TODAS AS TURMAS")},
        {u"combo"_s, ou(e.combo, "TODOS OS COMBOS")},
        {u"tabela"_s, ou(e.tabela, "TODOS OS PESOS")},
        {u"sexo"_s, texto(e.sexo)},
        {u"ativo"_s, texto(e.status)},
    };
}

} // namespace tervano::students
