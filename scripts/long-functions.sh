#!/usr/bin/env bash
# Lists the functions of src/ (or the folders and files given) of 150 lines
# or more (LIMIT= another), longest first, as "lines  file:line  name: why",
# and fails when one of them has no reason named below. The `long_functions`
# test runs it over src/.
#   LIMIT=100 bash scripts/long-functions.sh [FOLDER|FILE…]
#
# It reads the layout clang-format writes, not C++. A function's body opens
# with a brace alone on its line, at file scope or in a class body, and
# closes with a brace alone at the same indentation. Its head is the run of
# lines above that opening brace, after a blank line, a comment, a
# preprocessor line, an access label, a Q_ macro line or a line that ends
# what came before (in ";" or "}", but for a constructor's initializer and
# inside the head's open parentheses). A brace alone after a line ending in
# "{", "," or "(" opens an element of a list, and one under a class head the
# class. A function is named by the word before its first "(" outside
# template brackets, with its class when defined in one. Code laid out
# otherwise (formatting turned off, a closing brace alone on a line of a raw
# string) is misread.
set -euo pipefail
cd "$(dirname "$0")/.."
limit="${LIMIT:-150}"
[ $# -gt 0 ] || set -- src
mapfile -t files < <(find "$@" -name '*.cpp' -o -name '*.h' | sort)
[ ${#files[@]} -gt 0 ] || exit 0

# A function stays whole past the limit only for one of these reasons, as
# "file name|reason". One that splits into well-named steps is split instead.
reasons=(
    "src/coordination/rules/RegionTable.cpp RegionRules::makeTable|one data table: each country's row reads beside the next, with its sources and the day they were checked"
)

listed="$(awk -v limit="$limit" -v root="$PWD" -v reasons="$(printf '%s\n' "${reasons[@]}")" '
    BEGIN {
        n = split(reasons, rows, "\n")
        for (i = 1; i <= n; i++) {
            bar = index(rows[i], "|")
            if (bar > 0)
                why[substr(rows[i], 1, bar - 1)] = substr(rows[i], bar + 1)
        }
    }
    FNR == 1 {
        file = FILENAME
        if (index(file, root "/") == 1)
            file = substr(file, length(root) + 2)
        head = 0; inside = 0; classes = 0; prev = ""
    }
    # Inside a body only its closing brace counts.
    inside {
        if ($0 == indent "}") {
            inside = 0
            lines = FNR - head + 1
            if (lines >= limit)
                report(lines, name())
            head = 0
        }
        next
    }
    # The end of the innermost class.
    classes && index($0, classIndent[classes] "}") == 1 {
        classes--
        head = 0
        next
    }
    /^[ \t]*\{$/ && head > 0 && prev !~ /[{,(][ \t]*$/ {
        lead = substr($0, 1, length($0) - 1)
        if (signature ~ /^[ \t]*(template[ \t]*<.*>[ \t]*)?(class|struct|union)[ \t]/) {
            classes++
            classIndent[classes] = lead
            match(signature, /(class|struct|union)[ \t]+[A-Za-z_][A-Za-z_0-9]*/)
            className[classes] = substr(signature, RSTART, RLENGTH)
            sub(/^[a-z]+[ \t]+/, "", className[classes])
            head = 0
        } else {
            inside = 1
            indent = lead
        }
        prev = $0
        next
    }
    # A head whose parentheses are still open (a lambda among the initializers
    # of a constructor) runs on, whatever its lines end in.
    head > 0 && parens > 0 {
        add()
        next
    }
    # A line that ends what came before: the head of a function starts after it.
    $0 == "" || $0 ~ /^[ \t]*(\/\/|\/\*|\*|#)/ || $0 ~ /^(namespace|extern)/ || $0 ~ /^[ \t]*\}/ ||
    ($0 ~ /[;}][ \t]*(\/\/.*)?$/ && $0 !~ /^[ \t]*[,:][ \t]/) ||
    $0 ~ /^[ \t]*(public|protected|private|signals|Q_SIGNALS)([ \t]+(slots|Q_SLOTS))?[ \t]*:[ \t]*$/ ||
    $0 ~ /^[ \t]*Q_[A-Z_]+(\(.*\))?[ \t]*$/ {
        head = 0
        prev = $0
        next
    }
    {
        add()
    }
    function add(    code) {
        if (head == 0) {
            head = FNR
            signature = ""
            parens = 0
        }
        signature = signature " " $0
        prev = $0
        code = $0
        gsub(/"([^"\\]|\\.)*"/, "", code)
        sub(/\/\/.*/, "", code)
        parens += gsub(/\(/, "(", code) - gsub(/\)/, ")", code)
    }
    # The word before the parameters: the first "(" outside template brackets
    # (but for an operator, whose name may hold either).
    function name(    text, depth, i, c, words, count, qualified) {
        text = signature
        if (text !~ /operator/) {
            depth = 0
            for (i = 1; i <= length(text); i++) {
                c = substr(text, i, 1)
                if (c == "<")
                    depth++
                else if (c == ">")
                    depth--
                else if (c == "(" && depth == 0)
                    break
            }
            text = substr(text, 1, i - 1)
        } else {
            sub(/\(.*/, "", text)
        }
        count = split(text, words, /[ \t*&]+/)
        qualified = words[count]
        if (qualified !~ /::/)
            for (i = classes; i >= 1; i--)
                qualified = className[i] "::" qualified
        return qualified
    }
    function report(lines, called,    key) {
        key = file " " called
        printf "%5d  %s:%d  %s: %s\n", lines, file, head, called, key in why ? why[key] : "no reason named"
    }
' "${files[@]}")"
[ -n "$listed" ] || exit 0
sort -rn <<<"$listed"
unnamed="$(grep -c ': no reason named$' <<<"$listed" || true)"
[ "$unnamed" -eq 0 ] || {
    echo "$unnamed of them name no reason in scripts/long-functions.sh"
    exit 1
}
