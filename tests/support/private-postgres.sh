#!/usr/bin/env bash
# A PostgreSQL 15 cluster of its own for tests: data, socket and log in one folder, so tests
# never touch the machine's databases. As root it runs as the postgres user, since PostgreSQL
# refuses to run as root.
#   private-postgres.sh start DIR [OWNER_PID]
#                                 initialises and starts it (pid in DIR/pid), waits until it
#                                 answers; with an owner, it also stops when that process ends
#   private-postgres.sh stop DIR  stops it by that pid
# Clients reach it as user "brisklane", without a password, on the socket folder DIR:
#   postgresql://brisklane@/postgres?host=DIR
# It also listens on TCP port 5432 of a loopback address of its own (in DIR/tcp_host), picked
# at random in 127.0.0.0/8 so that the clusters of runs side by side never meet; there, and on
# the socket, every role but "brisklane" signs in with its password. With PRIVATE_POSTGRES_ADDRESS
# set, it listens on that address instead, and "brisklane" signs in from its /24 (a network
# namespace's link, for benchmarks).
set -euo pipefail
action="$1"
dir="$(cd "$2" && pwd)"
bin=/usr/lib/postgresql/15/bin

case "$action" in
start)
  chmod 755 "$dir"
  as_owner=()
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$dir"
    as_owner=(setpriv --reuid=postgres --regid=postgres --init-groups)
  fi
  "${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U brisklane --auth=trust --encoding=UTF8 \
    --locale=C >"$dir/initdb.log" 2>&1
  printf '%s\n' 'local all brisklane trust' 'host all brisklane 127.0.0.0/8 trust' \
    'local all all scram-sha-256' 'host all all 127.0.0.0/8 scram-sha-256' \
    >"$dir/data/pg_hba.conf"
  address="${PRIVATE_POSTGRES_ADDRESS:-}"
  if [ -n "$address" ]; then
    echo "host all brisklane ${address%.*}.0/24 trust" >>"$dir/data/pg_hba.conf"
  fi
  # Another address when the one picked is taken.
  for _ in 1 2 3 4 5; do
    tcp_host="${address:-127.$((RANDOM % 254 + 1)).$((RANDOM % 256)).$((RANDOM % 254 + 1))}"
    # Durability is not what a test run needs: no fsync, and the log kept short.
    "${as_owner[@]}" "$bin/postgres" -D "$dir/data" -k "$dir" -c listen_addresses="$tcp_host" \
      -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=400 \
      </dev/null >"$dir/postgres.log" 2>&1 &
    postgres_pid=$!
    echo "$postgres_pid" >"$dir/pid"
    for _ in $(seq 200); do
      if "$bin/pg_isready" -q -h "$dir" -U brisklane -d postgres; then
        echo "$tcp_host" >"$dir/tcp_host"
        if [ -n "${3:-}" ]; then
          owner="$3"
          (
            while kill -0 "$owner" 2>/dev/null && kill -0 "$postgres_pid" 2>/dev/null; do
              sleep 0.5
            done
            kill -INT "$postgres_pid" 2>/dev/null || true
          ) </dev/null >/dev/null 2>&1 &
        fi
        exit 0
      fi
      kill -0 "$postgres_pid" 2>/dev/null || break
      sleep 0.05
    done
    # Still starting after 10 s: a fault of its own, not of the address.
    kill -0 "$postgres_pid" 2>/dev/null && break
  done
  echo "private-postgres: the cluster did not start:" >&2
  cat "$dir/postgres.log" >&2
  exit 1
  ;;
stop)
  if [ -f "$dir/pid" ]; then
    pid="$(cat "$dir/pid")"
    # Fast shutdown: open sessions are ended, not waited for.
    kill -INT "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    rm -f "$dir/pid"
  fi
  ;;
*)
  echo "usage: private-postgres.sh start DIR [OWNER_PID] | stop DIR" >&2
  exit 2
  ;;
esac
