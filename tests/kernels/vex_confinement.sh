#!/usr/bin/env bash
# usage: vex_confinement.sh LIBRARY "OBJECT;OBJECT;..."
# The AVX2 level must stay inside its own build, or the library faults on a processor with SSE2
# only. Fails when VEX-encoded code (a v-prefixed SSE or AVX instruction, or a ymm or zmm
# register) appears in an object of quillon_core other than the *_avx2.cpp ones, or in the
# linked library in a function outside the isa_avx2 and avx2_kernels namespaces: there it would
# be a weak copy of shared code that the linker took from an AVX2 unit. Also fails when the
# library holds no AVX2 code at all, so that the check cannot pass by seeing nothing.
set -euo pipefail
library=$1
IFS=';' read -r -a objects <<<"$2"

# Prints "function<TAB>instruction" for every VEX-encoded instruction of a binary.
vex_instructions() {
    objdump -d -C -w --no-show-raw-insn "$1" | awk -F'\t' '
        /^[0-9a-f]+ <.*>:$/ { name = substr($0, index($0, "<") + 1); sub(/>:$/, "", name) }
        NF >= 2 && $1 ~ /^ *[0-9a-f]+:$/ {
            split($2, words, " ")
            mnemonic = words[1]
            vmx = mnemonic ~ /^(verr|verw|vmcall|vmclear|vmfunc|vmlaunch|vmptrld|vmptrst|vmread|vmresume|vmwrite|vmxoff|vmxon|vmrun|vmload|vmsave|vmmcall)$/
            if ((mnemonic ~ /^v/ && !vmx) || $2 ~ /%[yz]mm/) print name "\t" $2
        }'
}

status=0
for object in "${objects[@]}"; do
    case $object in *_avx2.cpp.o | *_avx2.cpp.obj) continue ;; esac
    found=$(vex_instructions "$object" | head -n 3)
    if [ -n "$found" ]; then
        echo "VEX code in $(basename "$object"), which is not an AVX2 unit:"
        echo "$found"
        status=1
    fi
done

all=$(vex_instructions "$library")
escaped=$(printf '%s\n' "$all" | grep -v -e 'isa_avx2::' -e 'avx2_kernels::' | grep . || true)
if [ -n "$escaped" ]; then
    echo "VEX code in $(basename "$library") outside the AVX2 build:"
    printf '%s\n' "$escaped" | cut -f1 | sort -u | head -n 20
    status=1
fi
if [ -z "$all" ]; then
    echo "$(basename "$library") holds no AVX2 code"
    status=1
fi
[ $status -eq 0 ] && echo "VEX code only in the AVX2 build ($(printf '%s\n' "$all" | cut -f1 | sort -u | wc -l) functions)"
exit $status
