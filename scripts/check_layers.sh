#!/usr/bin/env bash
# Checks that the folders of src/ use each other one way only:
#   app -> ui -> editor -> preview -> dialogs, album, settings -> model
# and so do the rooms of the engine inside src/album:
#   build -> stages -> pages -> scan -> media -> rebuild -> files -> host
#                                                         -> format
# A file may include headers of its own folder and of the folders below it, never above; a room
# of the engine, of its own room, the rooms below it and the folders below src/album. Each
# folder and room is also its own library linked the same way (src/CMakeLists.txt,
# src/album/CMakeLists.txt); this check names the file and line, where a link error would name
# a symbol.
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

declare -A belowRoom=(
  [host]=""
  [format]=""
  [files]="host"
  [rebuild]="files host format"
  [media]="rebuild files host format"
  [scan]="media rebuild files host format"
  [pages]="scan media rebuild files host format"
  [stages]="pages scan media rebuild files host format"
  [build]="stages pages scan media rebuild files host format"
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

album="$src/album"
for room in "${!belowRoom[@]}"; do
  [ -d "$album/$room" ] || { echo "src/album/$room is missing"; status=1; continue; }
  allowed=" $room ${belowRoom[$room]} "
  while IFS=: read -r file line used; do
    if [[ "$used" == album/* ]]; then
      used="${used#album/}"
      [[ "$allowed" == *" $used "* ]] && continue
      echo "${file#"$src"/}:$line: src/album/$room may not include from src/album/$used"
    else
      [[ " ${below[album]} " == *" $used "* ]] && continue
      echo "${file#"$src"/}:$line: src/album/$room may not include from src/$used"
    fi
    status=1
  done < <(grep -rnoE '^#include "[a-z_]+/([a-z_]+/)?' "$album/$room" | sed -E 's|#include "([a-z_/]+)/$|\1|')
done
for entry in "$album"/*; do
  name="$(basename "$entry")"
  [ "$name" = CMakeLists.txt ] && continue
  [ -d "$entry" ] && [ -n "${belowRoom[$name]+set}" ] && continue
  echo "src/album/$name has no room in the engine"
  status=1
done
exit $status
