#!/bin/bash
# Runs the component on the bundled demo package in a simulated server with
# five adapters (sim/flashkit's kit; demo/server/etc/elxflash-sim/scenario):
# first a self-discovery report, then a flash run. Prints the console
# output and status of both runs, the report and the log. Needs root
# (mount namespaces).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${FC_SKIP_DEPS:-0}" = 1 ] || bash scripts/install-deps.sh
build=${FC_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
if ! out=$(ninja -C "$build" -j"$(nproc)" fcbootfw elxflash_kit 2>&1); then
  echo "$out"; exit 1
fi

demo=$(mktemp -d /tmp/fcbootfw-demo.XXXXXX)
trap 'rm -rf "$demo"' EXIT
package="$demo/package" server="$demo/server"
cp -a demo/package "$package"
cp -a demo/server "$server"
cp "$build/framework/fcbootfw" "$build/sim/flashkit/elxflashStandalone-linux-sim.zip" "$package/"
log="$demo/Component.log"

run() {
  echo "\$ ./fcbootfw $*"
  set +e
  bash sim/simserver --root "$server" --workdir "$package" --log-out "$log" -- ./fcbootfw "$@"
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
