#!/usr/bin/env bash
# A CUPS scheduler of its own for tests: configuration, spool and logs in one folder, listening
# only on DIR/cups.sock, so tests never see or print to the machine's printers.
#   private-cupsd.sh start DIR [OWNER_PID]
#                                starts it (pid in DIR/pid) and waits until it answers; with an
#                                owner, it also stops when that process ends, however it ends
#   private-cupsd.sh stop DIR    stops it by that pid
# Clients reach it with CUPS_SERVER=DIR/cups.sock.
set -euo pipefail
action="$1"
dir="$(cd "$2" && pwd)"

case "$action" in
start)
  mkdir -p "$dir"/{spool,cache,state,log,tmp}
  chmod 755 "$dir"
  chmod 1777 "$dir/tmp"
  cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
SystemGroup root
CONF
  /usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null \
    >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/pid"
  if [ -n "${3:-}" ]; then
    owner="$3"
    cupsd_pid="$(cat "$dir/pid")"
    (
      while kill -0 "$owner" 2>/dev/null && kill -0 "$cupsd_pid" 2>/dev/null; do sleep 0.5; done
      kill "$cupsd_pid" 2>/dev/null || true
    ) </dev/null >/dev/null 2>&1 &
  fi
  for _ in $(seq 100); do
    if CUPS_SERVER="$dir/cups.sock" lpstat -r 2>/dev/null | grep -q "is running"; then
      exit 0
    fi
    if ! kill -0 "$(cat "$dir/pid")" 2>/dev/null; then break; fi
    sleep 0.05
  done
  echo "private cupsd did not start; see $dir/log" >&2
  cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
  exit 1
  ;;
stop)
  if [ -f "$dir/pid" ]; then
    pid="$(cat "$dir/pid")"
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || exit 0; sleep 0.05; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
