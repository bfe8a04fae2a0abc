#include "students/store/alunorelatoriostore.h"

#include "core/recusa.h"
#include "core/texto.h"
#include "db/query.h"

namespace tervano::students {

AlunoRelatorioStore::AlunoRelatorioStore(db::Database& db, TFuncoes& funcoes, const Session& sessao)
    : StoreDaSede(db, funcoes, sessao, P("aluno"), P("O aluno"))
{
}

OpcoesLookup AlunoRelatorioStore::categorias(const QString& idModalidade) const
{
    return opcoesDaConsulta(m_db,
                            P("SELECT id_categoria, nome_categoria FROM categoria WHERE id_modalidade = :m "
                              "ORDER BY nome_categoria, id_categoria"),
                            {{P(":m"), idModalidade}});
}

OpcoesLookup AlunoRelatorioStore::pesos(const QString& idCategoria, const QString& idModalidade, SexoRelatorio sexo) const
{
    QString sql = P("SELECT pes.id_peso, pes.descricao FROM peso pes "
                    "JOIN categoria cat ON cat.id_categoria = pes.id_categoria "
                    "WHERE cat.id_categoria = :c AND cat.id_modalidade = :m AND pes.id_modalidade = :m");
    if (sexo != SexoRelatorio::Todos)
        sql += P(" AND pes.sexo = :sexo");
    sql += P(" ORDER BY pes.sexo, pes.descricao, pes.id_peso");
    db::Query q(m_db, sql);
    q.bind({{P(":c"), idCategoria}, {P(":m"), idModalidade}});
    if (sexo != SexoRelatorio::Todos)
        q.bind(P(":sexo"), sexo == SexoRelatorio::Feminino ? P("F") : P("M"));
    q.exec();
    return opcoesDaConsulta(q);
}

db::Consulta AlunoRelatorioStore::relatorio(const FiltroAlunoRelatorio& f) const
{
    if (f.idModalidade.isEmpty())
        throw Recusa(RecusaTipo::CampoInvalido, P("Preencha a modalidade"));
    db::Consulta c{P("SELECT al.nome_aluno, al.ativo, al.sexo, alm.codigo_aluno, ca.nome_categoria, gr.nome_graduacao, "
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
                     "WHERE al.id_sede = :id_sede AND alm.id_modalidade = :id_modalidade"),
                   P("al.nome_aluno, ca.nome_categoria"),
                   P("alm.id_aluno_modalidade"),
                   {{P("id_sede"), m_sessao.AUXIdSedeAtiva}, {P("id_modalidade"), f.idModalidade}}};
    const std::pair<const char*, const QString*> chaves[] = {
        {"alm.id_categoria", &f.idCategoria}, {"alm.id_posicao", &f.idPosicao}, {"alm.id_turma", &f.idTurma},
        {"al.id_combo", &f.idCombo},          {"alm.id_peso", &f.idPeso},       {"alm.id_graduacao", &f.idGraduacao},
    };
    for (const auto& [coluna, chave] : chaves) {
        if (chave->isEmpty())
            continue;
        // The placeholder is the column's own name, out of the fixed list above.
        const QString nome = QString::fromLatin1(coluna).section(u'.', 1);
        c.sql += P(" AND %1 = :%2").arg(QString::fromLatin1(coluna), nome);
        c.parametros.insert(nome, *chave);
    }
    if (f.sexo != SexoRelatorio::Todos) {
        c.sql += P(" AND al.sexo = :sexo");
        c.parametros.insert(P("sexo"), f.sexo == SexoRelatorio::Feminino ? P("F") : P("M"));
    }
    if (f.status != StatusRelatorio::Todos) {
        c.sql += P(" AND al.ativo = :ativo");
        c.parametros.insert(P("ativo"), f.status == StatusRelatorio::Ativo ? P("SIM") : P("NAO"));
    }
    return c;
}

QString AlunoRelatorioStore::texto(SexoRelatorio sexo)
{
    switch (sexo) {
    case SexoRelatorio::Feminino: return P("FEMININO");
    case SexoRelatorio::Masculino: return P("MASCULINO");
    case SexoRelatorio::Todos: break;
    }
    return P("TODOS");
}

QString AlunoRelatorioStore::texto(StatusRelatorio status)
{
    switch (status) {
    case StatusRelatorio::Ativo: return P("ATIVO");
    case StatusRelatorio::Inativo: return P("INATIVO");
    case StatusRelatorio::Todos: break;
    }
    return P("TODOS");
}

QList<std::pair<QString, QString>> AlunoRelatorioStore::variaveis(const AgrupamentoEscolhido& e)
{
    const auto ou = [](const QString& nome, const char* todos) { return nome.isEmpty() ? P(todos) : nome; };
    return {
        {P("modalidade"), e.modalidade},
        {P("categoria"), ou(e.categoria, "TODAS AS CATEGORIAS")},
        {P("graduacao"), ou(e.graduacao, "TODAS AS GRADUAÇÕES")},
        {P("posicao"), ou(e.posicao, "TODAS AS POSIÇÕES")},
        {P("turma"), ou(e.turma, "TODAS AS TURMAS")},
        {P("combo"), ou(e.combo, "TODOS OS COMBOS")},
        {P("tabela"), ou(e.tabela, "TODOS OS PESOS")},
        {P("sexo"), texto(e.sexo)},
        {P("ativo"), texto(e.status)},
    };
}

} // namespace tervano::students
