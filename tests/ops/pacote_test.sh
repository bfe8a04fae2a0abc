#!/usr/bin/env bash
# The Debian package as a club's desk receives it: built with CPack, its control fields and
# files checked, lintian without an error or a warning, unpacked into a scratch root (dpkg -x)
# and started from there against the test server, on the offscreen platform, up to the login
# window.
#   pacote_test.sh BUILD_DIR VERSION
set -euo pipefail
BUILD="$1"
VERSION="$2"
WORK="$(mktemp -d)"
BASE="test_pacote_$$"
ROOT="$WORK/raiz"
SETUP="$ROOT/usr/bin/tervano-setup"
cleanup() {
  [ -x "$SETUP" ] && "$SETUP" drop "$BASE" >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FALHOU: $*" >&2; exit 1; }

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/pacote" >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log"; fail "cpack"; }
DEB="$WORK/pacote/tervano_${VERSION}_amd64.deb"
[ -f "$DEB" ] || fail "pacote $DEB não gerado: $(ls "$WORK/pacote")"

depends="$(dpkg-deb -f "$DEB" Depends)"
for lib in libqt6widgets6 libqt6sql6 libqt6sql6-mysql libqt6printsupport6 libzint libzip4 libpugixml1v5 libsane1 libsodium23; do
  grep -q "$lib" <<<"$depends" || fail "dependência $lib ausente em: $depends"
done

contents="$(dpkg-deb -c "$DEB" | sed -E 's/^([^ ]+ +){5}//')"
for f in ./usr/bin/tervano ./usr/bin/tervano-setup ./usr/share/applications/tervano.desktop \
         ./usr/share/doc/tervano/copyright ./usr/share/doc/tervano/changelog.gz \
         ./usr/share/man/man1/tervano.1.gz ./usr/share/man/man1/tervano-setup.1.gz \
         ./usr/share/icons/hicolor/scalable/apps/tervano.svg ./usr/share/tervano/reports/carne.json \
         ./usr/share/tervano/db/schema/aluno.sql ./usr/share/tervano/db/migrations/002-indice-pontuacao-periodo.sql \
         ./usr/share/tervano/skins/WLM.qss "./usr/share/tervano/documentos/contratos/_contrato padrao.docx"; do
  grep -qxF "$f" <<<"$contents" || fail "arquivo $f ausente do pacote"
done

# Debian's own checks of a package. As root lintian only warns that it prefers not to be.
command -v lintian >/dev/null || fail "lintian não instalado (scripts/install-deps.sh)"
lintian --fail-on error,warning "$DEB" >"$WORK/lintian.txt" 2>&1 || { cat "$WORK/lintian.txt" >&2; fail "lintian"; }

dpkg -x "$DEB" "$ROOT"
# The release the changelog names is the one packaged.
release="$(gzip -dc "$ROOT/usr/share/doc/tervano/changelog.gz" | sed -n 1p)"
[[ "$release" == "tervano ($VERSION) "* ]] || fail "changelog.gz começa por \"$release\", não pela versão $VERSION"
desktop="$ROOT/usr/share/applications/tervano.desktop"
grep -qx "Name=Tervano" "$desktop" || fail ".desktop sem Name=Tervano"
grep -qx "Categories=Office;Finance;" "$desktop" || fail ".desktop sem Categories=Office;Finance;"
grep -qx "Exec=tervano" "$desktop" || fail ".desktop sem Exec=tervano"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi

# The installed set-up tool finds its schema under the scratch root's share/tervano.
TERVANO_ADMIN_PASSWORD="$(head -c 6 /dev/urandom | base64)" "$SETUP" create "$BASE" --substituir >/dev/null

# Installed, the program keeps each user's files in the XDG data folder.
export XDG_DATA_HOME="$WORK/dados"
export QT_QPA_PLATFORM=offscreen
unset TERVANO_HOME TERVANO_REPORTS TERVANO_DB_RESOURCES
set +e
semIni="$(timeout 60 "$ROOT/usr/bin/tervano" --verificar 2>&1)"
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "sem configuração: código $rc ($semIni)"
grep -q "Arquivo de configuração não encontrado: $XDG_DATA_HOME/tervano/Tervano.ini" <<<"$semIni" || fail "mensagem: $semIni"

"$SETUP" settings "$BASE" "$XDG_DATA_HOME/tervano"
set +e
saida="$(timeout 120 "$ROOT/usr/bin/tervano" --verificar 2>"$WORK/erro.txt")"
rc=$?
set -e
[ "$rc" -eq 0 ] || { cat "$WORK/erro.txt" >&2; fail "o programa instalado terminou com $rc"; }
grep -qx "Janela de login aberta." <<<"$saida" || fail "saída: $saida"
[ -f "$XDG_DATA_HOME/tervano/documentos/contratos/_contrato padrao.docx" ] || fail "modelos padrão não copiados para a pasta do usuário"
[ "$(stat -c %a "$XDG_DATA_HOME/tervano/Tervano.ini")" = 600 ] || fail "Tervano.ini não é só do dono"
echo "Pacote $(basename "$DEB") instalado em raiz temporária e iniciado até o login."
