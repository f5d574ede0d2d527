#!/bin/bash
# Runs one executable several times inside ONE simulated server, so that
# every run shares /var/mox and its lock, and records what each run did.
#
#   lock_signal.sh EXE TOOL CALLS OTHER_EXE...
#
#   EXE        the executable under test (run in the package directory)
#   TOOL       the flash tool's path in the package directory, once unpacked
#   CALLS      the file where the simulated tool records its update calls
#   OTHER_EXE  the other executables: they share the lock with EXE
#
# The tool's scenario holds each update until "$PWD/go" exists, after
# creating "$PWD/go.started". The script starts a flash in a process group
# of its own, waits for go.started, acts, then creates go. Every wait is a
# poll bounded by 30 s, never a sleep used as a handshake.
#
# For each step NAME it writes, below ./t: NAME.out (standard output),
# NAME.status (exit status, 128 + N for signal N), NAME.calls (update calls
# the tool recorded while the step ran); facts checked afterwards go to
# other files there, and anything that went wrong on the script's side to
# t/errors.
set -u
# Job control: each run gets a process group of its own, and background
# runs keep the caller's SIGINT and SIGQUIT dispositions (without it they
# would start with both ignored, hiding a component that fails to ignore
# them itself).
set -m

exe=$1 tool=$2 calls=$3
shift 3
others=("$@")

pkg=$PWD
go=$pkg/go
lock=/var/mox/fcbootfw.lock
log=/var/mox/Component.log
mkdir -p t
: > t/errors
started=()   # process groups started by the script, for the final clean-up

note() { echo "$*" >> t/errors; }

# Number of update calls the tool has recorded.
call_count() {
  if [ -f "$calls" ]; then wc -l < "$calls" | tr -d ' '; else echo 0; fi
}

# wait_for PATH: polls until PATH exists, 30 s at most.
wait_for() {
  local i
  for ((i = 0; i < 300; i++)); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  note "timed out waiting for $1"
  return 1
}

# wait_lock_free: polls until nobody holds the lock, 30 s at most (the
# last holder may be a tool whose component was killed).
wait_lock_free() {
  local i
  for ((i = 0; i < 300; i++)); do
    flock -n "$lock" true 2>/dev/null && return 0
    sleep 0.1
  done
  note "timed out waiting for the lock to be released"
  return 1
}

# run NAME COMMAND...: a run in the foreground, bounded by timeout (a
# shorter bound while another run holds, where a refusal is immediate and a
# run that went on would wait for the held tool).
limit=30
run() {
  local name=$1
  shift
  local before
  before=$(call_count)
  timeout "$limit" "$@" > "t/$name.out" 2> "t/$name.err" < /dev/null
  echo $? > "t/$name.status"
  echo $(($(call_count) - before)) > "t/$name.calls"
}

# start NAME COMMAND...: a run in the background in a process group of its
# own (job control, set below: $! is the run and its group). Returns once
# the tool holds (go.started), or after 30 s.
start() {
  local name=$1
  shift
  rm -f "$go" "$go.started"
  bg_calls=$(call_count)
  "$@" > "t/$name.out" 2> "t/$name.err" < /dev/null &
  bg_pid=$!
  bg_name=$name
  started+=("$bg_pid")
  wait_for "$go.started" || return 1
  local pgid
  pgid=$(awk '{print $5}' "/proc/$bg_pid/stat" 2>/dev/null)
  [ "$pgid" = "$bg_pid" ] || note "$name: the run is not its own process group ($pgid)"
}

# finish: lets the tool go, waits for the background run (killing its group
# after 30 s), and records its status.
finish() {
  : > "$go"
  local i
  for ((i = 0; i < 300; i++)); do
    kill -0 "$bg_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$bg_pid" 2>/dev/null; then
    note "$bg_name: still running after 30 s"
    kill -KILL -- "-$bg_pid" 2>/dev/null
  fi
  wait "$bg_pid"
  echo $? > "t/$bg_name.status"
  wait_lock_free
  echo $(($(call_count) - bg_calls)) > "t/$bg_name.calls"
}

mode_of() { stat -c %a "$1" 2>/dev/null || echo missing; }

# 1. Runs while a flash is under way: every run that would touch the
# package is refused before its first line, whichever executable it is;
# help and a rejected command line take no lock.
start first "$exe"
limit=10
chmod 700 "$tool"   # a run that went on would make the tool 755 again
run busy-report "$exe" /d busy-report.xml
run busy-flash "$exe"
run busy-forced "$exe" /f
i=0
for other in "${others[@]}"; do
  i=$((i + 1))
  run "busy-other$i" "$other" /d "busy-other$i.xml"
done
run busy-help "$exe" /h
run busy-badline "$exe" /d
mode_of "$tool" > t/busy.toolmode
ls busy-*.xml > t/busy.reports 2>/dev/null
limit=30
finish

# 2. The component killed while its tool runs: the tool still holds the
# lock, so runs are refused until the tool ends; then the lock is free.
start killed "$exe"
kill -KILL "$bg_pid"
wait "$bg_pid"
echo $? > t/killed.status
limit=10
run killed-report "$exe" /d killed-report.xml
limit=30
: > "$go"
wait_lock_free
run freed-report "$exe" /d freed-report.xml
[ -s freed-report.xml ] && echo written > t/freed.report

# 3. Terminal and termination signals sent to the run's process group
# during the flash: the tool finishes, the run ends with the flash result.
for sig in INT HUP TERM QUIT; do
  start "sig-$sig" "$exe"
  kill "-$sig" -- "-$bg_pid"
  finish
done

# 4. Entries planted at the lock and log paths before a run. The tool's
# updates do not hold from here on.
: > "$go"
printf 'lock target\n' > /etc/fc-lock-target
printf 'log target\n' > /etc/fc-log-target
rm -rf "$lock"
ln -s /etc/fc-lock-target "$lock"
run locklink-flash "$exe"
run locklink-report "$exe" /d locklink-report.xml
[ -L "$lock" ] && echo link > t/locklink.kind
rm -f "$lock"
mkfifo "$lock"
run lockfifo-flash "$exe"
[ -p "$lock" ] && echo fifo > t/lockfifo.kind
rm -f "$lock"
ln -s /etc/fc-lock-target "$lock"
mv "$log" "$log.saved" 2>/dev/null
ln -s /etc/fc-log-target "$log"
run bothlinks-flash "$exe"
rm -f "$lock" "$log"
mv "$log.saved" "$log" 2>/dev/null

# 5. A link planted at the log path while the tool runs: neither the tool's
# output nor the run's closing lines go through it.
start loglink "$exe"
mv "$log" "$log.saved" 2>/dev/null
ln -s /etc/fc-log-target "$log"
finish
rm -f "$log"
mv "$log.saved" "$log" 2>/dev/null
cat /etc/fc-lock-target /etc/fc-log-target > t/targets

# 6. A caller's PATH leading to fake commands: the run never uses them.
mkdir -p fakebin
for name in unzip chmod cat find; do
  real=$(PATH=/usr/sbin:/usr/bin:/sbin:/bin command -v "$name")
  printf '#!/bin/sh\n: > %q\nexec %q "$@"\n' "$pkg/fake-ran.$name" "$real" > "fakebin/$name"
  /bin/chmod 755 "fakebin/$name"
done
: > "$go"
PATH=$pkg/fakebin:$PATH run path-flash "$exe"
ls fake-ran.* > t/path.ran 2>/dev/null

# Clean-up: release any tool still holding, then end whatever is left.
: > "$go"
wait_lock_free
for pid in "${started[@]}"; do
  kill -KILL -- "-$pid" 2>/dev/null
done
exit 0
