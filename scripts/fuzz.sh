#!/bin/bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitizers), replays each seed corpus, then fuzzes each target.
#   bash scripts/fuzz.sh          CI mode: fixed seed, bounded runs (the
#                                 pattern engine at most 60 s, each other
#                                 target at most FC_FUZZ_SECONDS, 25 s)
#   bash scripts/fuzz.sh SECONDS  open-ended development run for SECONDS
#                                 per target
#   FC_FUZZ_TARGETS="a b"         only these targets
# New findings go to a scratch corpus; copy each one that exposed a fault
# into the target's seed corpus together with its fix.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${FC_SKIP_DEPS:-0}" = 1 ] || bash scripts/install-deps.sh
targets=${FC_FUZZ_TARGETS:-"pattern_fuzz catalogue_fuzz hba_conf_fuzz adapter_line_fuzz qlogic_query_fuzz os_release_fuzz"}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFC_TESTS=OFF -DFC_FUZZ=ON -DFC_SANITIZE=ON >/dev/null
# shellcheck disable=SC2086
ninja -C build-fuzz $targets

# The pattern engine's corpus predates the per-target layout.
corpus_of() { if [ "$1" = pattern_fuzz ]; then echo fuzz/corpus; else echo "fuzz/corpus_$1"; fi; }

scratch_root=$(mktemp -d /tmp/fc-fuzz.XXXXXX)
trap 'rm -rf "$scratch_root"' EXIT
# Diagnostics of rejected inputs go to standard error; -close_fd_mask=2
# keeps them from drowning the fuzzer's own output.
common=(-timeout=10 -close_fd_mask=2 -max_len=4096 -rss_limit_mb=4096)
for target in $targets; do
  fuzzer=build-fuzz/fuzz/$target
  corpus=$(corpus_of "$target")
  scratch=$scratch_root/$target
  mkdir -p "$scratch"
  cp "$corpus"/* "$scratch/"
  echo "== $target: replay of the seed corpus"
  "$fuzzer" -runs=0 -timeout=10 -close_fd_mask=2 "$corpus"
  echo "== $target: fuzzing"
  if [ $# -gt 0 ]; then
    "$fuzzer" -max_total_time="$1" "${common[@]}" "$scratch"
  else
    seconds=${FC_FUZZ_SECONDS:-25}
    [ "$target" = pattern_fuzz ] && seconds=60
    "$fuzzer" -seed=12345 -runs="${FC_FUZZ_RUNS:-12000}" \
      -max_total_time="$seconds" "${common[@]}" "$scratch"
  fi
done
