// The paths a club may import into a modality instead of typing them. Imported only when the
// desk asks; the club then edits its own copy.
#include "graduations/store/regragraduacaostore.h"

namespace tervano::graduations {

QList<ModeloGraduacao> RegraGraduacaoStore::modelos()
{
    // Minimum ages and times as the jiu-jitsu federations publish them: children's belts by age
    // group (no minimum time between them), the adult belts from 16 with two years at blue, a
    // year and a half at purple and a year at brown, and the black belt's degrees every three,
    // five, seven and ten years. Federations set no number of classes; the club fills it in.
    // The children's white belt has a name of its own because a graduation has one next step,
    // and an adult's white leads to blue.
    ModeloGraduacao jiuJitsu{
        u"JIU-JITSU"_s,
        u"Faixas infantis (4 a 15 anos) e adultas, com os graus da faixa preta, idades e "
        "tempos mínimos das federações"_s,
        {
            {"BRANCA INFANTIL", "CINZA E BRANCA", 0, 0, 4},
            {"CINZA E BRANCA", "CINZA", 0, 0, 4},
            {"CINZA", "CINZA E PRETA", 0, 0, 4},
            {"CINZA E PRETA", "AMARELA E BRANCA", 0, 0, 7},
            {"AMARELA E BRANCA", "AMARELA", 0, 0, 7},
            {"AMARELA", "AMARELA E PRETA", 0, 0, 7},
            {"AMARELA E PRETA", "LARANJA E BRANCA", 0, 0, 10},
            {"LARANJA E BRANCA", "LARANJA", 0, 0, 10},
            {"LARANJA", "LARANJA E PRETA", 0, 0, 10},
            {"LARANJA E PRETA", "VERDE E BRANCA", 0, 0, 13},
            {"VERDE E BRANCA", "VERDE", 0, 0, 13},
            {"VERDE", "VERDE E PRETA", 0, 0, 13},
            {"VERDE E PRETA", "AZUL", 0, 0, 16},
            {"BRANCA", "AZUL", 0, 0, 16},
            {"AZUL", "ROXA", 24, 0, 16},
            {"ROXA", "MARROM", 18, 0, 18},
            {"MARROM", "PRETA", 12, 0, 19},
            {"PRETA", "PRETA 1º GRAU", 36, 0, 0},
            {"PRETA 1º GRAU", "PRETA 2º GRAU", 36, 0, 0},
            {"PRETA 2º GRAU", "PRETA 3º GRAU", 36, 0, 0},
            {"PRETA 3º GRAU", "PRETA 4º GRAU", 60, 0, 0},
            {"PRETA 4º GRAU", "PRETA 5º GRAU", 60, 0, 0},
            {"PRETA 5º GRAU", "PRETA 6º GRAU", 60, 0, 0},
            {"PRETA 6º GRAU", "VERMELHA E PRETA 7º GRAU", 84, 0, 0},
            {"VERMELHA E PRETA 7º GRAU", "VERMELHA E BRANCA 8º GRAU", 84, 0, 0},
            {"VERMELHA E BRANCA 8º GRAU", "VERMELHA 9º GRAU", 120, 0, 0},
            {"VERMELHA 9º GRAU", nullptr, 0, 0, 0},
        }};
    ModeloGraduacao colorido{
        u"FAIXAS COLORIDAS"_s,
        u"Caminho genérico de faixas coloridas, com tempos e aulas de partida para a academia "
        "ajustar"_s,
        {
            {"BRANCA", "AMARELA", 3, 24, 0},
            {"AMARELA", "LARANJA", 6, 40, 0},
            {"LARANJA", "VERDE", 6, 40, 0},
            {"VERDE", "AZUL", 9, 60, 0},
            {"AZUL", "ROXA", 12, 80, 0},
            {"ROXA", "MARROM", 12, 80, 0},
            {"MARROM", "PRETA", 18, 120, 0},
            {"PRETA", nullptr, 0, 0, 0},
        }};
    return {jiuJitsu, colorido};
}

} // namespace tervano::graduations
