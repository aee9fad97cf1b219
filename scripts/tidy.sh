#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy on the C++ files changed against a base: by
# default the merge-base with main, or HEAD~1 where that is HEAD itself or there is no main (a
# clean clone of one branch). Uncommitted and new files count as changed. A changed header is
# checked through a source file of the sanitized tree that includes it.
#   bash scripts/tidy.sh            # the changed files
#   bash scripts/tidy.sh BASE       # changed against another commit
#   bash scripts/tidy.sh --all      # every file of the sanitized tree (minutes)
# Needs build-test/compile_commands.json: configure the sanitized tree first (scripts/test.sh
# does). Fails when clang-tidy finds anything.
set -euo pipefail
cd "$(dirname "$0")/.."
db=build-test/compile_commands.json
[ -f "$db" ] || { echo "tidy: no $db (configure build-test first)" >&2; exit 1; }
command -v clang-tidy >/dev/null || { echo "tidy: needs clang-tidy" >&2; exit 1; }
root=$(pwd)

# The source files the sanitized tree compiles, relative to the root.
mapfile -t known < <(python3 -c '
import json, os, sys
for entry in json.load(open(sys.argv[1])):
    print(os.path.relpath(os.path.join(entry["directory"], entry["file"]), sys.argv[2]))
' "$db" "$root" | sort -u)

if [ "${1:-}" = "--all" ]; then
  sources=("${known[@]}")
  headers=()
else
  base=${1:-}
  if [ -z "$base" ]; then
    if git rev-parse -q --verify main^{commit} >/dev/null; then base=$(git merge-base HEAD main); fi
    if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then base=HEAD~1; fi
  fi
  if ! git rev-parse -q --verify "$base^{commit}" >/dev/null; then
    echo "tidy: no base commit '$base' to compare with; nothing checked" >&2
    exit 0
  fi
  mapfile -t changed < <({
    git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h'
    git ls-files --others --exclude-standard -- '*.cpp' '*.h'
  } | sort -u)
  sources=()
  headers=()
  for f in "${changed[@]}"; do
    case $f in
      *.h) headers+=("$f") ;;
      *) sources+=("$f") ;;
    esac
  done
  # A header through its own source file, else a compiled file that includes it, maybe through
  # other headers.
  if [ ${#headers[@]} -gt 0 ]; then
    while read -r kind path; do
      if [ "$kind" = use ]; then sources+=("$path"); else echo "tidy: $path: no compiled file includes it; skipped"; fi
    done < <(printf '%s\n' "${known[@]}" | python3 -c '
import os, re, sys
known = [l.strip() for l in sys.stdin if l.strip()]
sources = [k for k in known if k.startswith(("src/", "tests/"))]
def name(path):  # how the project includes it
    for root in ("src/", "tests/"):
        if path.startswith(root): return path[len(root):]
    return path
files = {}
def includes(path):
    if path not in files:
        try: files[path] = set(re.findall(r"#include \"([^\"]+)\"", open(path, errors="replace").read()))
        except OSError: files[path] = set()
    return files[path]
headers = [h for root in ("src", "tests") for d, _, fs in os.walk(root) for h in
           (os.path.join(d, f) for f in fs) if h.endswith(".h")]
for h in sys.argv[1:]:
    own = h[:-2] + ".cpp"
    wanted, seen, found = {name(h)}, set(), own if own in known else None
    while not found and wanted - seen:
        seen |= wanted
        found = next((s for s in sources if includes(s) & wanted), None)
        wanted = wanted | {name(o) for o in headers if includes(o) & wanted}
    print("use", found) if found else print("skip", h)
' "${headers[@]}")
  fi
fi

# Only files the sanitized tree compiles have flags to be checked with (the browser's own files,
# the benchmarks and the fuzz targets are built elsewhere).
checked=()
for f in $(printf '%s\n' "${sources[@]}" | sort -u); do
  if printf '%s\n' "${known[@]}" | grep -qxF "$f"; then
    checked+=("$f")
  elif [ -f "$f" ]; then
    echo "tidy: $f is not in the sanitized tree; skipped"
  fi
done
if [ ${#checked[@]} -eq 0 ]; then
  echo "tidy: no changed C++ file to check"
  exit 0
fi

# Findings in the project's own headers are shown when the header was changed (or, with --all,
# always); the system's and GoogleTest's never.
if [ "${1:-}" = "--all" ]; then
  filter="^$root/(src|tests)/"
elif [ ${#headers[@]} -gt 0 ]; then
  filter="^$root/($(printf '%s\n' "${headers[@]}" | sed 's/[.]/[.]/g' | paste -sd '|'))\$"
else
  filter='^$'
fi
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
echo "tidy: ${#checked[@]} file(s)"
# GCC's warning options that clang lacks are not clang-tidy's concern.
printf '%s\n' "${checked[@]}" |
  xargs -P "$jobs" -n 1 clang-tidy -p build-test --quiet --header-filter="$filter" \
    --extra-arg=-Wno-unknown-warning-option 2>/dev/null ||
  { echo "tidy: clang-tidy found faults (above)" >&2; exit 1; }
echo "tidy: clean"
