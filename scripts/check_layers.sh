#!/bin/sh
# Checks the administration program's layout: the core's layers, the page
# folders, the transfer folders and the shell include only what lies below
# them, a page reaches another page only through a header that page offers
# for it, product folders hold no test-only code, and no source sits
# directly in win32admin/core, win32admin/pages or win32admin/transfer.
# Prints each breach and exits 1 when there is one.
set -u
cd "$(dirname "$0")/../win32admin" || exit 2

# Rank of each folder, by the first part of an include's path; a file may
# include its own folder and the folders of a lower rank. The pages
# (rank 8) do not include each other, nor do the transfer commands
# (rank 12).
rank() {
    case $1 in
        base) echo 1 ;; wire) echo 2 ;; ui) echo 3 ;; server) echo 4 ;; model) echo 5 ;;
        attributes) echo 6 ;; common) echo 7 ;;
        users | profiles | access | tunnels | configuration | proxy | pools | statistics) echo 8 ;;
        shared) echo 9 ;; rif) echo 10 ;; usersfile) echo 11 ;;
        export | import | report) echo 12 ;;
        shell) echo 13 ;;
        *) echo 0 ;;
    esac
}

# The headers a page offers another page: "<including folder> <header>".
offered() {
    cat <<'EOF'
profiles users/users_notices.h
profiles users/user_classes.h
profiles users/user_fixed.h
proxy configuration/config_notices.h
EOF
}

status=0
fail() { echo "layout: $*"; status=1; }

for top in core pages transfer; do
    for f in "$top"/*; do
        case $f in "$top"/CMakeLists.txt) ;; *) [ -d "$f" ] || fail "$f: source directly in $top/" ;; esac
    done
done

folders="core/base core/wire core/ui core/server core/model"
for f in pages/* transfer/*; do
    [ -d "$f" ] || continue
    case $f in transfer/testdata) continue ;; esac
    folders="$folders $f"
done
folders="$folders core/shell"

for dir in $folders; do
    own_name=$(basename "$dir")
    own=$(rank "$own_name")
    [ "$own" -eq 0 ] && { echo "layout: $dir: a folder of no known rank"; continue; }
    find "$dir" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*_test.rc' -o -name '*fixture*' -o -name '*testheap*' \) |
    while IFS= read -r f; do
        case $f in
            */fuzz/*) continue ;;  # a fuzz target and its seeds, like a test
            *fixture* | *_test_ids.h | *_test.rc | *testheap*) echo "layout: $f: test-only file in a product folder"; continue ;;
            *_test.cpp) continue ;;  # a test may reach any layer it tests against
        esac
        grep -n '^#include "' "$f" | while IFS= read -r line; do
            name=$(printf '%s\n' "$line" | sed 's/^[0-9]*:#include "\([^"]*\)".*/\1/')
            case $name in
                resource.h) continue ;;
                testing/*) echo "layout: $f: includes test-only $name"; continue ;;
                */*) ;;
                *) echo "layout: $f: \"$name\" does not name its folder"; continue ;;
            esac
            folder=${name%%/*}
            r=$(rank "$folder")
            if [ "$r" -eq 0 ]; then
                echo "layout: $f: \"$name\" is in no known folder"
            elif [ "$r" -gt "$own" ]; then
                echo "layout: $f: includes $name from a folder above it"
            elif [ "$r" -eq "$own" ] && [ "$folder" != "$own_name" ] &&
                 ! offered | grep -qx "$own_name $name"; then
                echo "layout: $f: includes $name, which $folder/ does not offer to $own_name/"
            fi
        done
    done
done > /tmp/check_layers.$$
if [ -s /tmp/check_layers.$$ ]; then cat /tmp/check_layers.$$; status=1; fi
rm -f /tmp/check_layers.$$
[ $status -eq 0 ] && echo "layout: every include names a folder at or below its own, or a header offered to it"
exit $status
