#!/usr/bin/env bash
# The generated pages in docs/ are what the generator makes from today's export list and
# catalogues, and every picture they show is there.
#   docs_current_test.sh GENERATOR DOCS_FOLDER WORK_FOLDER TAMARIND ROZADIV
set -uo pipefail
generator=$1 docs=$2 work=$3
. "$(dirname "$0")/../install/checks.sh"

rm -rf "$work" && mkdir -p "$work"
if ! "$generator" "$work" "$4" "$5" 2>"$work/generator.err"; then
    fail "the reference pages can be generated" "$(cat "$work/generator.err")"
    finish
    exit
fi
for page in kernel_exports.md filters.md; do
    if cmp -s "$docs/$page" "$work/$page"; then
        pass "docs/$page matches the export list and the catalogues"
    else
        fail "docs/$page matches the export list and the catalogues" \
            "$(diff "$docs/$page" "$work/$page" | head -n 20)" \
            "regenerate it with: cmake --build build --target reference_docs"
    fi
done
missing=$(grep -ho '](images/[^)]*)' "$docs"/*.md | sed 's/](\(.*\))/\1/' | sort -u |
          while read -r image; do [ -f "$docs/$image" ] || echo "$image"; done)
if [ -z "$missing" ]; then pass "every picture in the reference is in docs/images"
else fail "every picture in the reference is in docs/images" "missing: $missing"; fi
finish
