#!/usr/bin/env bash
# What a Linux host developer gets from `cmake --install`: the layout, versioned libraries that
# show only their exports, and the example host built against the installed tree with
# find_package and with pkg-config (from a moved copy of the tree: the .pc files are relocatable).
#   install_test.sh BUILD_TREE SOURCE_TREE WORK_FOLDER
set -uo pipefail
build=$1 source=$2 work=$3
. "$source/tests/install/checks.sh"
expected=$source/tests/install/expected

rm -rf "$work" && mkdir -p "$work"
prefix=$work/prefix
missing=()
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "install failed"; exit 1; }

for path in include/quillon/quillon.h include/quillon/quillon_exports.h \
            include/quillon/plugin_api.h include/quillon/kvheap.h \
            lib/libquillon.so lib/libKVHeap.so lib/quillon/plugins/tamarind.so \
            lib/quillon/plugins/Rozadiv.so share/quillon/Filter/tone_def.txt \
            lib/cmake/quillon/quillonConfig.cmake lib/cmake/quillon/quillonConfigVersion.cmake \
            lib/pkgconfig/quillon.pc lib/pkgconfig/quillon-plugin-api.pc \
            share/doc/quillon/reference.md share/doc/quillon/examples/quillon_example_host.c; do
    [ -e "$prefix/$path" ] || missing+=("$path")
done
if [ ${#missing[@]} -eq 0 ]; then
    pass "the install lays out headers, libraries, plug-ins, the Filter folder and both packages"
else
    fail "the install layout" "missing: ${missing[*]}"
fi

# The libraries a host links are versioned; the plug-ins are modules opened by path.
soname() { readelf -d "$1" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p'; }
major=$(sed -n 's/#define QUILLON_VERSION_MAJOR //p' "$prefix/include/quillon/quillon_version.h")
for library in libquillon libKVHeap; do
    actual=$(soname "$prefix/lib/$library.so")
    if [ "$actual" = "$library.so.$major" ]; then pass "$library has SONAME $actual"
    else fail "$library SONAME" "expected $library.so.$major, found '$actual'"; fi
done

# Each installed library exports exactly its interface and nothing else.
check_exports() {  # NAME LIBRARY EXPECTED_NAMES...
    local name=$1 library=$2; shift 2
    nm -D --defined-only "$library" | awk '{print $3}' >"$work/exports"
    expect_names "$name" "$work/exports" "$@"
}
# shellcheck disable=SC2046
check_exports "libquillon.so exports exactly the export list" "$prefix/lib/libquillon.so" \
    $(kernel_export_names "$source/include/quillon_exports.h")
check_exports "libKVHeap.so exports only the heap functions" "$prefix/lib/libKVHeap.so" \
    KVAlloc KVFree KVLiveBlockCount
for plugin in tamarind Rozadiv; do
    check_exports "$plugin.so exports only the five plug-in functions" \
        "$prefix/lib/quillon/plugins/$plugin.so" EnumFilter EnumParams ParamToString Execute \
        ProcessFilter
done

# run_example NAME EXPECTED EXECUTABLE ARGUMENTS...
run_example() {
    local name=$1 expected_file=$2; shift 2
    if "$@" >"$work/example.out" 2>"$work/example.err"; then
        expect_same "$name" "$expected_file" "$work/example.out"
    else
        fail "$name" "$(cat "$work/example.err")"
    fi
}

# find_package: the example's own CMake project as installed, pointed at the prefix.
if cmake -S "$prefix/share/doc/quillon/examples" -B "$work/with-cmake" -DCMAKE_PREFIX_PATH="$prefix" >"$work/cmake.log" 2>&1 &&
    cmake --build "$work/with-cmake" >>"$work/cmake.log" 2>&1; then
    pass "the example host builds with find_package(quillon)"
    host=$work/with-cmake/quillon_example_host
    run_example "the find_package build runs a Rozadiv filter" "$expected/rozadiv.txt" "$host"
    run_example "the find_package build runs the tone filter with the installed Filter folder" \
        "$expected/tamarind_tone.txt" "$host" "$prefix/lib/libquillon.so.$major" \
        "$prefix/lib/quillon/plugins/tamarind.so" 9
    expect_failure_line "the example host pointed at a missing library fails in one line" \
        "$host" "$work/no-such-library.so"
    if grep -q "no-such-library.so.*No such file" "$work/failure.err"; then
        pass "the example host says why the library did not load"
    else
        fail "the example host says why the library did not load" "$(cat "$work/failure.err")"
    fi
else
    fail "the example host builds with find_package(quillon)" "$(tail -n 20 "$work/cmake.log")"
fi

# The imported targets link: a caller bound at link time to the kernels and the heap stand-in.
if cmake -S "$source/tests/install/linked_caller" -B "$work/linked" \
    -DCMAKE_PREFIX_PATH="$prefix" >"$work/linked.log" 2>&1 &&
    cmake --build "$work/linked" >>"$work/linked.log" 2>&1 &&
    "$work/linked/linked_caller" >>"$work/linked.log" 2>&1; then
    pass "quillon::quillon and quillon::kvheap link a caller that gets the right answers"
else
    fail "quillon::quillon and quillon::kvheap link a caller" "$(tail -n 20 "$work/linked.log")"
fi

# pkg-config, from the tree moved elsewhere.
moved=$work/moved
mv "$prefix" "$moved"  # nothing may still point at the old place
export PKG_CONFIG_PATH=$moved/lib/pkgconfig
version=$(pkg-config --modversion quillon)
[ "$version" = "$(sed -n 's/#define QUILLON_VERSION_STRING "\(.*\)"/\1/p' \
    "$moved/include/quillon/quillon_version.h")" ] &&
    pass "pkg-config reports version $version" || fail "pkg-config version" "$version"
plugindir=$(pkg-config --variable=plugindir quillon-plugin-api)
libdir=$(pkg-config --variable=libdir quillon)
# shellcheck disable=SC2046
if cc -std=c11 -Wall -Wextra -Werror $(pkg-config --cflags quillon quillon-plugin-api) \
    -DDEFAULT_KERNEL_LIBRARY="\"$libdir/libquillon.so.$major\"" \
    -DDEFAULT_PLUGIN="\"$plugindir/Rozadiv.so\"" \
    "$source/examples/quillon_example_host.c" -o "$work/pkg-config-host" \
    $(pkg-config --libs quillon) -ldl 2>"$work/cc.log"; then
    pass "the example host builds with pkg-config from a moved tree"
    run_example "the pkg-config build runs from the moved tree" "$expected/rozadiv.txt" \
        "$work/pkg-config-host"
else
    fail "the example host builds with pkg-config" "$(cat "$work/cc.log")"
fi

# shellcheck disable=SC2046
if cc -std=c11 -Wall -Wextra -Werror "$source/tests/install/linked_caller/linked_caller.c" \
    $(pkg-config --cflags --libs quillon) -lKVHeap -Wl,-rpath,"$libdir" \
    -o "$work/pkg-config-linked" 2>"$work/cc.log" && "$work/pkg-config-linked"; then
    pass "pkg-config's flags link a caller to the moved tree's libquillon"
else
    fail "pkg-config's flags link a caller to the moved tree's libquillon" "$(cat "$work/cc.log")"
fi

finish
