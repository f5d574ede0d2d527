#!/bin/bash
# Installs every Debian package the build, the tests, the demo, the
# benchmark and the fuzz target use. Safe to run again.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
if [ "$(id -u)" != 0 ]; then echo "install-deps: run as root" >&2; exit 1; fi
apt-get update -qq
apt-get install -y -qq --no-install-recommends \
  build-essential g++ cmake ninja-build pkg-config \
  clang clang-tidy libclang-rt-14-dev \
  libgtest-dev libgmock-dev googletest libbenchmark-dev \
  libxml2-dev libhbaapi-dev libhbalinux2 libpcre2-dev libre2-dev \
  zip unzip util-linux findutils procps valgrind >/dev/null
