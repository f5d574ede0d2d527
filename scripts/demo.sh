#!/bin/bash
# Runs a component on its bundled demo package in a simulated server: first
# a self-discovery report, then a flash run. Prints the console output and
# status of both runs, the report and the log. Needs root (mount
# namespaces).
#
#   bash scripts/demo.sh           the Emulex executable "fcbootfw" with the
#                                  simulated kit (sim/flashkit) and five
#                                  adapters (demo/server/etc/elxflash-sim)
#   bash scripts/demo.sh qlogic    "fcbootfw-qlogic" with the simulated
#   bash scripts/demo.sh brocade   "fcbootfw-brocade"   vendor library, sysfs and
#                                  tool (demo/VENDOR/prepare.sh lays them out)
set -euo pipefail
cd "$(dirname "$0")/.."
vendor=${1:-emulex}
case "$vendor" in
  emulex) exe=fcbootfw; targets="fcbootfw elxflash_kit" ;;
  qlogic|brocade) exe=fcbootfw-$vendor; targets="$exe fcsimhba" ;;
  *) echo "demo: unknown vendor '$vendor' (emulex, qlogic or brocade)" >&2; exit 2 ;;
esac
[ "${FC_SKIP_DEPS:-0}" = 1 ] || bash scripts/install-deps.sh
build=${FC_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
# shellcheck disable=SC2086
if ! out=$(ninja -C "$build" -j"$(nproc)" $targets 2>&1); then
  echo "$out"; exit 1
fi

demo=$(mktemp -d /tmp/fcbootfw-demo.XXXXXX)
trap 'rm -rf "$demo"' EXIT
package="$demo/package" server="$demo/server"
if [ "$vendor" = emulex ]; then
  cp -a demo/package "$package"
  cp -a demo/server "$server"
  cp "$build/components/emulex/fcbootfw" "$build/sim/flashkit/elxflashStandalone-linux-sim.zip" \
    "$package/"
else
  mkdir -p "$package" "$server"
  bash "demo/$vendor/prepare.sh" "$build" "$server" "$package"
  cp "$build/components/$vendor/$exe" "$package/"
fi
log="$demo/Component.log"

run() {
  echo "\$ ./$exe $*"
  set +e
  bash sim/simserver --root "$server" --workdir "$package" --log-out "$log" -- "./$exe" "$@"
  status=$?
  set -e
  echo "[exit status $status]"
  # The next run sees the same log, as on a real server.
  if [ -f "$log" ]; then mkdir -p "$server/var/mox" && cp "$log" "$server/var/mox/"; fi
  echo
}

run /d report.xml
if [ -f "$package/report.xml" ]; then
  echo "--- report.xml"; cat "$package/report.xml"; echo
fi
run
echo "--- /var/mox/Component.log"
cat "$log" 2>/dev/null || echo "(no log)"
