# Small helpers for the install and package checks: each check prints one line, and the script
# ends with the totals and a status that says whether any check failed.
passed=0
failed=0

pass() { passed=$((passed + 1)); echo "ok   $1"; }
fail() { failed=$((failed + 1)); echo "FAIL $1"; shift; printf '     %s\n' "$@"; }

# expect_same NAME EXPECTED_FILE ACTUAL_FILE
expect_same() {
    if cmp -s "$2" "$3"; then pass "$1"; else fail "$1" "$(diff "$2" "$3" | head -n 20)"; fi
}

# expect_failure_line NAME COMMAND...: the command exits non-zero with one line on stderr.
expect_failure_line() {
    local name=$1 status=0; shift
    "$@" >"$work/failure.out" 2>"$work/failure.err" || status=$?
    local lines
    lines=$(wc -l <"$work/failure.err")
    if [ "$status" -ne 0 ] && [ "$lines" -eq 1 ]; then
        pass "$name"
    else
        fail "$name" "exit status $status, $lines lines on stderr:" "$(cat "$work/failure.err")"
    fi
}

# expect_names NAME ACTUAL_NAMES_FILE EXPECTED_NAMES...: the same set of names, in any order.
expect_names() {
    local name=$1 actual=$2; shift 2
    printf '%s\n' "$@" | sort >"$work/expected_names"
    sort "$actual" >"$work/actual_names"
    expect_same "$name" "$work/expected_names" "$work/actual_names"
}

# The export names of the kernel export list, one a line.
kernel_export_names() {
    sed -n 's/^ *X(\([A-Za-z]*\), *\([A-Za-z0-9_]*\),.*/\2/p' "$1"
}

finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
