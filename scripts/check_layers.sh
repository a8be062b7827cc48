#!/usr/bin/env bash
# Checks that the folders of src/ use each other one way only:
#   app -> ui -> editor -> preview -> dialogs, album, settings -> model
# A file may include headers of its own folder and of the folders below it, never above. Each
# folder is also its own library linked the same way (src/CMakeLists.txt); this check names
# the file and line, where a link error would name a symbol.
set -euo pipefail
src="$(cd "$(dirname "$0")/../src" && pwd)"

declare -A below=(
  [model]=""
  [album]="model"
  [settings]="model"
  [dialogs]="model"
  [preview]="dialogs album model"
  [editor]="preview dialogs album model"
  [ui]="editor preview dialogs album settings model"
  [app]="ui editor preview dialogs album settings model"
)

status=0
for folder in "${!below[@]}"; do
  [ -d "$src/$folder" ] || { echo "src/$folder is missing"; status=1; continue; }
  allowed=" $folder ${below[$folder]} "
  while IFS=: read -r file line used; do
    if [[ "$allowed" != *" $used "* ]]; then
      echo "${file#"$src"/}:$line: src/$folder may not include from src/$used"
      status=1
    fi
  done < <(grep -rnoE '^#include "[a-z_]+/' "$src/$folder" | sed -E 's|#include "([a-z_]+)/$|\1|')
done
for folder in "$src"/*/; do
  name="$(basename "$folder")"
  [ -n "${below[$name]+set}" ] || { echo "src/$name has no place in the layers"; status=1; }
done
exit $status
