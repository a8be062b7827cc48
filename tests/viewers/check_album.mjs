// Opens a built album from disk in Debian's Chromium and Firefox, as a viewer of the album
// would, and checks every page: the character set, every image, the background, every link and
// refresh target, and what each of them leads to. Then it clicks through the album and waits
// for a few slide-show steps; fits the photos into windows of four sizes, and moves through the
// album by keys and swipes. Every fault is printed as one FAIL line; the exit code is 1 if there
// was any.
//
// usage: node check_album.mjs --album HOME.htm --photos DIR
//            [--browsers chromium,firefox] [--slideshow SECTION] [--steps N]

import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';

import { albumPages } from './album_pages.mjs';
import { inBrowser, Launches } from './browsers.mjs';
import { Check, summary, visible } from './report.mjs';
import { decodePathname } from './url_path.mjs';

const LoadTimeout = 30000;
// A click that has not started a navigation by then did not follow its link.
const ClickTimeout = 4000;
// The refresh delay is 5 s: a step earlier than 3 s or later than 15 s is a fault.
const SlideMinimum = 3000;
const SlideTimeout = 15000;
// A key or swipe that is to do nothing has not started a navigation by then.
const NothingTimeout = 1500;

// ---- files and URLs ------------------------------------------------------------------------

let albumRoot = '';

function shown(file) {
  const relative = path.relative(albumRoot, file);
  return relative.startsWith('..') ? file : relative;
}

function isFile(file) {
  try {
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

// Where an address leads, or why it leads nowhere.
function resolveTarget(address) {
  let url;
  try {
    url = new URL(address);
  } catch {
    return { error: `${JSON.stringify(address)} is not a valid URL` };
  }
  if (url.protocol !== 'file:')
    return { error: `${JSON.stringify(address)} is a ${url.protocol} URL, not a file of the album` };
  const file = decodePathname(url.pathname);
  if (!isFile(file)) {
    const cut = url.hash || url.search ? ` (the browser cut ${JSON.stringify(url.search + url.hash)} off as query or fragment)` : '';
    return { error: `${JSON.stringify(address)} is the path ${JSON.stringify(file)}, which is not a file${cut}` };
  }
  return { file };
}

// A photo's name as its pages show it: leading digits, blanks and punctuation are passed over
// (they only order the photos).
function shownName(fileName) {
  return fileName.replace(/\.jpg$/i, '').replace(/^[\x00-\x39]+/, '') || 'No title';
}

// The sections a viewer expects: every folder that holds photos, with the names shown.
function expectedSections(photosDir) {
  const sections = [];
  const walk = (dir) => {
    const entries = fs.readdirSync(dir, { withFileTypes: true });
    const photos = entries.filter((e) => e.isFile() && /\.jpg$/i.test(e.name)).map((e) => shownName(e.name).trim());
    if (photos.length) sections.push({ folder: path.relative(photosDir, dir), name: path.basename(dir).trim(), photos });
    for (const e of entries) if (e.isDirectory()) walk(path.join(dir, e.name));
  };
  walk(photosDir);
  return sections;
}

// ---- checks on the album's files, without a browser ----------------------------------------

function checkFiles(pages) {
  const check = new Check('files', 'album folder');
  for (const page of pages) {
    const closings = (fs.readFileSync(page, 'latin1').match(/<\/html>/gi) ?? []).length;
    if (closings !== 1)
      check.fail(`${shown(page)} holds ${closings} </html>: two pages were written into one file`);
  }
  // The album is meant for disks that ignore letter case too.
  for (const folder of ['', 'Sections', 'Pages', 'Photos', 'Bitmaps']) {
    const dir = path.join(albumRoot, folder);
    if (!fs.existsSync(dir)) continue;
    const seen = new Map();
    for (const name of fs.readdirSync(dir)) {
      const key = name.toLowerCase();
      if (seen.has(key))
        check.fail(`${path.join(folder, seen.get(key))} and ${path.join(folder, name)} are one file on a disk that ignores letter case`);
      else seen.set(key, name);
    }
  }
  check.done();
}

// ---- what a page shows, read in the page ---------------------------------------------------

// Runs in the page. Everything is read in one go, so that a slide-show page cannot move on
// between reads.
async function readPage() {
  const startTag = (element) => element.outerHTML.slice(0, element.outerHTML.indexOf('>') + 1);
  const meta = (name) => document.querySelector(`meta[name="${name}" i]`)?.content ?? '';
  const text = (selector) => document.querySelector(selector)?.textContent.trim() ?? '';

  // The refresh's address, parsed as the HTML standard says browsers do.
  const refreshTarget = (content) => {
    const match = /^\s*[\d.]*\s*[;,]?\s*(?:url\s*=\s*)?/i.exec(content);
    let address = content.slice(match[0].length);
    const quote = address[0];
    if (quote === '"' || quote === "'") {
      const end = address.indexOf(quote, 1);
      address = address.slice(1, end < 0 ? undefined : end);
    }
    try {
      return new URL(address, document.baseURI).href;
    } catch {
      return address;  // reported as not a valid URL
    }
  };

  const loadImage = (url) => new Promise((resolve) => {
    const image = new Image();
    const timer = setTimeout(() => resolve(false), 5000);
    image.onload = () => { clearTimeout(timer); resolve(image.naturalWidth > 0); };
    image.onerror = () => { clearTimeout(timer); resolve(false); };
    image.src = url;
  });

  // Pictures loaded lazily do not hold the load event back: they are waited for here.
  await Promise.all([...document.images].map((image) => image.complete ? null : new Promise((resolve) => {
    image.addEventListener('load', resolve);
    image.addEventListener('error', resolve);
    setTimeout(resolve, 5000);
  })));

  const refresh = document.querySelector('meta[http-equiv="refresh" i]');
  const holder = document.querySelector('.photo');
  let background = null;
  if (holder) {
    const css = getComputedStyle(holder).backgroundImage;
    const url = /^url\("?(.*?)"?\)$/.exec(css)?.[1] ?? '';
    background = { css, url, loaded: url ? await loadImage(url) : false };
  }
  return {
    url: location.href,
    characterSet: document.characterSet,
    title: document.title,
    type: meta('pagetype'),
    section: text('p.section'),
    photoName: text('#photoname'),
    captionLength: text('#caption').length,
    // A short UTF-8 word read in a legacy code page shows as "Ã«" or "Ã¤".
    garbled: /Ã.|Â|\uFFFD/.exec(document.body?.innerText ?? '')?.[0] ?? '',
    refresh: refresh ? { content: refresh.content, target: refreshTarget(refresh.content) } : null,
    background,
    stylesheets: [...document.querySelectorAll('link[rel~="stylesheet" i]')]
      .map((link) => ({ tag: startTag(link), href: link.href, loaded: link.sheet !== null })),
    images: [...document.images]
      .map((img) => ({ tag: startTag(img), src: img.src, loaded: img.complete && img.naturalWidth > 0 })),
    links: [...document.querySelectorAll('a[href]')].map((a) => ({
      tag: startTag(a),
      href: a.href,
      title: a.title,
      text: a.textContent.trim(),
      inContent: a.closest('p.content') !== null,
      thumbnail: a.querySelector('img[title]')?.title ?? null,
    })),
  };
}

// ---- every page, one by one ----------------------------------------------------------------

async function visitPage(page, browserName, file) {
  const check = new Check(browserName, shown(file));
  let info = null;
  try {
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load', timeout: LoadTimeout });
    info = await page.evaluate(readPage);
  } catch (error) {
    check.fail(`could not be opened: ${error.message}`);
  }
  if (info) checkPage(check, info);
  return { check, info };
}

function checkPage(check, info) {
  if (info.characterSet !== 'UTF-8')
    check.fail(`read as ${info.characterSet}, not UTF-8`);
  if (info.garbled)
    check.fail(`shows garbled text ("${info.garbled}")`);
  if (!info.type)
    check.fail('has no pagetype meta');
  for (const sheet of info.stylesheets)
    if (!sheet.loaded) check.fail(`stylesheet ${sheet.tag} (${sheet.href}) did not load`);
  for (const image of info.images)
    if (!image.loaded) check.fail(`image ${image.tag} (${image.src}) did not load`);
  if (info.type === 'photopage' || info.type === 'slideshowpage') {
    const background = info.background;
    if (!background) check.fail('has no element of class "photo"');
    else if (!background.url) check.fail(`.photo has no background image (background-image: ${background.css})`);
    else if (!background.loaded) check.fail(`.photo's background image ${background.url} did not load`);
  }
  for (const link of info.links) {
    const target = resolveTarget(link.href);
    link.file = target.file;
    if (target.error) check.fail(`link ${link.tag}: ${target.error}`);
  }
  if (info.type === 'slideshowpage' && !info.refresh)
    check.fail('slide-show page has no refresh');
  if (info.refresh) {
    const target = resolveTarget(info.refresh.target);
    info.refresh.file = target.file;
    if (target.error) check.fail(`refresh "${info.refresh.content}": ${target.error}`);
  }
}

// ---- what each link leads to -----------------------------------------------------------------

// What the page a link or refresh leads to must be, by the kind of link. Each rule gives the
// expected pagetype and, where it matters, section and photo name.
function expectation(from, link) {
  const same = { section: from.section };
  switch (link.title.toLowerCase()) {
    case 'home page': return { type: 'homepage' };
    case 'thumbnail view': return { type: 'thumbnailpage', ...same };
    case 'list view': return { type: 'categorypage', ...same };
    case 'section contents': return { type: 'categorypage', ...same };
    case 'start slide show': return { type: 'slideshowpage', ...same, photoName: from.photoName };
    case 'stop slide show': return { type: 'photopage', ...same, photoName: from.photoName };
    case 'next': case 'previous': return { type: 'photopage', ...same, otherThan: from.photoName };
  }
  if (from.type === 'homepage' && link.inContent) return { type: 'categorypage', section: link.text };
  if (from.type === 'categorypage' && link.inContent) return { type: 'photopage', ...same, photoName: link.text };
  if (from.type === 'thumbnailpage' && link.thumbnail !== null) return { type: 'photopage', ...same, photoName: link.thumbnail };
  return null;
}

function mismatch(expected, target) {
  const wrong = [];
  if (target.type !== expected.type) wrong.push(`a ${target.type || 'page without pagetype'} instead of a ${expected.type}`);
  if (expected.section !== undefined && target.section !== expected.section)
    wrong.push(`section "${target.section}" instead of "${expected.section}"`);
  if (expected.photoName !== undefined && target.photoName !== expected.photoName)
    wrong.push(`photo "${target.photoName}" instead of "${expected.photoName}"`);
  if (expected.otherThan !== undefined && target.photoName === expected.otherThan)
    wrong.push(`the same photo "${target.photoName}" again`);
  return wrong.join(', ');
}

// The slide show moves on to the next photo's slide-show page, and after the last photo home.
function refreshExpectation(from, visited) {
  const next = from.links.find((link) => link.title.toLowerCase() === 'next');
  if (!next) return { type: 'homepage' };
  const nextPhoto = next.file && visited.get(next.file)?.info;
  return { type: 'slideshowpage', section: from.section, ...(nextPhoto ? { photoName: nextPhoto.photoName } : {}) };
}

function checkTargets(visited) {
  for (const { check, info } of visited.values()) {
    if (!info) continue;
    for (const link of info.links) {
      const expected = link.file && expectation(info, link);
      const target = expected && visited.get(link.file)?.info;
      const wrong = target && mismatch(expected, target);
      if (wrong) check.fail(`link ${link.tag} leads to ${shown(link.file)}: ${wrong}`);
    }
    const target = info.refresh?.file && visited.get(info.refresh.file)?.info;
    const wrong = target && mismatch(refreshExpectation(info, visited), target);
    if (wrong) check.fail(`refresh "${info.refresh.content}" leads to ${shown(info.refresh.file)}: ${wrong}`);
  }
}

// Every photo of the tree is listed under its folder's section.
function checkListed(browserName, visited, sections) {
  const check = new Check(browserName, 'list pages');
  const lists = [...visited.values()].map((v) => v.info).filter((info) => info?.type === 'categorypage');
  for (const section of sections) {
    const list = lists.find((info) => info.section === section.name &&
      section.photos.every((photo) => info.links.some((link) => link.inContent && link.text === photo)));
    if (list) continue;
    const partial = lists.filter((info) => info.section === section.name);
    if (!partial.length) {
      check.fail(`no list page has the section "${section.name}" (folder ${section.folder})`);
      continue;
    }
    const listed = partial.flatMap((info) => info.links.filter((link) => link.inContent).map((link) => link.text));
    const missing = section.photos.filter((photo) => !listed.includes(photo));
    check.fail(`section "${section.name}" (folder ${section.folder}) does not list ${missing.map((m) => `"${m}"`).join(', ')}`);
  }
  check.done();
}

// ---- clicking through ------------------------------------------------------------------------

// Clicks the element that find() returns in the page and says where the browser went.
async function click(page, find, arg) {
  const handle = await page.evaluateHandle(find, arg);
  const element = handle.asElement();
  if (!element) return { error: 'not found' };
  const tag = await element.evaluate((a) => a.outerHTML.slice(0, a.outerHTML.indexOf('>') + 1));
  // An image inside a link is where a viewer clicks, and its box is never split across lines.
  const target = (await element.$('img')) ?? element;
  const navigation = page.waitForNavigation({ timeout: ClickTimeout, waitUntil: 'load' })
    .then(() => null, (error) => error);
  await target.click();
  const error = await navigation;
  if (error && /timeout/i.test(error.message)) {
    const title = await page.evaluate(() => document.title).catch(() => '?');
    return { tag, error: `clicking it did not leave the page (document.title is now "${title}")` };
  }
  return { tag, error: null };
}

// Where the browser is now, as an album page, or why it is not on one.
async function landing(page) {
  const url = page.url();
  if (url.startsWith('about:neterror')) {
    // Firefox's error page names the file it could not open.
    const query = new URLSearchParams(url.slice(url.indexOf('?') + 1));
    return { error: `the browser shows its error page "${query.get('e')}" for ${query.get('u')}` };
  }
  if (!url.startsWith('file:')) return { error: `the browser shows ${url}, not a page of the album` };
  const target = resolveTarget(url);
  if (target.error) return { error: `landed on ${target.error}` };
  const info = await page.evaluate(readPage).catch((error) => ({ unreadable: error.message }));
  if (info.unreadable) return { error: `landed on ${shown(target.file)}, which could not be read: ${info.unreadable}` };
  return { file: target.file, info };
}

const byText = (text) => [...document.querySelectorAll('p.content a')].find((a) => a.textContent.trim() === text);
const byTitle = (title) => [...document.querySelectorAll('a[title]')].find((a) => a.title === title);
const firstThumbnail = () => document.querySelector('a img[title]')?.closest('a');

// Follows one link by clicking it; returns the page landed on, or null after reporting what went wrong.
async function follow(check, page, step, expected, albumTitle) {
  const { tag, error } = await click(page, step.find, step.arg);
  const where = `${step.name}${tag ? ` ${tag}` : ''}`;
  if (error) {
    check.fail(`${where}: ${error}`);
    return null;
  }
  const landed = await landing(page);
  if (landed.error) {
    check.fail(`${where}: ${landed.error}`);
    return null;
  }
  if (landed.info.title !== albumTitle)
    check.fail(`${where} landed on ${shown(landed.file)} titled "${landed.info.title}", not "${albumTitle}"`);
  // Past a wrong page the rest of the walk would only repeat this fault.
  const wrong = mismatch(expected, landed.info);
  if (wrong) check.fail(`${where} landed on ${shown(landed.file)}: ${wrong}`);
  return wrong ? null : landed.info;
}

// Home, the section, its thumbnails, the first photo, its slide show and back, then Next
// through the section in the order of its list page, and home again.
async function walkSection(page, browserName, homePage, section, albumTitle) {
  const check = new Check(browserName, `clicking through section "${section.name}"`);
  const step = (name, find, arg) => ({ name, find, arg });
  const go = (how, expected) => follow(check, page, how, { section: section.name, ...expected }, albumTitle);
  try {
    await page.goto(pathToFileURL(homePage).href, { waitUntil: 'load', timeout: LoadTimeout });
    const list = await go(step('section link', byText, section.name), { type: 'categorypage' });
    if (!list) return check.done();
    const order = list.links.filter((link) => link.inContent).map((link) => link.text);
    const first = { photoName: order[0] };
    if (!await go(step('Thumbnail View', byTitle, 'Thumbnail View'), { type: 'thumbnailpage' }) ||
        !await go(step('first thumbnail', firstThumbnail), { type: 'photopage', ...first }) ||
        !await go(step(`Start Slide Show on "${order[0]}"`, byTitle, 'Start Slide Show'), { type: 'slideshowpage', ...first }) ||
        !await go(step(`Stop Slide Show on "${order[0]}"`, byTitle, 'Stop Slide Show'), { type: 'photopage', ...first }))
      return check.done();

    for (let i = 1; i < order.length; ++i) {
      const hasNext = await page.evaluate((title) => [...document.querySelectorAll('a[title]')].some((a) => a.title === title), 'Next');
      if (!hasNext) {
        check.fail(`the page of "${order[i - 1]}" has no Next link, though "${order[i]}" follows it in the list`);
        return check.done();
      }
      if (!await go(step(`Next on "${order[i - 1]}"`, byTitle, 'Next'), { type: 'photopage', photoName: order[i] }))
        return check.done();
    }
    await follow(check, page, step(`Home Page on "${order.at(-1)}"`, byTitle, 'Home Page'), { type: 'homepage' }, albumTitle);
  } catch (error) {
    check.fail(`stopped: ${error.message}`);
  }
  check.done();
}

// ---- the slide show moving on by itself ----------------------------------------------------

async function waitForSlides(page, browserName, visited, section, steps) {
  const check = new Check(browserName, `slide show of section "${section.name}"`);
  // The slide show of the section's first photo, as its list page orders them.
  const infos = [...visited.values()].map((v) => v.info);
  const list = infos.find((info) => info?.type === 'categorypage' && info.section === section.name);
  const first = list?.links.find((link) => link.inContent)?.text;
  const start = infos.find((info) => info?.type === 'slideshowpage' && info.section === section.name && info.photoName === first);
  if (!start) {
    check.fail(`no slide-show page shows the section's first photo "${first}"`);
    return check.done();
  }
  try {
    await page.goto(start.url, { waitUntil: 'load', timeout: LoadTimeout });
    let info = start;
    for (let step = 1; step <= steps && info.refresh; ++step) {
      const from = `step ${step} from "${info.photoName}" (refresh "${info.refresh.content}")`;
      const expected = resolveTarget(info.refresh.target);
      const began = Date.now();
      const moved = await page.waitForNavigation({ timeout: SlideTimeout, waitUntil: 'load' }).then(() => null, (error) => error);
      const took = Date.now() - began;
      if (moved && /timeout/i.test(moved.message)) {
        check.fail(`${from}: the page did not move on within ${SlideTimeout / 1000} s`);
        break;
      }
      if (took < SlideMinimum) check.fail(`${from}: moved on after ${took} ms, before the 5 s delay`);
      const landed = await landing(page);
      if (landed.error) {
        check.fail(`${from}: ${landed.error}${expected.error ? `; the refresh's address ${expected.error}` : ''}`);
        break;
      }
      if (expected.error) check.fail(`${from}: landed on ${shown(landed.file)}, although ${expected.error}`);
      else if (landed.file !== expected.file) check.fail(`${from}: landed on ${shown(landed.file)}, not on ${shown(expected.file)}`);
      const wrong = mismatch({ type: info.links.some((l) => l.title.toLowerCase() === 'next') ? 'slideshowpage' : 'homepage' }, landed.info);
      if (wrong) check.fail(`${from}: landed on ${shown(landed.file)}, ${wrong}`);
      info = landed.info;
    }
  } catch (error) {
    check.fail(`stopped: ${error.message}`);
  }
  check.done();
}

// ---- the photo fitted to the window ----------------------------------------------------------

// A phone held sideways, a small laptop's window, a phone held upright and a desktop's. The
// phones as Chromium shows a page on a phone: the viewport meta counts, and there is touch.
const Windows = [
  { name: 'phone held sideways', width: 844, height: 390, phone: true },
  { name: 'small window', width: 1366, height: 650 },
  { name: 'phone held upright', width: 390, height: 844, phone: true },
  { name: 'desktop', width: 1920, height: 1080 },
];
const DefaultWindow = { name: 'default', width: 800, height: 600 };

async function setWindow(page, browserName, size) {
  // Firefox over WebDriver BiDi takes the size alone, and has touch anyway.
  const phone = browserName === 'chromium' ? { isMobile: !!size.phone, hasTouch: !!size.phone } : {};
  await page.setViewport({ width: size.width, height: size.height, ...phone });
}

// Runs in the page, once the fitting had its frame: where the photo is drawn, and the window.
async function readPhotoBox() {
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50)));
  const photo = document.getElementById('photo');
  if (!photo) return null;
  const view = document.scrollingElement;
  const box = photo.getBoundingClientRect();
  return {
    left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: box.width, height: box.height,
    naturalWidth: photo.naturalWidth, naturalHeight: photo.naturalHeight,
    windowWidth: view.clientWidth, windowHeight: view.clientHeight, scrollWidth: view.scrollWidth,
    innerWidth: window.innerWidth,
  };
}

// The home page's cover comes after the list of sections, whose links are a finger's height:
// where the list leaves the cover less than a third of the window, the cover is that third,
// starting in sight, and the reader scrolls to the rest of it (16 px: the body's margin under
// it, and a little).
function fitFaults(photo, size, cover) {
  if (!photo) return ['has no photo'];
  const faults = [];
  const drawn = `drawn ${Math.round(photo.width)}x${Math.round(photo.height)} at ${Math.round(photo.left)},${Math.round(photo.top)}`;
  const window = `the window's ${photo.windowWidth}x${photo.windowHeight}`;
  if (photo.innerWidth !== size.width)
    faults.push(`the page is laid out ${photo.innerWidth} px wide in a window of ${size.width}`);
  const listLeavesThird = !cover || photo.top < photo.windowHeight * 2 / 3 - 16;
  const bottomInSight = listLeavesThird ? photo.bottom <= photo.windowHeight + 0.5 : photo.top < photo.windowHeight;
  if (photo.left < -0.5 || photo.top < -0.5 || photo.right > photo.windowWidth + 0.5 || !bottomInSight)
    faults.push(`the photo is not wholly in sight: ${drawn} in ${window}`);
  if (photo.height < photo.windowHeight / 3 && photo.width < photo.windowWidth / 3)
    faults.push(`the photo is smaller than a third of the window: ${drawn} in ${window}`);
  if (photo.scrollWidth > photo.windowWidth)
    faults.push(`the page is ${photo.scrollWidth} px wide in ${window}`);
  if (Math.abs(photo.width * photo.naturalHeight - photo.height * photo.naturalWidth) > Math.max(photo.naturalWidth, photo.naturalHeight))
    faults.push(`the photo of ${photo.naturalWidth}x${photo.naturalHeight} lost its shape: ${drawn}`);
  return faults;
}

// The home page's cover and every photo page's photo, and the slide-show pages of photos with a
// long caption, wholly in sight and no smaller than a third of the window, in every window.
async function checkFit(page, browserName, visited) {
  const infos = [...visited.values()].map((v) => v.info).filter(Boolean);
  const fitted = infos.filter((info) => info.type === 'homepage' || info.type === 'photopage' ||
    (info.type === 'slideshowpage' && info.captionLength > 200));
  const captioned = infos.filter((info) => info.type === 'photopage' && info.captionLength > 200);
  if (!captioned.length) {
    const check = new Check(browserName, 'long captions');
    check.fail('no photo page has a long caption: the photos\' own captions did not arrive');
    check.done();
  }
  for (const size of Windows) {
    const check = new Check(browserName, `photos fitted to a ${size.name} (${size.width}x${size.height})`);
    try {
      await setWindow(page, browserName, size);
      for (const info of fitted) {
        const file = resolveTarget(info.url).file;
        await page.goto(info.url, { waitUntil: 'load', timeout: LoadTimeout });
        for (const fault of fitFaults(await page.evaluate(readPhotoBox), size, info.type === 'homepage'))
          check.fail(`${shown(file)}: ${fault}`);
      }
    } catch (error) {
      check.fail(`stopped: ${error.message}`);
    }
    check.done();
  }
  await setWindow(page, browserName, DefaultWindow);
}

// ---- keys and swipes -------------------------------------------------------------------------

// Runs an action and says whether it started a navigation within the time given.
async function navigates(page, action, timeout) {
  const navigation = page.waitForNavigation({ timeout, waitUntil: 'load' }).then(() => true, () => false);
  await action();
  return navigation;
}

async function press(page, key, modifier) {
  if (modifier) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  if (modifier) await page.keyboard.up(modifier);
}

// A finger across the middle of the window, to the left (dx < 0) or to the right.
async function swipe(page, dx) {
  const { width, height } = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
  const x = width / 2 - dx / 2, y = height / 2;
  await page.touchscreen.touchStart(x, y);
  for (let step = 1; step <= 4; ++step) await page.touchscreen.touchMove(x + (dx * step) / 4, y + step);
  await page.touchscreen.touchEnd();
}

// On the section's photo pages: the arrows, Space, Esc and Home follow the page's own links, a
// swipe goes on or back, the slide show stops; a key typed into a field and a key with Ctrl do
// nothing. On the thumbnail page Home goes home.
async function checkKeysAndSwipes(page, browserName, visited, section) {
  const check = new Check(browserName, `keys and swipes in section "${section.name}"`);
  const infos = [...visited.values()].map((v) => v.info).filter(Boolean);
  const list = infos.find((info) => info.type === 'categorypage' && info.section === section.name);
  const order = list?.links.filter((link) => link.inContent).map((link) => link.text) ?? [];
  const photoPage = (name) => infos.find((info) => info.type === 'photopage' && info.section === section.name && info.photoName === name);
  const thumbnails = infos.find((info) => info.type === 'thumbnailpage' && info.section === section.name);
  if (order.length < 3 || !photoPage(order[1]) || !thumbnails) {
    check.fail(`needs a section of three photos or more with its pages; has ${order.length}`);
    return check.done();
  }
  const same = { section: section.name };
  const moves = (name, how, expected) => ({ name, how, expected: { ...same, ...expected } });
  const key = (k, modifier) => () => press(page, k, modifier);
  // Each step starts where the one before ended.
  const steps = [
    moves('→', key('ArrowRight'), { type: 'photopage', photoName: order[2] }),
    moves('←', key('ArrowLeft'), { type: 'photopage', photoName: order[1] }),
    moves('Space', key(' '), { type: 'slideshowpage', photoName: order[1] }),
    moves('Esc on the slide show', key('Escape'), { type: 'photopage', photoName: order[1] }),
    moves('Space', key(' '), { type: 'slideshowpage', photoName: order[1] }),
    moves('Space on the slide show', key(' '), { type: 'photopage', photoName: order[1] }),
    moves('↑', key('ArrowUp'), { type: 'categorypage' }),
  ];
  const run = async (start, list) => {
    await page.goto(start, { waitUntil: 'load', timeout: LoadTimeout });
    for (const step of list) {
      const where = `${step.name} on ${shown(resolveTarget(page.url()).file ?? page.url())}`;
      if (!await navigates(page, step.how, ClickTimeout)) {
        check.fail(`${where}: did not leave the page`);
        return false;
      }
      const landed = await landing(page);
      const wrong = landed.error ?? mismatch(step.expected, landed.info);
      if (wrong) {
        check.fail(`${where}: ${landed.error ? wrong : `landed on ${shown(landed.file)}: ${wrong}`}`);
        return false;
      }
    }
    return true;
  };
  const stays = async (start, name, prepare, how) => {
    await page.goto(start, { waitUntil: 'load', timeout: LoadTimeout });
    if (prepare) await page.evaluate(prepare);
    if (await navigates(page, how, NothingTimeout))
      check.fail(`${name} on ${shown(resolveTarget(start).file)} left the page for ${page.url()}`);
  };
  const second = photoPage(order[1]).url;
  try {
    await run(second, steps);
    await run(second, [moves('Home', key('Home'), { type: 'homepage', section: undefined })]);
    await run(thumbnails.url, [moves('Home on the thumbnail page', key('Home'), { type: 'homepage', section: undefined })]);
    await stays(second, '→ in a text field', () => {
      document.body.insertAdjacentHTML('afterbegin', '<input id="typing" value="text">');
      document.getElementById('typing').focus();
    }, key('ArrowRight'));
    await stays(second, 'Space in a text area', () => {
      document.body.insertAdjacentHTML('afterbegin', '<textarea id="typing">text</textarea>');
      document.getElementById('typing').focus();
    }, key(' '));
    // The editor lets the caption be typed into where it stands.
    await stays(second, '← in an editable caption', () => {
      const caption = document.getElementById('caption');
      caption.contentEditable = 'true';
      caption.focus();
    }, key('ArrowLeft'));
    await stays(second, 'Ctrl+→', null, key('ArrowRight', 'Control'));

    // Swipes, in a phone's window.
    await setWindow(page, browserName, Windows[0]);
    const swipeLeft = () => swipe(page, -300), swipeRight = () => swipe(page, 300);
    await run(second, [
      moves('a swipe to the left', swipeLeft, { type: 'photopage', photoName: order[2] }),
      moves('a swipe to the right', swipeRight, { type: 'photopage', photoName: order[1] }),
      moves('Space', key(' '), { type: 'slideshowpage', photoName: order[1] }),
      moves('a swipe to the left on the slide show', swipeLeft, { type: 'photopage', photoName: order[2] }),
    ]);
    await stays(second, 'a short move of the finger', null, () => swipe(page, -10));
  } catch (error) {
    check.fail(`stopped: ${error.message}`);
  }
  await setWindow(page, browserName, DefaultWindow);
  check.done();
}

// ---- one browser ---------------------------------------------------------------------------

async function checkInBrowser(browserName, options) {
  await inBrowser(browserName, 'viewers', async (browser) => {
    console.log(`${browserName}: ${options.pages.length} pages`);
    const page = await browser.newPage();
    const visited = new Map();
    for (const file of options.pages) visited.set(file, await visitPage(page, browserName, file));
    checkTargets(visited);
    for (const { check } of visited.values()) check.done();
    checkListed(browserName, visited, options.sections);

    const albumTitle = visited.get(options.homePage)?.info?.title ?? '';
    for (const section of options.sections)
      await walkSection(page, browserName, options.homePage, section, albumTitle);
    const slides = options.sections.find((s) => s.name === options.slideshow);
    if (slides) {
      await waitForSlides(page, browserName, visited, slides, options.steps);
      await checkKeysAndSwipes(page, browserName, visited, slides);
    } else if (options.slideshow) {
      const check = new Check(browserName, 'slide show');
      check.fail(`no section "${options.slideshow}" in the photos folder`);
      check.done();
    }
    await checkFit(page, browserName, visited);
  });
}

async function main() {
  const { values } = parseArgs({
    options: {
      album: { type: 'string' },
      photos: { type: 'string' },
      browsers: { type: 'string', default: 'chromium,firefox' },
      slideshow: { type: 'string', default: '' },
      steps: { type: 'string', default: '3' },
    },
  });
  if (!values.album || !values.photos) {
    console.error('usage: node check_album.mjs --album HOME.htm --photos DIR [--browsers chromium,firefox] [--slideshow SECTION] [--steps N]');
    process.exit(2);
  }
  const homePage = path.resolve(values.album);
  albumRoot = path.dirname(homePage);
  const sections = expectedSections(path.resolve(values.photos));
  const pages = albumPages(homePage);
  checkFiles(pages);

  const options = { homePage, pages, sections, slideshow: values.slideshow, steps: Number(values.steps) };
  for (const browserName of values.browsers.split(',')) {
    if (!Launches[browserName]) {
      console.error(`unknown browser ${browserName}: chromium or firefox`);
      process.exit(2);
    }
    await checkInBrowser(browserName, options);
  }
  process.exit(summary('viewers'));
}

await main();
