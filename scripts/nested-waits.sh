#!/usr/bin/env bash
# Lists every wait in a loop of its own in the views (src/ui, or the folders
# and files given) as "file:line: what", and fails when there is one. The
# `nested_waits` test runs it over src/ui.
#
# A view never waits for an answer: while a nested loop runs, whatever it
# lets happen (the user leaving the page, a switch of the language making it
# anew, the window quitting) may destroy the view, and the code after the
# wait then runs on in a freed object. A question asks with open() and a
# callback bound to its asker (ConfirmPrompt, FilePanel); a menu pops up and
# hands its choice to a connection bound to the view. Refused:
#   - QEventLoop;
#   - exec() of a dialog or a menu, and Qt's static dialogs that run one
#     (QMessageBox::warning…, QFileDialog::get…, QInputDialog::get…,
#     QColorDialog::getColor, QFontDialog::getFont);
#   - the work session's prompts (SessionPrompts::alert, savePath, openPath,
#     ask), which wait for their answer, anywhere but in the session's own views;
# allowed: a drag's exec() (QDrag), whose loop is the window system's own
# and after which a view touches nothing, and the files named below.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- src/ui
mapfile -t files < <(find "$@" -name '*.cpp' -o -name '*.h' | sort)
[ ${#files[@]} -gt 0 ] || exit 0

# The one place that owns a nested loop, as "file|reason".
allowed=(
    "src/ui/session/SessionDialogs.cpp|the work session's prompts answer the process-wide session manager, not a page, and its replace question answers yes or no where it is asked"
)

found="$(awk -v root="$PWD" -v allowed="$(printf '%s\n' "${allowed[@]}")" '
    BEGIN {
        n = split(allowed, rows, "\n")
        for (i = 1; i <= n; i++) {
            bar = index(rows[i], "|")
            if (bar > 0)
                ok[substr(rows[i], 1, bar - 1)] = 1
        }
    }
    FNR == 1 {
        file = FILENAME
        if (index(file, root "/") == 1)
            file = substr(file, length(root) + 2)
    }
    ok[file] { next }
    # Comments say what the code must not do.
    { line = $0; sub(/\/\/.*$/, "", line) }
    line ~ /QEventLoop/ { print file ":" FNR ": a QEventLoop"; next }
    line ~ /(QMessageBox::(warning|information|question|critical|about)|QFileDialog::get[A-Za-z]*|QInputDialog::get[A-Za-z]*|QColorDialog::getColor|QFontDialog::getFont)[ \t]*\(/ {
        print file ":" FNR ": a static dialog that waits in a loop of its own"; next
    }
    line ~ /SessionPrompts::(alert|savePath|openPath|ask)[ \t]*\(/ && file !~ /^src\/ui\/session\// {
        print file ":" FNR ": a work-session prompt, which waits for its answer"; next
    }
    line ~ /(^|[^A-Za-z0-9_])exec[ \t]*\(/ && line !~ /[Dd]rag[A-Za-z0-9_]*(->|\.)exec[ \t]*\(/ {
        print file ":" FNR ": an exec() that waits in a loop of its own"; next
    }
' "${files[@]}")"

if [ -n "$found" ]; then
    printf '%s\n' "$found"
    printf '%d waits in a loop of their own in the views: ask with open() and a callback bound to the asker (ConfirmPrompt, FilePanel), or pop a menu up\n' \
        "$(printf '%s\n' "$found" | wc -l)" >&2
    exit 1
fi
