// Makes a photo tree of awkward but legal Linux names, a background GIF and a cover photo, for
// the viewers' check. Usage: node make_tree.mjs PHOTOS_DIR BACKGROUND_GIF COVER_JPG
//
// The photos are as large as a camera's (4000x3000, or 3000x4000 held upright), so that every
// window must shrink them; the cover and one photo are as detailed (and as many bytes) as a real
// one; a few carry a long caption (XMP, read with --captions-from-photos) that stands beside or
// under the photo.
//
// ImageMagick reads "name:" as a format and "%" as a frame number in a file name, so every
// image is drawn under a plain name and then moved to its awkward one.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

// Short accented words are the only non-ASCII text: too little for a browser to guess UTF-8.
const Photos = [
  'Fjäll/Noël.jpg',
  'Fjäll/Straße.jpg',
  'Fjäll/Zoë.jpg',
  'Fjäll/Inner/Noël.jpg',                               // same name in another folder
  'Odd/!start.jpg',                                     // sorts before the quote, to refresh to it
  "Odd/'quoted.jpg",                                    // a quote right after URL= in a refresh
  'Odd/Day #2 at 50%: sea.jpg',                         // fragment, escape, scheme colon, blank
  "Odd/javascript:document.title='X';x=window.jpg",     // a bare name that reads as a script URL
  'Odd/tab\there.jpg',                                  // browsers strip tabs from addresses
  'Pairs/x.jpg',
  'Pairs/x$H.jpg',                                      // the slide-show twin's name of x
  'Trip/ lead.jpg',                                     // browsers strip a blank from an address's ends
  'Trip/back\\slash.jpg',                               // browsers read "\" as "/"
  'Trip/harbour.jpg',
  'TripTN/pier.jpg',                                    // the thumbnail page's name of Trip
  'summer/beach.jpg',
  'Summer/dunes.jpg',                                   // one file on a disk that ignores case
];

function convert(args) {
  // Debian's ImageMagick; a convert earlier on PATH may be a stand-in.
  const program = fs.existsSync('/usr/bin/convert') ? '/usr/bin/convert' : 'convert';
  execFileSync(program, args, { stdio: ['ignore', 'ignore', 'inherit'] });
}

function drawAs(target, args) {
  const plain = path.join(path.dirname(target), `plain-${process.pid}${path.extname(target)}`);
  convert([...args, plain]);
  fs.renameSync(plain, target);
}

// Photos whose caption is long enough to wrap over many lines beside or under the photo.
const Captioned = ['Odd/Day #2 at 50%: sea.jpg', 'Trip/harbour.jpg', 'Fjäll/Straße.jpg'];
const LongCaption = 'A long caption, as a traveller writes one: '
  + 'the harbour in the morning light, the boats coming in, gulls over the pier and the smell of the sea; '.repeat(4)
  + 'and in the evening the whole town on the quay.';

// The same photo with its caption as an XMP description, in an APP1 segment right after SOI.
function withCaption(jpeg, caption) {
  const packet = '<?xpacket begin="\ufeff" id="W5M0MpCehiHzreSzNTczkc9d"?>'
    + '<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">'
    + '<rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:description><rdf:Alt>'
    + `<rdf:li xml:lang="x-default">${caption}</rdf:li></rdf:Alt></dc:description></rdf:Description>`
    + '</rdf:RDF></x:xmpmeta><?xpacket end="w"?>';
  const body = Buffer.concat([Buffer.from('http://ns.adobe.com/xap/1.0/\0', 'latin1'), Buffer.from(packet, 'utf8')]);
  const header = Buffer.from([0xff, 0xe1, (body.length + 2) >> 8, (body.length + 2) & 0xff]);
  return Buffer.concat([jpeg.subarray(0, 2), header, body, jpeg.subarray(2)]);
}

// Photos with a camera's detail, as many bytes as a real one (a plasma fractal): what a slow
// link keeps a visitor waiting for. The others are of one colour, quick to draw.
const Detailed = ['Trip/ lead.jpg'];

// A camera's photo: every window has to shrink it.
function drawPhoto(target, colour, upright, detailed) {
  const fill = detailed ? ['-seed', '1', `plasma:${colour}-white`] : [`xc:${colour}`];
  drawAs(target, ['-size', upright ? '3000x4000' : '4000x3000', ...fill, '-quality', '85']);
}

function makeTree(photosDir, backgroundGif, coverJpg) {
  Photos.forEach((relative, index) => {
    const target = path.join(photosDir, relative);
    fs.mkdirSync(path.dirname(target), { recursive: true });
    // A colour of its own for each photo, so that a wrong photo is not mistaken for the right one.
    drawPhoto(target, `hsl(${(index * 360) / Photos.length},70%,50%)`, index % 2 === 1, Detailed.includes(relative));
    if (Captioned.includes(relative)) fs.writeFileSync(target, withCaption(fs.readFileSync(target), LongCaption));
  });
  fs.mkdirSync(path.dirname(backgroundGif), { recursive: true });
  drawAs(backgroundGif, ['-size', '8x8', 'pattern:checkerboard']);
  fs.mkdirSync(path.dirname(coverJpg), { recursive: true });
  drawPhoto(coverJpg, 'hsl(200,40%,40%)', false, true);
}

const [photosDir, backgroundGif, coverJpg] = process.argv.slice(2);
if (!photosDir || !backgroundGif || !coverJpg) {
  console.error('usage: node make_tree.mjs PHOTOS_DIR BACKGROUND_GIF COVER_JPG');
  process.exit(2);
}
makeTree(photosDir, backgroundGif, coverJpg);
