#!/usr/bin/env bash
# Times Lumifolio converting a 60 s 1080p HEVC clip (what phones record) into the album's H.264
# MP4 against the ffmpeg command line doing the same with the same encoders and settings, in
# the same run, and reports the ratio of the medians and the peak memory of each.
#
# Usage: bench/video_convert.sh [-b BINARY] [-r ROUNDS] [-w FOLDER]
#   -b BINARY  lumifolio-bench-video to measure (or LUMIFOLIO_BENCH_VIDEO=...; default
#              ../build/bin/lumifolio-bench-video, built by its target of the same name)
#   -r ROUNDS  timed runs of each command       (or ROUNDS=...; default 5)
#   -w FOLDER  where the work folder is made    (or WORK_PARENT=...; default: mktemp's choice)
# The clip is made once with libx265 from lavfi sources and kept in ~/.cache/lumifolio-bench.
# See bench/README.md.

set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
LUMIFOLIO_CLI=${LUMIFOLIO_BENCH_VIDEO:-$script_dir/../build/bin/lumifolio-bench-video}
cli=$LUMIFOLIO_CLI
parse_options 6,10 "$@"
need ffmpeg ffmpeg
need /usr/bin/time time
target=1.15 # at most this many times the command line's time

if [ ! -x "$cli" ]; then
    echo "No lumifolio-bench-video at $cli: cmake --build build --target lumifolio-bench-video" >&2
    exit 1
fi
if [ -n "$work_parent" ]; then
    work=$(mktemp -d "$work_parent/lumifolio-bench.XXXXXX")
else
    work=$(mktemp -d -t lumifolio-bench.XXXXXX)
fi
trap 'rm -rf "$work"' EXIT

cache=${XDG_CACHE_HOME:-$HOME/.cache}/lumifolio-bench
clip=$cache/hevc_1080p_60s.mov
if [ ! -s "$clip" ]; then
    echo "Making $clip once (a few minutes) ..."
    mkdir -p "$cache"
    ffmpeg -v error -y -f lavfi -i "testsrc2=s=1920x1080:r=30:d=60" -f lavfi -i "sine=f=440:d=60" \
        -c:v libx265 -preset ultrafast -x265-params log-level=none -pix_fmt yuv420p -c:a aac -b:a 128k \
        -shortest "$clip.part"
    mv "$clip.part" "$clip"
fi
echo "clip: $clip, $(stat -c %s "$clip") bytes; $(nproc) cores"

# Both write H.264 by x264 (preset veryfast, CRF 23, 8-bit 4:2:0, one thread per core, no sync
# lookahead) and AAC by FFmpeg's own encoder at 128 kb/s into an MP4 with its index first,
# without metadata; both decode on every core.
lumifolio=("$cli" "$clip" "$work" lumifolio.mp4)
command_line=(ffmpeg -v error -y -i "$clip" -map 0:v:0 -map 0:a:0 -map_metadata -1
    -c:v libx264 -preset veryfast -crf 23 -threads:v "$(nproc)" -x264-params sync-lookahead=0 -pix_fmt yuv420p
    -c:a aac -b:a 128k -movflags +faststart "$work/command_line.mp4")

ours=() theirs=()
for ((round = 1; round <= rounds; round++)); do
    timed "${lumifolio[@]}"
    ours+=("$took")
    timed "${command_line[@]}"
    theirs+=("$took")
    echo "round $round: Lumifolio ${ours[-1]} s, ffmpeg ${theirs[-1]} s"
done
# peak COMMAND...: the most memory the command held at once, in KB
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
our_peak=$(peak "${lumifolio[@]}")
their_peak=$(peak "${command_line[@]}")

our_median=$(median "${ours[@]}")
their_median=$(median "${theirs[@]}")
result=$(ratio "$our_median" "$their_median")
echo "median of $rounds: Lumifolio $our_median s, ffmpeg $their_median s"
echo "peak memory: Lumifolio $((our_peak / 1024)) MB, ffmpeg $((their_peak / 1024)) MB"
echo "sizes: Lumifolio $(stat -c %s "$work/lumifolio.mp4") bytes, ffmpeg $(stat -c %s "$work/command_line.mp4") bytes"
echo "ratio Lumifolio/ffmpeg: $result (target <= $target): $(verdict "$result" "$target")"
