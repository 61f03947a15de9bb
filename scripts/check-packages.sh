#!/usr/bin/env bash
# Checks the two Debian packages in DIR (default dist/) without installing them: both are
# extracted into one temporary root, where
#   - the till starts offscreen and finds and starts its own service by the bundle rule: what
#     answers on port 4100 is the till's child, run from the extracted bundle;
#   - the service package's helper writes the settings file, and the service starts with it,
#     serving HTTPS on the network with a certificate of its own whose fingerprint it prints;
#   - the menu entry with its icons, the AppStream data and the service unit are validated;
# then lintian checks both packages and fails on errors (its warnings are shown).
# Port 4100 must be free: the till uses whatever answers there instead of starting its own.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dist="${1:-$root/dist}"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
pass() { echo "ok: $*"; }

shopt -s nullglob
tills=("$dist"/brisklane_*.deb)
services=("$dist"/brisklane-server_*.deb)
shopt -u nullglob
if [ ${#tills[@]} -ne 1 ] || [ ${#services[@]} -ne 1 ]; then
  fail "$dist should hold one brisklane_*.deb and one brisklane-server_*.deb"
fi
till_deb="${tills[0]}"
service_deb="${services[0]}"

work="$(mktemp -d)"
started=()
stop_started() {
  for pid in "${started[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  # The till's service is not our child, so it cannot be waited for: poll until it is gone.
  for pid in "${started[@]}"; do
    for _ in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  done
  started=()
}
trap 'stop_started; rm -rf "$work"' EXIT

# Over HTTPS ($2) the certificate is not checked here: it is the service's own, checked below.
answers() { curl -fsk -o /dev/null --max-time 1 "${2:-http}://127.0.0.1:$1/health"; }
# Waits up to 60 s (a sanitizer build starts slowly) for the health route; fails when $2 exits.
wait_for_health() {
  for _ in $(seq 120); do
    answers "$1" "${3:-http}" && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.5
  done
  return 1
}

# --- Contents ------------------------------------------------------------------------------
files_of() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { print $6 }' | sort; }
shared="$(comm -12 <(files_of "$till_deb") <(files_of "$service_deb"))"
[ -z "$shared" ] || fail "both packages hold $shared: they could not be installed together"
fs="$work/root"
dpkg-deb -x "$till_deb" "$fs"
dpkg-deb -x "$service_deb" "$fs"
pass "both packages extracted, no file in both"

# What the programs run or load without linking it, and proof that dpkg-shlibdeps ran.
has_relation() {
  dpkg-deb -f "$1" "$2" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | grep -qx "$3"
}
while read -r deb field package; do
  has_relation "$deb" "$field" "$package" || fail "$(basename "$deb"): $field lacks $package"
done <<EOF
$till_deb Depends cups-client
$till_deb Depends libqt6svg6
$till_deb Depends qt6-image-formats-plugins
$till_deb Depends libqt6widgets6
$till_deb Recommends gnome-keyring
$service_deb Depends adduser
$service_deb Depends libsodium23
$service_deb Pre-Depends init-system-helpers
EOF
pass "package relations"

# --- The till finds and starts its own service -----------------------------------------------
if answers 4100; then
  fail "something already answers on port 4100; the till would use it instead of its own service"
fi
link="$(readlink "$fs/usr/bin/brisklane")"
[ "$link" = /opt/brisklane/bin/brisklane ] || fail "/usr/bin/brisklane points at $link"
data="$work/home/data"
env QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$work/home/config" \
  "$fs$link" >"$work/till.log" 2>&1 &
till=$!
started+=("$till")
wait_for_health 4100 "$till" || {
  cat "$work/till.log" >&2
  fail "the till from the package did not get its service to answer on port 4100"
}
bundled="$fs/opt/brisklane/Resources/server/bin/brisklane-server"
service=""
for child in $(pgrep -P "$till"); do
  if [ "$(readlink "/proc/$child/exe")" = "$bundled" ]; then service="$child"; fi
done
[ -n "$service" ] || fail "what answers on port 4100 is not the service the till started from its bundle"
started+=("$service")
app_data="$data/Brisklane/Brisklane"
[ -s "$app_data/brisklane.db" ] || fail "the till's service made no database in $app_data"
[ "$(stat -c %a "$app_data/jwt_secret.txt")" = 600 ] || fail "jwt_secret.txt is not 0600"
stop_started
pass "the till started its own service from the extracted bundle"

# --- The shared service with the settings its package makes --------------------------------
helper="$fs/usr/lib/brisklane-server/ensure-env-file"
defaults="$fs/usr/share/brisklane-server/server.env"
etc="$work/etc"
said="$("$helper" "$etc/server.env" "$defaults" 2>&1)" || fail "ensure-env-file: $said"
[ -z "$said" ] || fail "ensure-env-file printed something (it must never show the secret)"
[ "$(stat -c %a "$etc/server.env")" = 600 ] || fail "a new server.env is not 0600"
[ "$(grep -c '^JWT_SECRET=' "$etc/server.env")" = 1 ] || fail "a new server.env has no JWT_SECRET"
grep -Eq '^JWT_SECRET=[A-Za-z0-9_-]{64}$' "$etc/server.env" ||
  fail "the JWT secret is not 48 random bytes in base64url"
first="$(sha256sum <"$etc/server.env")"
"$helper" "$etc/server.env" "$defaults"
[ "$(sha256sum <"$etc/server.env")" = "$first" ] || fail "a second run changed server.env"
# A file an administrator wrote, readable by all and without a secret: closed, then given one.
printf 'PORT=4200\n' >"$etc/admin.env"
chmod 644 "$etc/admin.env"
"$helper" "$etc/admin.env" "$defaults"
[ "$(stat -c %a "$etc/admin.env")" = 600 ] || fail "server.env kept its loose mode with a secret"
grep -qx 'PORT=4200' "$etc/admin.env" && grep -q '^JWT_SECRET=.' "$etc/admin.env" ||
  fail "server.env without a secret did not keep its settings and gain one"
pass "ensure-env-file makes, keeps and protects the secret"

# The unit's commands with the made settings, each in a process of its own that the settings go
# into (so the secret is no argument of any process): call it in a subshell or in the background,
# where its exec leaves the command's pid as the job's. Only the database, and with it the data
# folder, moves to the temporary folder.
with_settings() {
  set -a
  # shellcheck source=/dev/null
  . "$etc/server.env"
  set +a
  export DATABASE_URL="file:$work/service.db"
  exec "$@"
}
server="$fs/usr/bin/brisklane-server"
(with_settings "$server" migrate deploy >"$work/migrate.log" 2>&1) ||
  fail "brisklane-server migrate deploy: $(cat "$work/migrate.log")"
with_settings "$server" serve >"$work/serve.log" 2>&1 &
served=$!
started+=("$served")
wait_for_health 4100 "$served" https || {
  cat "$work/migrate.log" "$work/serve.log" >&2 2>/dev/null || true
  fail "brisklane-server from its package did not serve HTTPS with the settings it made"
}
[ "$(stat -c %a "$work/tls-key.pem")" = 600 ] || fail "the service's own key is not 0600"
printed="$(sed -n 's/^Certificate fingerprint (SHA-256): //p' "$work/serve.log")"
[ -n "$printed" ] || fail "serve printed no certificate fingerprint: $(cat "$work/serve.log")"
presented="$(openssl s_client -connect 127.0.0.1:4100 </dev/null 2>/dev/null |
  openssl x509 -noout -fingerprint -sha256 | sed 's/.*=//; s/://g; s/..../& /g; s/ $//')"
[ "$presented" = "$printed" ] || fail "serve printed $printed but presents $presented"
again="$(with_settings "$server" fingerprint)"
[ "$again" = "Certificate fingerprint (SHA-256): $printed" ] ||
  fail "brisklane-server fingerprint printed $again"
curl -fs -o /dev/null --max-time 5 --cacert "$work/tls-cert.pem" https://127.0.0.1:4100/health ||
  fail "the service's own certificate does not name 127.0.0.1"
stop_started
pass "the service package's service serves HTTPS with its own certificate and fingerprint"

# --- Validators ----------------------------------------------------------------------------
id="$(basename "$fs"/usr/share/metainfo/*.metainfo.xml .metainfo.xml)"
desktop="$fs/usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
icon="$(sed -n 's/^Icon=//p' "$desktop")"
for size in 16 22 24 32 48 64 128 256; do
  file -b "$fs/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png" 2>/dev/null |
    grep -q "^PNG image data, $size x $size," || fail "no ${size}x${size} PNG of the icon $icon"
done
# The whole tree, so that the desktop file that the metainfo launches must be there too.
appstreamcli validate-tree --no-net "$fs" || fail "appstreamcli validate-tree"
pass "menu entry and AppStream data ($id)"

# The unit verified against this system's systemd, its commands pointed into the extracted root
# (systemd-analyze checks that they exist) and its manual page looked up there. Any message is
# a fault: an unknown key is only a warning.
unit="$work/unit/brisklane-server.service"
mkdir -p "$work/unit"
sed "s#/usr/bin/brisklane-server#$fs/usr/bin/brisklane-server#" \
  "$fs/lib/systemd/system/brisklane-server.service" >"$unit"
said="$(MANPATH="$fs/usr/share/man" systemd-analyze verify "$unit" 2>&1)" && verified=0 || verified=$?
[ "$verified" = 0 ] && [ -z "$said" ] || fail "systemd-analyze verify: $said"
pass "systemd-analyze verify"

lintian --fail-on error "$till_deb" "$service_deb" ||
  fail "lintian found errors"
pass "lintian: no errors"
