# shellcheck shell=bash
# Shared by the benchmark scripts, which source it: their options, the work folder, timing and
# photo trees.

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

cli=${LUMIFOLIO_CLI:-$script_dir/../build/bin/lumifolio-cli}
rounds=${ROUNDS:-5}
work_parent=${WORK_PARENT:-}
baseline=${BASELINE_CLI:-}

usage() {
    sed -n "${usage_lines}p" "$0" | sed 's/^# \{0,1\}//'
}

# parse_options LINES ARG...: sets cli, baseline, rounds and work_parent from the options, and scenarios
# to the words after them; LINES (as 6,11) are the lines of the script's header that -h shows
parse_options() {
    usage_lines=$1
    shift
    local option OPTIND=1
    while getopts 'b:B:r:w:h' option; do
        case $option in
            b) cli=$OPTARG ;;
            B) baseline=$OPTARG ;;
            r) rounds=$OPTARG ;;
            w) work_parent=$OPTARG ;;
            h) usage; exit 0 ;;
            *) usage >&2; exit 2 ;;
        esac
    done
    shift $((OPTIND - 1))
    # shellcheck disable=SC2034 # read by the script that sourced this
    scenarios=("$@")
}

# start_run: checks ROUNDS and the binary, and makes the work folder, removed at exit
start_run() {
    if ! [[ $rounds =~ ^[1-9][0-9]*$ ]]; then
        echo "ROUNDS must be a whole number of 1 or more, not '$rounds'" >&2
        exit 2
    fi
    if [ ! -x "$cli" ]; then
        echo "No lumifolio-cli at $cli: build one or set LUMIFOLIO_CLI=/path/to/lumifolio-cli" >&2
        exit 1
    fi
    cli=$(cd "$(dirname "$cli")" && pwd)/$(basename "$cli")

    if [ -n "$work_parent" ]; then
        work=$(mktemp -d "$work_parent/lumifolio-bench.XXXXXX")
    else
        work=$(mktemp -d -t lumifolio-bench.XXXXXX)
    fi
    trap 'rm -rf "$work"' EXIT
    echo "lumifolio-cli: $cli"
    echo "work folder:   $work"
}

# mark NAME: sets the variable NAME to the seconds since the epoch, to the microsecond. No
# command substitution: its fork (several ms here) would be timed along with a command that
# takes a few tens of ms.
mark() {
    if [ -n "${EPOCHREALTIME:-}" ]; then
        printf -v "$1" '%s' "${EPOCHREALTIME/,/.}"
    else
        printf -v "$1" '%s' "$(date +%s.%N)"
    fi
}

# elapsed START END -> seconds, to the millisecond
elapsed() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'
}

# median NUMBER... -> the middle value (the mean of the two middle ones for an even count)
median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
        END { if (NR % 2) printf "%.3f", v[(NR + 1) / 2]; else printf "%.3f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# verdict VALUE TARGET -> PASS when VALUE <= TARGET, otherwise OVER
verdict() {
    awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "PASS" : "OVER" }'
}

# The content every photo gets: a small real JPEG when ImageMagick's convert can make one,
# otherwise a JPEG start marker; padded with random bytes to the wanted size.
# make_seed FILE BYTES
# A 64x48 JPEG of ImageMagick's gradient:orange-navy, at quality 50.
seed_jpeg=/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDABALDA4MChAODQ4SERATGCgaGBYWGDEjJR0oOjM9PDkzODdASFxOQERXRTc4UG1RV19iZ2hnPk1xeXBkeFxlZ2P/2wBDARESEhgVGC8aGi9jQjhCY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2P/wAARCAAwAEADASIAAhEBAxEB/8QAFgABAQEAAAAAAAAAAAAAAAAAAAQF/8QAFhABAQEAAAAAAAAAAAAAAAAAABNh/8QAFwEBAQEBAAAAAAAAAAAAAAAAAAUEBv/EABYRAQEBAAAAAAAAAAAAAAAAAAASE//aAAwDAQACEQMRAD8A0a6V1DXSuudwVrXV0rqGuldMC11dK6hrpXTAtdXSuoa6V0wLRV0rqGpVawZLXV0rqGpUwLXV0rqGpUwLXV0rqGpUwLRVKoalVrBktdUqhqVMC11SqGpUwLXVKoalTAt//9k=

make_seed() {
    local file=$1 bytes=$2
    # Without ImageMagick, the same gradient as it makes it: random bytes behind a JPEG's first
    # marker would make every photo a damaged one, whose size takes a reader far longer to give up on.
    if ! { command -v convert >/dev/null && convert -size 64x48 gradient:orange-navy "$file" 2>/dev/null \
           && [ "$(od -An -tx1 -N2 "$file" | tr -d ' ')" = ffd8 ]; }; then
        base64 -d >"$file" <<<"$seed_jpeg"
    fi
    local have
    have=$(stat -c %s "$file")
    if [ "$have" -lt "$bytes" ]; then
        head -c $((bytes - have)) /dev/urandom >>"$file"
    fi
}

# make_tree TREE PHOTOS FOLDERS BYTES: TREE/Folder_001 ... each holding its share of
# Photo_000001.jpg ... (names unique across the tree), all copies of one seed file.
make_tree() {
    local tree=$1 photos=$2 folders=$3 bytes=$4
    local per_folder=$((photos / folders)) number=0 f i folder name
    local seed=$work/seed.jpg
    echo "Making $tree: $photos photos of $bytes bytes in $folders folders ..."
    make_seed "$seed" "$bytes"
    mkdir -p "$tree"
    for ((f = 1; f <= folders; f++)); do
        printf -v folder '%s/Folder_%03d' "$tree" "$f"
        mkdir "$folder"
        local names=()
        for ((i = 0; i < per_folder; i++)); do
            number=$((number + 1))
            printf -v name '%s/Photo_%06d.jpg' "$folder" "$number"
            names+=("$name")
        done
        # tee writes the seed to many files in one process, far faster than one cp per photo;
        # 250 at a time stays well inside the usual limit of open files.
        for ((i = 0; i < per_folder; i += 250)); do
            tee "${names[@]:i:250}" <"$seed" >/dev/null
        done
    done
    rm -f "$seed"
}

# ImageMagick itself, not a wrapper of the same name earlier in PATH.
magick=/usr/bin/convert

# need COMMAND PACKAGE: installs the Debian package that brings the command when it is missing
# (as root, or through sudo), or stops saying what to install
need() {
    command -v "$1" >/dev/null && return
    echo "$1 is missing: installing the Debian package $2 ..."
    local as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    if ! "${as_root[@]}" apt-get install -y -q "$2" >/dev/null; then
        echo "Could not install $2: apt-get install $2" >&2
        exit 1
    fi
}

# make_camera_tree TREE PHOTOS FOLDER...: PHOTOS copies of one camera-sized photo (4000x3000 with
# detail: a plasma fractal compresses like a landscape) at JPEG quality camera_quality (90 unless
# set), IMG_0001.jpg ..., dealt in turn into the FOLDERs below TREE. Needs ImageMagick.
make_camera_tree() {
    local tree=$1 photos=$2 i folder
    shift 2
    local into=("$@")
    [ -x "$magick" ] || { echo "ImageMagick's convert is missing: apt-get install imagemagick" >&2; exit 1; }
    echo "Making $photos photos of 4000x3000 in ${#into[@]} folder(s) ..."
    "$magick" -size 4000x3000 plasma:fractal -quality "${camera_quality:-90}" "$work/seed.jpg"
    for ((i = 1; i <= photos; i++)); do
        folder=$tree/${into[(i - 1) % ${#into[@]}]}
        mkdir -p "$folder"
        cp "$work/seed.jpg" "$(printf '%s/IMG_%04d.jpg' "$folder" "$i")"
    done
    echo "each photo: $(stat -c %s "$work/seed.jpg") bytes"
}

# camera_album PHOTOS FOLDERS OPTION...: a camera tree of PHOTOS in FOLDERS folders at $tree,
# its photos listed in $work/list, and an album of it built once with the options at $album
camera_album() {
    local photos=$1 folders=$2
    shift 2
    tree=$work/photos album=$work/album
    # shellcheck disable=SC2046 # one word per folder
    make_camera_tree "$tree" "$photos" $(seq -f 'Folder_%g' "$folders")
    echo "$(nproc) cores"
    find "$tree" -name '*.jpg' | sort >"$work/list"
    mkdir "$album"
    build_album "$tree" "$album" "$@"
}

# build_album TREE OUT [OPTION...]: one quiet build of TREE into the existing folder OUT, empty
# or holding an album already (its closing "The album has been created" line is dropped;
# errors still show)
build_album() {
    local tree=$1 out=$2
    shift 2
    "$cli" build --title T --photos "$tree" --save-as "$out/album.htm" --yes --quiet "$@" >/dev/null
}

# timed COMMAND ARG...: runs the command in this shell and sets `took` to the seconds it took
timed() {
    local start end
    mark start
    "$@"
    mark end
    took=$(elapsed "$start" "$end")
}

# ratio A B -> A / B to two places
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}


# fetched_bytes PAGE...: the bytes a browser fetches to show the pages one after the other: each
# page, and each file they refer to (pictures, stylesheet, scripts) once, as it keeps them
fetched_bytes() {
    local page folder ref
    for page in "$@"; do
        echo "$page"
        folder=$(dirname "$page")
        grep -o -e ' src="[^"]*"' -e '<link [^>]*href="[^"]*"' "$page" | sed -e 's/.*="//' -e 's/"$//' \
            -e 's|\\|/|g' | while IFS= read -r ref; do realpath -m "$folder/$ref"; done
    done | sort -u | while IFS= read -r file; do stat -c %s "$file"; done | awk '{ sum += $1 } END { print sum }'
}

# make_varied_photos FOLDER: five camera-like photos of 4000x3000 at JPEG quality 92 in FOLDER
# (scene_1.jpg ...), made once and kept: fractal edges and fine texture under a lens's softness
# and a sensor's grain, a plasma landscape, a sky over fields with lettering, and a plasma
# overlaid with an automaton's fine structure. Quality per byte needs detail of every kind
# that photos hold; copies of one picture would weigh one kind only. Needs ffmpeg and ImageMagick.
make_varied_photos() {
    local folder=$1 ready=$1/.complete
    [ -e "$ready" ] && return
    [ -x "$magick" ] || { echo "ImageMagick's convert is missing: apt-get install imagemagick" >&2; exit 1; }
    command -v ffmpeg >/dev/null || { echo "ffmpeg is missing: apt-get install ffmpeg" >&2; exit 1; }
    echo "Making five varied photos of 4000x3000 in $folder (once; a few minutes) ..."
    mkdir -p "$folder"
    local lens="gblur=sigma=0.7,noise=alls=5:allf=t" png=$folder/scene.png
    ffmpeg -v error -y -f lavfi -i "mandelbrot=size=4000x3000:start_scale=0.02:start_x=-0.7435:start_y=0.1314:maxiter=2000,trim=start_frame=20:end_frame=21,$lens" -frames:v 1 "$png"
    "$magick" "$png" -quality 92 "$folder/scene_1.jpg"
    ffmpeg -v error -y -f lavfi -i "mandelbrot=size=4000x3000:start_scale=0.5:start_x=-0.75:start_y=0.1,$lens" -frames:v 1 "$png"
    "$magick" "$png" -quality 92 "$folder/scene_2.jpg"
    "$magick" -size 4000x3000 -seed 7 plasma:fractal -blur 0x0.5 -attenuate 0.25 +noise Gaussian -quality 92 \
        "$folder/scene_3.jpg"
    "$magick" -size 4000x1200 gradient:'#5b8fd0'-'#d8e6f5' \( -size 4000x1800 -seed 3 plasma:green-brown -blur 0x0.6 \) \
        -append -font DejaVu-Sans -pointsize 160 -fill white -stroke black -strokewidth 3 \
        -annotate +600+900 'Harbour 2026' -attenuate 0.25 +noise Gaussian -quality 92 "$folder/scene_4.jpg"
    ffmpeg -v error -y -f lavfi -i "cellauto=size=4000x3000:rule=110:random_fill_ratio=0.5:seed=3,gblur=sigma=1.0" -frames:v 1 "$png"
    "$magick" -size 4000x3000 -seed 11 plasma:fractal "$png" -compose overlay -composite -attenuate 0.2 \
        +noise Gaussian -quality 92 "$folder/scene_5.jpg"
    rm -f "$png"
    [ "$(find "$folder" -name 'scene_*.jpg' | wc -l)" -eq 5 ] || { echo "Could not make the photos" >&2; exit 1; }
    touch "$ready"
}
