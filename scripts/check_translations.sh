#!/usr/bin/env bash
# Checks that each translation in translations/ translates every text of src/ and no text the
# program no longer has: a text added or changed without its translation fails here.
# Usage: check_translations.sh LUPDATE (the path of Qt 6's lupdate)
set -euo pipefail
lupdate="$1"
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

status=0
for ts in "$root"/translations/*.ts; do
  # lupdate marks, in a copy, what the sources now say: new and changed texts "unfinished",
  # texts that are gone "vanished" or "obsolete".
  copy="$work/$(basename "$ts")"
  cp "$ts" "$copy"
  # The English one holds only the plural forms of the texts that count.
  only=()
  [[ "$ts" != *_en.ts ]] || only=(-pluralonly)
  "$lupdate" -silent -locations none "${only[@]}" "$root/src" -ts "$copy"
  if grep -qE 'type="(unfinished|vanished|obsolete)"' "$copy"; then
    echo "${ts#"$root"/} is not up to date with src/ (run the lumifolio_lupdate target, then translate):"
    grep -B3 -E 'type="(unfinished|vanished|obsolete)"' "$copy" | grep -E '<source>|<name>|type=' || true
    status=1
  fi
done
exit $status
