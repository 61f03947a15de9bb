#!/usr/bin/env bash
# POST /api/sales with 8 tills when the service reaches PostgreSQL over a network whose round
# trip is about 1 ms, as in a shop's server room. PostgreSQL runs in one network namespace, the
# service and its load in another; their links meet in a third through a vde hub and
# wirefilter, which delays one direction by 1 ms (this kernel has no netem; wirefilter takes
# whole milliseconds, so half of 1 ms each way would be no delay at all).
# The round trip is measured with ping while the load runs, and printed beside the figures.
# Run by hand, as root (never by ctest):
#   bench/server/create_sale_1ms.sh BUILD_DIR [seconds] [wirefilter_delay]
# BUILD_DIR is a Release build with brisklane-server and bench_server_create_sale. Everything it
# makes (namespaces, links, taps, bridges, the hub, wirefilter, the cluster) is removed when it
# ends, also when interrupted.
set -euo pipefail

build="$(cd "$1" && pwd)"
seconds="${2:-10}"
delay="${3:-LR1}"
here="$(cd "$(dirname "$0")" && pwd)"
bench="$build/bench/server/bench_server_create_sale"
[ "$(id -u)" -eq 0 ] || { echo "create_sale_1ms: run as root" >&2; exit 2; }
[ -x "$bench" ] || { echo "create_sale_1ms: no $bench" >&2; exit 2; }

tag="bl$$"
pg_ns="${tag}pg" service_ns="${tag}sv" net_ns="${tag}net"
pg_address=10.213.0.1 service_address=10.213.0.2
dir="$(mktemp -d /tmp/create-sale-1ms.XXXXXX)"
chmod 755 "$dir"
mkdir "$dir/cluster" "$dir/hub"

cleanup() {
  set +e
  "$here/../../tests/support/private-postgres.sh" stop "$dir/cluster" 2>/dev/null
  for pidfile in "$dir/wirefilter.pid" "$dir/hub.pid" "$dir/ping.pid"; do
    [ -f "$pidfile" ] || continue
    pid="$(cat "$pidfile")"
    # wirefilter runs in a session of its own, with the sleep that holds its input open.
    if [ "$pidfile" = "$dir/wirefilter.pid" ]; then kill -- "-$pid" 2>/dev/null; else kill "$pid" 2>/dev/null; fi
  done
  for ns in "$pg_ns" "$service_ns" "$net_ns"; do ip netns del "$ns" 2>/dev/null; done
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The two hosts, each with a link into the middle namespace.
for ns in "$pg_ns" "$service_ns" "$net_ns"; do
  ip netns add "$ns"
  ip -n "$ns" link set lo up
done
ip -n "$net_ns" link add pg0 type veth peer name eth0 netns "$pg_ns"
ip -n "$net_ns" link add sv0 type veth peer name eth0 netns "$service_ns"
ip -n "$pg_ns" addr add "$pg_address/24" dev eth0
ip -n "$service_ns" addr add "$service_address/24" dev eth0
ip -n "$pg_ns" link set eth0 up
ip -n "$service_ns" link set eth0 up

# In the middle: PostgreSQL's link on a bridge with tap A, the service's on a bridge with tap B,
# and A and B joined through the hub and wirefilter.
ip -n "$net_ns" link add brpg type bridge
ip -n "$net_ns" link add brsv type bridge
ip -n "$net_ns" tuntap add dev tapa mode tap
ip -n "$net_ns" tuntap add dev tapb mode tap
ip -n "$net_ns" link set pg0 master brpg
ip -n "$net_ns" link set tapa master brpg
ip -n "$net_ns" link set sv0 master brsv
ip -n "$net_ns" link set tapb master brsv
for link in brpg brsv pg0 sv0 tapa tapb; do ip -n "$net_ns" link set "$link" up; done
ip netns exec "$net_ns" vde_switch --daemon --hub --tap tapa --sock "$dir/hub" \
  --pidfile "$dir/hub.pid" </dev/null >"$dir/hub.log" 2>&1
ip netns exec "$net_ns" setsid -f sh -c "echo \$\$ >'$dir/wirefilter.pid'; \
  sleep infinity | wirefilter -v '$dir/hub:tap://tapb' -d '$delay'" </dev/null \
  >"$dir/wirefilter.log" 2>&1
# Each host knows the other's address, so no ARP crosses the delayed link during the load.
pg_mac="$(ip -n "$pg_ns" -o link show eth0 | grep -o 'link/ether [^ ]*' | cut -d' ' -f2)"
service_mac="$(ip -n "$service_ns" -o link show eth0 | grep -o 'link/ether [^ ]*' | cut -d' ' -f2)"
ip -n "$service_ns" neigh replace "$pg_address" lladdr "$pg_mac" dev eth0 nud permanent
ip -n "$pg_ns" neigh replace "$service_address" lladdr "$service_mac" dev eth0 nud permanent
for _ in $(seq 50); do
  ip netns exec "$service_ns" ping -c1 -W1 "$pg_address" >/dev/null 2>&1 && break
  sleep 0.1
done

# PostgreSQL in its namespace, listening on its link; the benchmark makes its databases on the
# cluster's socket and has the service (and the floor) reach it over the link.
PRIVATE_POSTGRES_ADDRESS="$pg_address" ip netns exec "$pg_ns" \
  "$here/../../tests/support/private-postgres.sh" start "$dir/cluster"
echo "idle round trip: $(ip netns exec "$service_ns" ping -q -c 20 -i 0.05 "$pg_address" | tail -1)"

# The round trip under load: ping all through the run.
ip netns exec "$service_ns" ping -q -i 0.05 "$pg_address" >"$dir/ping.log" 2>&1 &
echo $! >"$dir/ping.pid"
BRISKLANE_TEST_POSTGRES_HOST="$dir/cluster" BRISKLANE_BENCH_POSTGRES_ADDRESS="$pg_address" \
  ip netns exec "$service_ns" "$bench" "$seconds" 8
kill -INT "$(cat "$dir/ping.pid")"
wait "$(cat "$dir/ping.pid")" 2>/dev/null || true
rm -f "$dir/ping.pid"
echo "round trip under load: $(tail -1 "$dir/ping.log")"
