#!/usr/bin/env bash
# What a Windows host developer gets from the release archive, unpacked into an empty folder
# and used as its README says, under Wine: the example host runs from a host folder made of
# bin/, the heap stand-in and Filter/; a caller that declares the exports __stdcall/__cdecl
# itself links against lib/quillon.dll.a with MinGW and against lib/quillon.lib with clang and
# lld-link, and gets the right pixels. An import library made by --out-implib from the
# undecorated names does not bind such a caller, which is why the archive's are made with -k.
#   win32_archive_test.sh ARCHIVE SOURCE_TREE WORK_FOLDER OUT_IMPLIB_LIBRARY
set -uo pipefail
archive=$1 source=$2 work=$3 out_implib=$4
. "$source/tests/install/checks.sh"
expected=$source/tests/install/expected
caller=$source/tests/install/decorated_caller.c

rm -rf "$work" && mkdir -p "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$archive") || { echo "cannot unpack $archive"; exit 1; }
root=$(echo "$work"/unpacked/*/)
root=${root%/}

missing=()
for path in README.txt bin/quillon.dll bin/tamarind.dll bin/Rozadiv.dll host-heap/KVHeap.dll \
            lib/quillon.dll.a lib/quillon.lib include/quillon.h include/quillon_exports.h \
            include/plugin_api.h include/kvheap.h include/quillon_version.h \
            Filter/tone_def.txt examples/quillon_example_host.c docs/reference.md; do
    [ -e "$root/$path" ] || missing+=("$path")
done
if [ ${#missing[@]} -eq 0 ]; then pass "the archive holds DLLs, import libraries, headers, Filter/"
else fail "the archive layout" "missing: ${missing[*]}"; fi

version=$(sed -n 's/#define QUILLON_VERSION_STRING "\(.*\)"/\1/p' "$root/include/quillon_version.h")
[ "$(basename "$archive")" = "quillon-$version-win32.zip" ] &&
    pass "the archive is named for version $version" || fail "archive name" "$archive"
for dll in bin/quillon.dll bin/tamarind.dll bin/Rozadiv.dll host-heap/KVHeap.dll; do
    if strings -el "$root/$dll" | grep -qx "$version" &&
        strings -el "$root/$dll" | grep -qx "ProductVersion"; then
        pass "$dll carries version $version in its VERSIONINFO"
    else
        fail "$dll VERSIONINFO" "no version $version resource"
    fi
done

# Each DLL exports exactly its interface, under the undecorated names.
check_dll_exports() {  # NAME DLL EXPECTED_NAMES...
    local name=$1 dll=$2; shift 2
    i686-w64-mingw32-objdump -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
        sed -n 's/^\s*\[ *[0-9]*\] //p' >"$work/exports"
    expect_names "$name" "$work/exports" "$@"
}
# shellcheck disable=SC2046
check_dll_exports "quillon.dll exports exactly the export list, undecorated" \
    "$root/bin/quillon.dll" $(kernel_export_names "$root/include/quillon_exports.h")
for plugin in tamarind Rozadiv; do
    check_dll_exports "$plugin.dll exports only the five plug-in functions" \
        "$root/bin/$plugin.dll" EnumFilter EnumParams ParamToString Execute ProcessFilter
done
check_dll_exports "KVHeap.dll exports only the heap functions" "$root/host-heap/KVHeap.dll" \
    KVAlloc KVFree KVLiveBlockCount

# A host folder, as the README tells a host developer to lay it out.
host=$work/host
mkdir -p "$host"
cp "$root"/bin/*.dll "$root/host-heap/KVHeap.dll" "$host/"
cp -r "$root/Filter" "$host/"

# wine_output NAME EXPECTED EXE ARGUMENTS...: the program's output, without the CR of text mode.
wine_output() {
    local name=$1 expected_file=$2; shift 2
    if wine "$@" </dev/null >"$work/wine.out" 2>"$work/wine.err"; then
        tr -d '\r' <"$work/wine.out" >"$work/wine.txt"
        expect_same "$name" "$expected_file" "$work/wine.txt"
    else
        fail "$name" "exit status $?" "$(tr -d '\r' <"$work/wine.err")"
    fi
}

if i686-w64-mingw32-gcc-posix -std=c11 -O2 -Wall -Wextra -Werror -I"$root/include" \
    "$root/examples/quillon_example_host.c" -o "$host/quillon_example_host.exe" 2>"$work/cc.log"; then
    pass "the example host builds against the archive's headers"
    wine_output "the example host runs a Rozadiv filter as natively" "$expected/rozadiv.txt" \
        "$host/quillon_example_host.exe"
    wine_output "the example host runs the tone filter with the archive's Filter folder" \
        "$expected/tamarind_tone.txt" "$host/quillon_example_host.exe" quillon.dll tamarind.dll 9
    expect_failure_line "the example host pointed at a missing library fails in one line" \
        wine "$host/quillon_example_host.exe" no-such-library.dll
else
    fail "the example host builds against the archive's headers" "$(cat "$work/cc.log")"
fi

# run_caller NAME EXE: the caller exits 0 only when every call gave the right pixels.
run_caller() {
    local status=0
    wine "$2" </dev/null >/dev/null 2>&1 || status=$?
    if [ "$status" -eq 0 ]; then pass "$1"; else fail "$1" "exit status $status"; fi
}

if i686-w64-mingw32-gcc-posix -O2 -Wall -Wextra -Werror "$caller" "$root/lib/quillon.dll.a" \
    -o "$host/mingw_caller.exe" 2>"$work/mingw.log"; then
    run_caller "a MinGW caller linked against quillon.dll.a gets the right pixels" \
        "$host/mingw_caller.exe"
else
    fail "a MinGW caller links against quillon.dll.a" "$(cat "$work/mingw.log")"
fi

if i686-w64-mingw32-gcc-posix -O2 "$caller" "$out_implib" -o "$work/unbound.exe" \
    2>"$work/unbound.log"; then
    fail "an import library of undecorated names leaves decorated callers unbound" "it linked"
elif grep -q "undefined reference to .*MMX_NormalBlend@16" "$work/unbound.log"; then
    pass "an import library of undecorated names leaves decorated callers unbound"
else
    fail "an import library of undecorated names leaves decorated callers unbound" \
        "$(cat "$work/unbound.log")"
fi

if clang-14 --target=i686-pc-windows-msvc -O2 -ffreestanding -fno-builtin -Wall -Wextra -Werror \
    -c "$caller" -o "$work/caller.obj" 2>"$work/clang.log" &&
    lld-link-14 /nodefaultlib /entry:main /subsystem:console "$work/caller.obj" \
        "$root/lib/quillon.lib" /out:"$host/clang_caller.exe" >>"$work/clang.log" 2>&1; then
    run_caller "a clang and lld-link caller linked against quillon.lib gets the right pixels" \
        "$host/clang_caller.exe"
else
    fail "a clang and lld-link caller links against quillon.lib" "$(cat "$work/clang.log")"
fi

finish
