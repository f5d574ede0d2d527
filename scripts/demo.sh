#!/bin/bash
# Runs a component on its bundled demo package in a simulated server: first
# a self-discovery report, then a flash run. Prints the console output and
# status of both runs, the report and the log. The package is built by
# scripts/package.sh from the build tree, with the simulated kit or tools,
# and unpacked as the update manager would. Needs root (mount namespaces).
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
build=${FC_BUILD_DIR:-build}
tools=sim/vendortools
case "$vendor" in
  emulex) exe=fcbootfw targets="fcbootfw elxflash_kit" catalogue=demo/package/reference.xml
    kits=("$build/sim/flashkit/elxflashStandalone-linux-sim.zip") ;;
  qlogic) exe=fcbootfw-qlogic targets="$exe fcsimhba" catalogue=demo/qlogic/reference.xml
    kits=("$tools/qlafwupdate") ;;
  brocade) exe=fcbootfw-brocade targets="$exe fcsimhba" catalogue=demo/brocade/reference.xml
    kits=("$tools/bcu_bootupdate" "$tools/bfa_boot_fw") ;;
  *) echo "demo: unknown vendor '$vendor' (emulex, qlogic or brocade)" >&2; exit 2 ;;
esac
[ "${FC_SKIP_DEPS:-0}" = 1 ] || bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja >/dev/null
# shellcheck disable=SC2086
if ! out=$(ninja -C "$build" -j"$(nproc)" $targets 2>&1); then
  echo "$out"; exit 1
fi

demo=$(mktemp -d /tmp/fcbootfw-demo.XXXXXX)
trap 'rm -rf "$demo"' EXIT
package="$demo/package" server="$demo/server"
kit_args=()
for kit in "${kits[@]}"; do kit_args+=(--kit "$kit"); done
if ! out=$(bash scripts/package.sh "$vendor" --catalogue "$catalogue" "${kit_args[@]}" \
             --out "$demo/dist" --build-dir "$build" 2>&1); then
  echo "$out"; exit 1
fi
mkdir -p "$package" "$server"
tar -xzf "$demo"/dist/fcbootfw-"$vendor"-*.tar.gz -C "$package"
if [ "$vendor" = emulex ]; then
  cp -a demo/server/. "$server/"
else
  bash "demo/$vendor/prepare.sh" "$build" "$server"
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
