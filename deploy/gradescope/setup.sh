#!/usr/bin/env bash
# Gradescope runs this once, as root on Ubuntu 22.04, when it builds the autograder's image
# from the zip (setup.sh and run_autograder at its root, unpacked into /autograder/source).
# It installs what the checker needs and builds it, without its tests, into
# /autograder/console-check.
#
# The suite's source comes from the zip when it holds it (a folder "suite" beside this
# file), else from SUITE_REPOSITORY, set below to your copy of the suite.
set -euo pipefail
SUITE_REPOSITORY=${SUITE_REPOSITORY:-https://example.org/your/copy-of-this-suite.git}
root=${AUTOGRADER_ROOT:-/autograder}

apt-get update
# g++ 12 for C++20; bubblewrap for the sandbox; python3-pip for a CMake recent enough (the
# suite needs 3.25, Ubuntu 22.04 has 3.22); the interpreters that learners' programs use.
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  g++-12 make git ca-certificates bubblewrap python3 python3-pip
pip3 install --no-cache-dir 'cmake>=3.25' ninja

suite=$root/source/suite
if [ ! -f "$suite/CMakeLists.txt" ]; then
  suite=$root/suite
  rm -rf "$suite"
  git clone --depth 1 "$SUITE_REPOSITORY" "$suite"
fi
CXX=g++-12 cmake -S "$suite" -B "$root/console-check" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF
cmake --build "$root/console-check"
