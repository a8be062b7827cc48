#!/bin/sh
# Redraws Lumifolio's toolbar icons and program icon with ImageMagick 6 (convert).
#
#   sh resources/icons/draw_icons.sh      (from anywhere; writes next to this script)
#
# Output:
#   create.png edit.png preview.png savedefaults.png help.png
#                      main window's toolbar icons, 32x32, transparent background
#   save.png caption.png title.png close.png
#                      album editor's toolbar icons, 32x32, transparent background
#   lumifolio.png      program icon, 256x256
#   lumifolio-64.png   program icon, 64x64
#   lumifolio-16.png lumifolio-32.png lumifolio-48.png lumifolio-128.png
#                      program icon in the other sizes of the desktop's icon theme
#
# Every picture is drawn at four times its size (and the program icon at 1024) and then
# scaled down, which gives smooth edges at the small size. The drawing uses no fonts,
# so the result does not depend on what fonts the machine has.
set -eu

cd "$(dirname "$0")"

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# One palette for all icons; the blue is the one of the album's navigation buttons.
INK='#2b3a4e'        # outlines
PAPER='#ffffff'
FOLD='#d5dde8'
LINE='#9aa8ba'       # text lines on a page
BLUE='#3d73b3'
SKY='#8dbbe8'
HILL='#5a9a4c'
HILL_DARK='#3f7a3c'
SUN='#f5c242'
GREEN='#3f9a4a'
PENCIL='#f0b63c'
PENCIL_DARK='#c98a1c'
WOOD='#f3d9a4'
ERASER='#e7868a'
METAL='#b8c2cf'
RED='#c8463f'

# icon NAME MVG: draws MVG on a transparent 128x128 canvas, writes NAME.png at 32x32
icon() {
    convert -size 128x128 xc:none -stroke "$INK" -strokewidth 6 \
        -draw "stroke-linejoin round stroke-linecap round $2" \
        -filter Lanczos -resize 32x32 -strip PNG32:"$1.png"
}

# A sheet of paper with a folded corner and four lines of text.
PAGE="
  fill $PAPER polygon 22,8 80,8 104,32 104,120 22,120
  fill $FOLD polygon 80,8 80,32 104,32
  stroke $LINE stroke-width 7
  line 36,52 90,52 line 36,68 90,68 line 36,84 90,84 line 36,100 72,100
  stroke $INK stroke-width 6"

# A framed photo: sky, sun and hills.
PHOTO="
  fill $PAPER roundrectangle 6,14 106,94 8,8
  fill $SKY rectangle 16,24 96,84
  stroke none fill $SUN circle 76,42 76,32
  fill $HILL polygon 16,84 16,70 40,46 62,68 74,58 96,80 96,84
  stroke $INK fill none rectangle 16,24 96,84"

# A floppy disk, for saving.
FLOPPY="
  fill $BLUE path 'M 14,10 L 96,10 L 116,30 L 116,112 Q 116,118 110,118 L 20,118 Q 14,118 14,112 Z'
  fill $METAL rectangle 34,10 86,44
  fill $INK stroke none rectangle 68,16 78,38
  stroke $INK fill $PAPER rectangle 28,62 102,118
  stroke $LINE stroke-width 6 line 40,80 90,80 line 40,96 76,96"

# A round green badge at the lower right, for "make" and "keep".
BADGE="
  fill $GREEN circle 98,98 98,126"

# create: a photo with a plus
icon create "
  $PHOTO
  $BADGE
  stroke $PAPER stroke-width 9 line 98,84 98,112 line 84,98 112,98"

# edit: a pencil over a page
icon edit "
  $PAGE
  push graphic-context
    translate 74,78 rotate -45
    fill $PENCIL polygon -34,-12 30,-12 30,12 -34,12
    stroke $PENCIL_DARK stroke-width 4 line -30,0 28,0
    stroke $INK stroke-width 6
    fill $METAL rectangle 30,-12 40,12
    fill $ERASER roundrectangle 40,-12 54,12 4,4
    fill $WOOD polygon -34,-12 -56,0 -34,12
    fill $INK polygon -56,0 -47,-5 -47,5
  pop graphic-context"

# preview: a magnifier over a page
icon preview "
  $PAGE
  stroke $INK stroke-width 18 line 84,84 112,112
  stroke $BLUE stroke-width 12 line 86,86 110,110
  stroke $INK stroke-width 6
  fill #dcecfbd0 circle 62,62 62,28
  fill none stroke $BLUE stroke-width 8 circle 62,62 62,32
  stroke $INK stroke-width 4 circle 62,62 62,26 circle 62,62 62,38
  stroke $PAPER stroke-width 5 fill none path 'M 46,54 A 18,18 0 0,1 58,44'"

# savedefaults: a floppy disk with a check mark
icon savedefaults "
  $FLOPPY
  stroke $INK stroke-width 6
  $BADGE
  stroke $PAPER stroke-width 9 fill none polyline 85,98 95,108 112,88"

# The album editor's toolbar.

# save: a floppy disk
icon save "$FLOPPY"

# caption: a photo with a line of text below it
icon caption "
  push graphic-context translate 8,-10 $PHOTO pop graphic-context
  stroke $BLUE stroke-width 10 line 18,98 110,98
  stroke $LINE stroke-width 7 line 34,116 94,116"

# title: a page whose heading is a large T
icon title "
  $PAGE
  stroke none fill $BLUE polygon 12,6 72,6 72,22 50,22 50,68 34,68 34,22 12,22
  stroke $INK fill none polygon 12,6 72,6 72,22 50,22 50,68 34,68 34,22 12,22"

# close: a cross in a red circle
icon close "
  fill $RED circle 64,64 64,6
  stroke $PAPER stroke-width 16 line 42,42 86,86 line 86,42 42,86"

# help: a question mark in a circle
icon help "
  fill $BLUE circle 64,64 64,6
  stroke $PAPER stroke-width 15 fill none
  path 'M 44,48 C 44,22 86,20 86,46 C 86,62 64,62 64,80'
  stroke none fill $PAPER circle 64,101 64,91"

# ---------------------------------------------------------------------------
# Program icon: three photos in a loose stack, the top one with hills and a sun
# ---------------------------------------------------------------------------
S=1024
# the scene on the top photo, with a soft sky
convert -size 760x560 gradient:'#5f9fdc'-'#d9ecf8' \
    -fill "$SUN" -stroke none -draw 'circle 560,170 560,100' \
    -fill '#ffffff' -draw 'roundrectangle 90,150 300,184 17,17' \
                    -draw 'circle 150,150 150,114' -draw 'circle 214,136 214,86' \
    -fill "$HILL" -draw 'path "M 0,560 L 0,360 C 120,260 230,250 340,330 C 430,390 520,300 600,260 C 680,230 730,260 760,290 L 760,560 Z"' \
    -fill "$HILL_DARK" -draw 'path "M 0,560 L 0,470 C 180,400 330,430 470,470 C 600,505 700,450 760,440 L 760,560 Z"' \
    "$TMP/scene.png"

# card W H FILL OUT: a white-bordered photo card with a dark rim
card() {
    convert -size "$1x$2" xc:none -fill "$PAPER" -stroke "$INK" -strokewidth 14 \
        -draw "roundrectangle 7,7 $(($1 - 8)),$(($2 - 8)) 30,30" "$4"
    convert "$4" \( -size "$(($1 - 100))x$(($2 - 100))" xc:"$3" \) \
        -geometry +50+50 -composite "$4"
}

card 860 660 '#c9ddf0' "$TMP/back.png"
card 860 660 '#f3dcc0' "$TMP/middle.png"
card 860 660 none "$TMP/front.png"
convert "$TMP/front.png" "$TMP/scene.png" -geometry +50+50 -composite \
    -fill none -stroke "$INK" -strokewidth 8 -draw 'rectangle 50,50 809,609' "$TMP/front.png"

# shadow IN OUT: the card with a soft shadow below and to the right
shadow() {
    convert "$1" \( +clone -background '#0b1a2e' -shadow 45x18+14+22 \) \
        +swap -background none -layers merge +repage "$2"
}
shadow "$TMP/back.png" "$TMP/back_s.png"
shadow "$TMP/middle.png" "$TMP/middle_s.png"
shadow "$TMP/front.png" "$TMP/front_s.png"

# laid out on a larger canvas so nothing is cut off, then fitted into the square
convert -size 1400x1400 xc:none \
    \( "$TMP/back_s.png" -background none -rotate -14 \) -gravity center -geometry -40-70 -composite \
    \( "$TMP/middle_s.png" -background none -rotate 9 \) -gravity center -geometry +40-30 -composite \
    \( "$TMP/front_s.png" -background none -rotate -3 \) -gravity center -geometry +0+90 -composite \
    -trim +repage -resize 976x976 -background none -gravity center -extent ${S}x${S} \
    "$TMP/program.png"
convert "$TMP/program.png" -filter Lanczos -resize 256x256 -strip PNG32:lumifolio.png
convert "$TMP/program.png" -filter Lanczos -resize 64x64 -strip PNG32:lumifolio-64.png
for size in 16 32 48 128; do
  convert "$TMP/program.png" -filter Lanczos -resize ${size}x${size} -strip PNG32:lumifolio-$size.png
done

echo "drawn:"
ls -l ./*.png
