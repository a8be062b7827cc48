// Makes a photo tree of awkward but legal Linux names, and a background GIF, for the viewers'
// check. Usage: node make_tree.mjs PHOTOS_DIR BACKGROUND_GIF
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

function makeTree(photosDir, backgroundGif) {
  Photos.forEach((relative, index) => {
    const target = path.join(photosDir, relative);
    fs.mkdirSync(path.dirname(target), { recursive: true });
    // A colour of its own for each photo, so that a wrong photo is not mistaken for the right one.
    const colour = `hsl(${(index * 360) / Photos.length},70%,50%)`;
    drawAs(target, ['-size', '48x32', `xc:${colour}`, '-quality', '85']);
  });
  fs.mkdirSync(path.dirname(backgroundGif), { recursive: true });
  drawAs(backgroundGif, ['-size', '8x8', 'pattern:checkerboard']);
}

const [photosDir, backgroundGif] = process.argv.slice(2);
if (!photosDir || !backgroundGif) {
  console.error('usage: node make_tree.mjs PHOTOS_DIR BACKGROUND_GIF');
  process.exit(2);
}
makeTree(photosDir, backgroundGif);
