#!/usr/bin/env bash
# Regenerates the pictures of the user guide (docs/guia/img/) from the widget tests. Those
# tests already drive each screen with known data and, when TERVANO_CAPTURAS names a folder,
# save what the screen showed; taking the pictures from them keeps the guide in step with
# the program instead of with somebody's desktop. Usage: scripts/guia-capturas.sh
# It runs what is in build/: rebuild first when the code changed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
DESTINO="$ROOT/docs/guia/img"
# Shared with the other builds of this machine: two cores cannot take a build and the
# widget tests at once without timeouts.
TRAVA=/tmp/tervano-build.lock

# The tests that save the pictures below, and only those, so a run takes a minute.
TESTES=(
  StartupDb.FirstRunAsksForTheBaseAndWritesTheNineKeysInOrder
  LoginDb.TypedLowerCaseLogsInAndFillsTheMainWindow
  RegisterDb.PermissionsAndAnEmptyListDecideTheButtons
  RegisterDb.TheStatesReportPrintsOnlyTheRowsFoundBySearch
  AlunoDb.AnExistingStudentWithoutPlanSavesAndACaptureWithoutPictureKeepsTheStoredOne
  MatriculaDb.TheDetailButtonsFollowTheSelectedStudent
  MatriculaDb.TheEnrolmentScreenLetsOnlyTheClassDaysBeTicked
  MatriculaDb.FromTheListTheDeskPrintsTheSheetAndGeneratesTheContract
  AlunoRelatorioDb.TheLookUpsHangOnTheModalityAndTheWeightClassesOnCategoryAndSexAtEnter
  AlunoRelatorioDb.TheReportPrintsTheChosenGroupingAndF12BringsBackTheAllValuesText
  VerificaAlunoDb.EachCombinationOfTheTwoBoxesListsItsStatusesByDueDate
  TelasCarne.TheBookletPrintsEveryOpenInstallmentInDueDateOrderWithReadableBarCodes
  TelasCarne.TheReprintPrintsOnlyTheTickedInstallmentsWithOrWithoutTheCover
  CarneDb.WithAPixKeyEachCouponCarriesTheCodeOfItsAmountBesideItsBarCode
  TelasContasReceber.ThePlanChangeScreenShowsTheStudentChecksItsFieldsAndSaves
  TelasContasReceber.TheNewBookletScreenChecksInOrderGeneratesForTheTickedAndWritesTheFile
  RecebimentoDb.TheDeskReceivesACouponAsTheCasesSay
  RecebimentoDb.ReopeningGivesBackTheAmountLessTheDiscountAndTheCouponCanBePaidAgain
  RecebimentoDb.TheReprintShowsWhatWasReceivedDiscountIncluded
  RecebimentoDb.WithAPixKeyTheDeskShowsTheCodeOfTheAmountToReceive
  CaixaDb.TheDayPanelAddsUpTheSelectedDayOfTheActiveLocationOnly
  CaixaDb.TheEditScreenChecksEachFieldInOrderAndWritesNothingUntilAllPass
  CaixaDb.ThePeriodReportGroupsByDayNewestFirstWithTheirTotals
  ExportacaoContasPagarDb.TheListWritesEveryRowInItsOrderAsTheGridShowsIt
  RelatoriosFinanceirosDb.EachReportPrintsItsGroupsAndTotalsForTheLocation
  ChamadaDb.TheRollCallListsTheClassesStudentsOfTheWeekdayAndSavesTheTickedOnes
  ChamadaDb.TheCheckShowsTheFirstSixRollCallDaysOfTheClassWithPresenceInThatClassOnly
  ChamadaDataDb.TheScreenPrintsTheSheetAndThePresentStudentsOfADate
  AtestadoDb.TheSearchDropsAccentsAndPrintingAfterItPrintsOnlyTheCertificatesFound
  AusentesDb.TheDashboardCountsThemAndOpensTheListToPrint
  EventoDb.TheEditScreenChecksInOrderAndSavesWithTheKeyOfTheInsert
  EventoDb.ParticipantsAndPriceItemsAreEnteredInTheirModesAndRefusedTwice
  EventoDb.TheStatementTotalsParticipantsAndCreditsAgainstDebits
  ViagemDb.AuthorisationsFillTheirTemplateChosenByYearOfBirthWithTheEventsOwnCity
  PassageirosDb.ParticipantsAndTwoAddedTravellersMakeATableOfSixRows
  EscalacaoDb.TheSheetListsTheMembersAndDeletingTheTeamTakesThem
  RankingDb.TheScreenChecksInOrderAndReadsNothingUntilTheyPass
  RankingDb.TheReportPrintsTheRankingAndTheChosenGrouping
  UsuarioDb.PasswordsAreHashedAndAnEmptyBoxKeepsTheStoredOne
  UsuarioDb.GrantAllUpdatesRowsOnceAndRemoveAllKeepsOtherLocations
)

# Picture as a test names it -> the name the guide links. The guide's names stay put when a
# test renames its picture: the run then stops here, and only this list changes.
FIGURAS=(
  "TFrmInstalacao.png instalacao.png"
  "login.png login.png"
  "principal_logado.png principal.png"
  "aluno_listagem.png alunos-listagem.png"
  "TFrmAlunoCadastro_geral.png aluno-cadastro.png"
  "TFrmAlunoCadastro_outros.png aluno-cadastro-outros.png"
  "TFrmAlunoCadastro_documentos.png aluno-cadastro-documentos.png"
  "aluno_modalidade.png aluno-matricula.png"
  "ficha_aluno_pagina1.png aluno-ficha.png"
  "aluno_relatorio.png aluno-relatorio.png"
  "aluno_agrupado_turma_pagina1.png aluno-relatorio-pagina.png"
  "TFrmGeraCarne.png carne-geracao.png"
  "carne_pagina1.png carne.png"
  "carne_pix.png carne-pix.png"
  "TFrmReimpressaoCarne.png carne-reimpressao.png"
  "TFrmGeraNovoCarne.png novos-carnes.png"
  "TFrmAlteraCombo.png altera-combo.png"
  "verifica_aluno.png verifica-aluno.png"
  "recebimento.png recebimento.png"
  "recebimento_pix.png recebimento-pix.png"
  "reimpressao_recibo.png recibo-reimpressao.png"
  "reabertura.png reabertura.png"
  "TFrmCaixaListagem.png caixa.png"
  "TFrmCaixaCadastro.png caixa-lancamento.png"
  "TFrmChamada.png chamada.png"
  "TFrmChamadaVerifica.png chamada-verifica.png"
  "TFrmChamadaDataRelatorio.png chamada-por-data.png"
  "chamadabranco_pagina1.png chamada-folha.png"
  "TFrmAtestadoListagem.png atestados.png"
  "TFrmAlunosAusentes.png ausentes.png"
  "TFrmEventoListagem.png eventos.png"
  "TFrmEventoCadastro.png evento-cadastro.png"
  "evento_pagina1.png evento-relatorio.png"
  "autorizacao_menor.png autorizacao-menor.png"
  "TFrmEventoListaPassageiro.png passageiros.png"
  "listagem_passageiros.png passageiros-lista.png"
  "TFrmEscalacaoListagem.png equipes.png"
  "TFrmRankingRelatorio.png ranking.png"
  "ranking_pagina1.png ranking-pagina.png"
  "preview_estados.png visualizacao.png"
  "TFrmContasPagarListagem_exportar.png lista-exportar-csv.png"
  "TFrmContasReceberRelatorio.png relatorio-periodo.png"
  "TFrmContasReceberRelatorio_pagina1.png contas-receber.png"
  "TFrmContasRecebidasRelatorioRbRecebimento.png contas-recebidas-tela.png"
  "TFrmContasRecebidasRelatorioRbRecebimento_pagina1.png contas-recebidas.png"
  "TFrmContasPagarRelatorioNAO.png contas-pagar-tela.png"
  "TFrmContasPagarReceberRelatorio_pagina1.png pagar-receber.png"
  "caixaperiodo_pagina1.png caixa-periodo.png"
  "usuario_cadastro.png usuario-cadastro.png"
  "acesso.png acesso.png"
)

if [ ! -f "$BUILD/CTestTestfile.cmake" ]; then
  echo "Não há testes compilados em $BUILD: compile antes (scripts/build.sh)." >&2
  exit 1
fi

"$ROOT/scripts/db-server.sh" start
# shellcheck disable=SC1091
source "$ROOT/var/mariadb/env.sh"

CAPTURAS="$(mktemp -d)"
trap 'rm -rf "$CAPTURAS"' EXIT

filtro="^($(IFS='|'; echo "${TESTES[*]}"))\$"

# A renamed or removed test would otherwise just be skipped, and its pictures reported as
# missing without saying why.
encontrados="$(ctest --test-dir "$BUILD" -N -R "$filtro" | sed -n 's/^Total Tests: //p')"
if [ "$encontrados" != "${#TESTES[@]}" ]; then
  echo "Esperava ${#TESTES[@]} testes e o ctest encontrou ${encontrados:-0}; confira a lista TESTES em $0." >&2
  exit 1
fi

# A picture from a failing test may not show what the guide says it shows.
if ! QT_QPA_PLATFORM=offscreen TERVANO_CAPTURAS="$CAPTURAS" \
    flock "$TRAVA" ctest --test-dir "$BUILD" -j2 --timeout 120 --output-on-failure -R "$filtro"; then
  echo "Algum teste falhou: as figuras do guia não foram trocadas." >&2
  exit 1
fi

faltando=()
for par in "${FIGURAS[@]}"; do
  read -r origem _ <<<"$par"
  [ -s "$CAPTURAS/$origem" ] || faltando+=("$origem")
done
if [ "${#faltando[@]}" -gt 0 ]; then
  echo "Os testes não produziram estas figuras:" >&2
  printf '  %s\n' "${faltando[@]}" >&2
  echo "(autorizacao_menor.png e listagem_passageiros.png precisam do LibreOffice e do pdftoppm.)" >&2
  echo "As figuras do guia não foram trocadas." >&2
  exit 1
fi

# Everything is there: replace the whole set, so a picture the guide no longer names
# does not linger.
mkdir -p "$DESTINO"
rm -f "$DESTINO"/*.png
for par in "${FIGURAS[@]}"; do
  read -r origem destino <<<"$par"
  cp "$CAPTURAS/$origem" "$DESTINO/$destino"
done
echo "${#FIGURAS[@]} figuras gravadas em $DESTINO."
