#!/bin/bash
# Runs clang-tidy, with the checks in .clang-tidy, over the project's own
# sources (base, pattern, inventory, framework, components, sim; not the
# tests, the benchmark or the fuzz target). Any finding fails the run.
#
#   bash scripts/tidy.sh            configure build-tidy and check every file
#   FC_TIDY_BUILD_DIR=DIR ...       another build directory
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${FC_SKIP_DEPS:-0}" = 1 ] || bash scripts/install-deps.sh
build=${FC_TIDY_BUILD_DIR:-build-tidy}
runner=
for candidate in run-clang-tidy run-clang-tidy-14; do
  if command -v "$candidate" >/dev/null; then runner=$candidate; break; fi
done
if [ -z "$runner" ]; then echo "tidy: run-clang-tidy not found (install clang-tidy)" >&2; exit 1; fi
# The compile commands are all clang-tidy needs: nothing is built.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFC_TESTS=OFF \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
mapfile -t files < <(find "$PWD"/base "$PWD"/pattern "$PWD"/inventory "$PWD"/framework \
                       "$PWD"/components "$PWD"/sim -name '*.cc' | sort)
echo "tidy: ${#files[@]} files"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# run-clang-tidy exits non-zero when a check fires (WarningsAsErrors), but
# the log is searched as well so that no finding passes unnoticed.
status=0
"$runner" -p "$build" -j 2 -quiet "${files[@]}" >"$log" 2>&1 || status=$?
if [ "$status" != 0 ] || grep -qE '(warning|error): ' "$log"; then
  cat "$log"
  echo "tidy: findings (status $status)" >&2
  exit 1
fi
echo "tidy: clean"
