#!/bin/sh
# Checks the administration program's layout: the core's layers, pages,
# transfer commands and shell include only what lies below them, product
# folders hold no test-only code, and no source sits directly in
# win32admin/core. Prints each breach and exits 1 when there is one.
set -u
cd "$(dirname "$0")/../win32admin" || exit 2

# Rank of each folder; a file may include its own rank or lower.
rank() {
    case $1 in
        base) echo 1 ;; wire) echo 2 ;; ui) echo 3 ;; server) echo 4 ;;
        model) echo 5 ;; pages) echo 6 ;; transfer) echo 7 ;; shell) echo 8 ;;
        *) echo 0 ;;
    esac
}

status=0
fail() { echo "layout: $*"; status=1; }

for f in core/*; do
    case $f in core/CMakeLists.txt) ;; *) [ -d "$f" ] || fail "$f: source directly in core/" ;; esac
done

for dir in core/base core/wire core/ui core/server core/model pages transfer core/shell; do
    own=$(rank "$(basename "$dir")")
    for f in "$dir"/*; do
        [ -f "$f" ] || continue
        case $f in
            *fixture* | *_test_ids.h | *_test.rc | *testheap*) fail "$f: test-only file in a product folder"; continue ;;
            *_test.cpp) continue ;;  # a test may reach any layer it tests against
            *.h | *.cpp) ;;
            *) continue ;;
        esac
        grep -n '^#include "' "$f" | while IFS= read -r line; do
            name=$(printf '%s\n' "$line" | sed 's/^[0-9]*:#include "\([^"]*\)".*/\1/')
            case $name in
                resource.h) continue ;;
                testing/*) echo "layout: $f: includes test-only $name"; continue ;;
                */*) ;;
                *) echo "layout: $f: \"$name\" does not name its layer"; continue ;;
            esac
            layer=${name%%/*}
            r=$(rank "$layer")
            if [ "$r" -eq 0 ]; then
                echo "layout: $f: \"$name\" is in no known layer"
            elif [ "$r" -gt "$own" ]; then
                echo "layout: $f: includes $name from a layer above it"
            fi
        done
    done
done > /tmp/check_layers.$$
if [ -s /tmp/check_layers.$$ ]; then cat /tmp/check_layers.$$; status=1; fi
rm -f /tmp/check_layers.$$
[ $status -eq 0 ] && echo "layout: every include names a layer at or below its own"
exit $status
