#!/bin/bash
# Simulated elxflash kit script (lx/elxflash.sh inside the kit's zip).
# It stands for the adapter maker's flash tool on a simulated server: the
# adapters and the update's exit code come from the scenario file
# /etc/elxflash-sim/scenario (format in sim/flashkit/README.md).
#
#   /q          prints one line per scenario adapter, among noise lines
#   /update     records the call, holds while the scenario says so, writes
#   /f          to stdout, stderr and descriptor 3, and exits with the
#               scenario's code
scenario=/etc/elxflash-sim/scenario
calls=./elxflash.calls   # in the package directory, where the component runs

adapters=()
code=0
killparent=0
flood=0
waitfor=""
if [ -r "$scenario" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
      "adapter "*) adapters+=("${line#adapter }") ;;
      "exit "*) code=${line#exit } ;;
      "kill-parent") killparent=1 ;;
      "flood") flood=1 ;;
      "wait-for "*) waitfor=${line#wait-for } ;;
    esac
  done < "$scenario"
fi

# Stands for a long update: PATH.started tells the test the kit is running,
# then it holds until PATH exists (a minute at most).
hold() {
  [ -n "$waitfor" ] || return 0
  : > "$waitfor.started"
  local i
  for ((i = 0; i < 600; i++)); do
    [ -e "$waitfor" ] && return 0
    sleep 0.1
  done
  echo "elxflash: gave up waiting for $waitfor" >&2
}

case "${1:-}" in
  /q)
    echo "elxflash (simulated kit) 1.0"
    echo "Querying adapters..."
    for a in "${adapters[@]}"; do
      printf '%b\n' "$a"
      echo "  status: ready"
    done
    echo "HBA query complete: ${#adapters[@]} adapter(s)"
    # A query that never stops: one endless line, until the reader closes
    # the pipe.
    if [ "$flood" = 1 ]; then yes x | tr -d '\n'; fi
    exit 0
    ;;
  /update|/f)
    echo "elxflash.sh $*" >> "$calls"
    hold
    echo "elxflash: ${#adapters[@]} adapter(s), mode $1"
    echo "elxflash: warning: simulated kit, no firmware written" >&2
    if { true >&3; } 2>/dev/null; then echo "elxflash: trace on descriptor 3" >&3; fi
    # The shell that started the tool dies with it (a session torn down).
    if [ "$killparent" = 1 ]; then kill -KILL "$PPID"; fi
    exit "$code"
    ;;
  *)
    echo "elxflash: unknown option '${1:-}'; use /q, /update or /f" >&2
    exit 2
    ;;
esac
