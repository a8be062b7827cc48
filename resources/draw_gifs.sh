#!/bin/sh
# Redraws Lumifolio's bundled GIF pictures with ImageMagick 6 (convert).
#
#   sh resources/draw_gifs.sh          (from anywhere; writes next to this script)
#
# Output:
#   next.gif previous.gif contents.gif home.gif views.gif show.gif stop.gif
#                      navigation buttons, 32x32, transparent corners
#   photoph.gif        200x150 placeholder photo for the design preview page
#   Themes/*.gif       seamlessly tileable page backgrounds, 128x128
#
# Everything is drawn at four times the final size and scaled down, so edges
# are smooth; noise uses fixed seeds so a redraw gives the same pictures.
set -eu

cd "$(dirname "$0")"
mkdir -p Themes

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# ---------------------------------------------------------------------------
# Navigation buttons
# ---------------------------------------------------------------------------
# A rounded square with a soft blue top-to-bottom gradient, a thin darker
# rim and a white glyph.  Glyphs are MVG drawing commands on a 128x128 canvas.

BTN_TOP='#8dbbe8'
BTN_BOTTOM='#3d73b3'
BTN_RIM='#2f5d94'
BTN_SHADOW='#234a78'

button() {
    name=$1
    glyph=$2
    convert -size 128x128 gradient:"$BTN_TOP"-"$BTN_BOTTOM" \
        \( -size 128x128 xc:black -fill white \
           -draw 'roundrectangle 2,2 125,125 26,26' \) \
        -alpha off -compose CopyOpacity -composite -compose Over \
        -fill none -stroke "$BTN_RIM" -strokewidth 4 \
        -draw 'roundrectangle 4,4 123,123 24,24' \
        \( -size 128x128 xc:none -fill "$BTN_SHADOW" -stroke none \
           -draw "$glyph" -channel A -evaluate multiply 0.45 +channel \
           -roll +0+4 \) -composite \
        -fill white -stroke none -draw "$glyph" \
        -filter Box -resize 32x32 \
        -channel A -threshold 50% +channel \
        -strip "$name.gif"
}

# arrow pointing right
ARROW_RIGHT='polygon 30,54 66,54 66,32 100,64 66,96 66,74 30,74'
# arrow pointing left (mirror image)
ARROW_LEFT='polygon 98,54 62,54 62,32 28,64 62,96 62,74 98,74'

button next "$ARROW_RIGHT"
button previous "$ARROW_LEFT"

# contents: three bulleted lines
button contents "
  circle 36,38 44,38
  circle 36,64 44,64
  circle 36,90 44,90
  roundrectangle 52,33 98,43 5,5
  roundrectangle 52,59 98,69 5,5
  roundrectangle 52,85 98,95 5,5"

# home: a house with a roof, a chimney and a door
button home "
  polygon 64,24 106,64 94,64 64,36 34,64 22,64
  rectangle 82,30 92,50
  polygon 64,40 92,66 92,100 36,100 36,66
  fill $BTN_BOTTOM
  rectangle 57,74 71,100"

# views: a 3x3 grid of small squares (thumbnails)
button views "
  rectangle 28,28 47,47  rectangle 55,28 74,47  rectangle 82,28 101,47
  rectangle 28,55 47,74  rectangle 55,55 74,74  rectangle 82,55 101,74
  rectangle 28,82 47,101 rectangle 55,82 74,101 rectangle 82,82 101,101"

# show: a play triangle
button show 'polygon 46,30 98,64 46,98'

# stop: a square
button stop 'roundrectangle 38,38 90,90 6,6'

# ---------------------------------------------------------------------------
# Placeholder photo: sky, sun, clouds, rolling hills
# ---------------------------------------------------------------------------
convert -size 800x600 gradient:'#5f9fdc'-'#d9ecf8' \
    \( -size 800x600 xc:none -fill '#fff6c4' \
       -draw 'circle 590,170 590,100' -blur 0x28 \) -composite \
    -fill '#ffe27a' -draw 'circle 590,170 590,118' \
    -fill '#ffffff' -draw 'roundrectangle 90,128 300,160 16,16' \
                    -draw 'circle 140,130 140,98' \
                    -draw 'circle 195,112 195,66' \
                    -draw 'circle 252,128 252,92' \
    -fill '#f1f6fb' -draw 'roundrectangle 340,232 470,252 10,10' \
                    -draw 'circle 375,233 375,213' \
                    -draw 'circle 412,224 412,196' \
                    -draw 'circle 446,236 446,216' \
    -fill '#8fb98a' \
    -draw 'path "M 0,380 C 120,300 230,290 360,350 S 600,300 800,330 L 800,600 L 0,600 Z"' \
    -fill '#5f9a55' \
    -draw 'path "M 0,450 C 160,380 300,400 450,440 S 700,400 800,420 L 800,600 L 0,600 Z"' \
    -fill '#3f7a3c' \
    -draw 'path "M 0,530 C 200,480 420,500 560,540 S 740,520 800,510 L 800,600 L 0,600 Z"' \
    -filter Box -resize 200x150 \
    -dither None -treedepth 8 -colors 128 -strip photoph.gif

# ---------------------------------------------------------------------------
# Tileable theme backgrounds (128x128)
# ---------------------------------------------------------------------------
# With "-virtual-pixel tile" every blur reads across the opposite edge, so the
# results wrap around seamlessly.  Each texture is then squeezed into a narrow
# band of tones and cut down to a few colours, which keeps it subtle and small.

T=128

# noise FILE SEED: a grey random-noise field
noise() {
    convert -seed "$2" -size ${T}x${T} xc:gray50 +noise Random \
        -colorspace Gray "$1"
}

# tint IN DARK LIGHT STEPS OUT: stretch a grey texture over the tones from
# DARK to LIGHT and map it onto STEPS evenly spaced colours between them
tint() {
    convert -size 1x"$4" gradient:"$2"-"$3" "$TMP/palette.gif"
    convert "$1" -normalize -colorspace sRGB -type TrueColor \
        +level-colors "$2","$3" +dither -remap "$TMP/palette.gif" \
        -strip "$5"
}

# paper: soft cloudiness with a fine grain, on cream
noise "$TMP/n1.png" 11
noise "$TMP/n2.png" 12
convert "$TMP/n1.png" -virtual-pixel tile -blur 0x6 -auto-level "$TMP/cloud.png"
convert "$TMP/n2.png" -virtual-pixel tile -blur 0x0.7 -auto-level "$TMP/grain.png"
convert "$TMP/cloud.png" "$TMP/grain.png" -compose Blend \
        -define compose:args=60 -composite "$TMP/paper.png"
tint "$TMP/paper.png" '#ece5d3' '#fbf8ef' 10 Themes/paper.gif

# linen: criss-crossed threads on light grey-beige
noise "$TMP/n3.png" 21
convert "$TMP/n3.png" -virtual-pixel tile -motion-blur 0x10+0 \
        -motion-blur 0x10+180 -auto-level "$TMP/h.png"
convert "$TMP/n3.png" -virtual-pixel tile -motion-blur 0x10+90 \
        -motion-blur 0x10+270 -auto-level "$TMP/v.png"
convert "$TMP/h.png" "$TMP/v.png" -compose Multiply -composite "$TMP/linen.png"
tint "$TMP/linen.png" '#d8d2c4' '#f0ece2' 10 Themes/linen.gif

# slate: dark blue-grey stone with gentle cloudiness
noise "$TMP/n4.png" 31
noise "$TMP/n5.png" 32
convert "$TMP/n4.png" -virtual-pixel tile -blur 0x10 -auto-level "$TMP/big.png"
convert "$TMP/n5.png" -virtual-pixel tile -blur 0x1.2 -auto-level "$TMP/small.png"
convert "$TMP/big.png" "$TMP/small.png" -compose Blend \
        -define compose:args=55 -composite "$TMP/slate.png"
tint "$TMP/slate.png" '#363c44' '#4d5560' 10 Themes/slate.gif

# sand: warm beige with fine grit over soft drifts
noise "$TMP/n6.png" 41
noise "$TMP/n7.png" 42
convert "$TMP/n6.png" -virtual-pixel tile -blur 0x0.5 -auto-level "$TMP/grit.png"
convert "$TMP/n7.png" -virtual-pixel tile -blur 0x8 -auto-level "$TMP/dune.png"
convert "$TMP/dune.png" "$TMP/grit.png" -compose Blend \
        -define compose:args=70 -composite "$TMP/sand.png"
tint "$TMP/sand.png" '#d9c6a0' '#efe3c8' 10 Themes/sand.gif

# dots: small soft dots in a staggered grid on off-white
convert -size 64x64 xc:'#f6f4ef' -fill '#dcd7cc' \
    -draw 'circle 16,16 16,21' -draw 'circle 48,48 48,53' \
    -filter Box -resize 32x32 \
    \( +clone \) +append \( +clone \) -append \
    \( +clone \) +append \( +clone \) -append \
    -dither None -colors 8 -strip Themes/dots.gif

echo "drawn:"
ls -l ./*.gif Themes/*.gif
