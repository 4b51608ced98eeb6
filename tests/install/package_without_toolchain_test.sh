#!/usr/bin/env bash
# `./run package` on a machine without the Win32 toolchain stops at once with one clear line,
# before it builds or installs anything.
#   package_without_toolchain_test.sh SOURCE_TREE WORK_FOLDER
set -uo pipefail
source=$1 work=$2
. "$source/tests/install/checks.sh"

# A PATH with only what the script needs before it looks for the toolchain.
rm -rf "$work" && mkdir -p "$work/bin"
for tool in bash dirname nproc; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
expect_failure_line "./run package without the Win32 toolchain fails in one line" \
    env PATH="$work/bin" BUILD_ROOT="$work/builds" bash "$source/run" package
if grep -q "Win32 toolchain" "$work/failure.err" && [ ! -e "$work/builds" ]; then
    pass "it names the missing toolchain and builds nothing"
else
    fail "it names the missing toolchain and builds nothing" "$(cat "$work/failure.err")"
fi
finish
