#pragma once

#include <memory>
#include <QString>
#include <QStringList>
#include <vector>

namespace tervano::reports {

class Report;

// Every report the program prints, by name. A print site names its report here instead of
// spelling a template file; the catalogue keeps which template prints it and what the site
// must hand it.
enum class Relatorio
{
    AlunoAgrupado,
    AlunosAusentes,
    Atestados,
    Bairros,
    CaixaDia,
    CaixaPeriodo,
    Carne,
    Carteirinha,
    Carteirinhas,
    Categorias,
    Chamada,
    ChamadaBranco,
    ChamadaPresentes,
    ChamadaVerifica,
    Cidades,
    Combos,
    ContasPagar,
    ContasPagarPeriodo,
    ContasReceber,
    ContasRecebidas,
    Elegibilidade,
    Entidades,
    Escalacao,
    EscalacaoRelatorio,
    Estados,
    Evento,
    Federacoes,
    FichaAluno,
    Graduacoes,
    Inadimplencia,
    Modalidades,
    PagarReceber,
    Pesos,
    Pontuacoes,
    Posicoes,
    Promocoes,
    Professores,
    Ranking,
    Recibo58,
    Recibo80,
    Sedes,
    Turmas,
    Usuarios,
};

struct EntradaCatalogo
{
    Relatorio relatorio;
    // The template file in the reports folder, without ".json".
    QString modelo;
    // Where the rows come from: the store statement or the screen's own rows it prints.
    QString linhas;
    // The report variables its template prints, which the print site gives.
    QStringList variaveis;
    // Datasets besides the rows ("frxDBDataset1"), by the names the template reads.
    QStringList outrosDados;
};

class CatalogoRelatorios
{
public:
    static const std::vector<EntradaCatalogo>& entradas();
    static const EntradaCatalogo& entrada(Relatorio relatorio);
    // The entry whose template is `modelo` (a register's definition names its template);
    // one that no entry prints throws ReportError.
    static const EntradaCatalogo& doModelo(const QString& modelo);
    // The report's template, read afresh for one run.
    static std::unique_ptr<Report> carrega(Relatorio relatorio);
};

} // namespace tervano::reports
