// Checks a built album as its visitors meet it on a web host: one page of every kind, served
// over HTTP, in Debian's Chromium and Firefox.
// - axe-core finds no critical or serious accessibility fault (the slide show's refresh and
//   the contrast of the user's own colours aside);
// - the page does not jump while the photo arrives over a slow phone link (cumulative layout
//   shift at most 0.05, Chromium only), in phones' and laptops' windows;
// - in a small laptop's window (683x384) nothing sticks out sideways, and the navigation
//   images are wholly in sight.
// Every fault is printed as one FAIL line; the exit code is 1 if there was any.
//
// usage: node check_visitors.mjs --album HOME.htm [--browsers chromium,firefox]
//            [--figures FILE.json] [--screenshots DIR]
// --figures writes as JSON every layout shift, when the page was shown whole (the photo, or the
// thumbnails in sight, loaded; ms from the navigation's start), and axe's findings;
// --screenshots saves a photo page half loaded on the slow link (half_loaded.png).

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';
import { parseArgs } from 'node:util';

import { albumPages } from './album_pages.mjs';
import { inBrowser, Launches } from './browsers.mjs';
import { Check, summary } from './report.mjs';
import { decodePathname } from './url_path.mjs';

const LoadTimeout = 30000;
const SlowLoadTimeout = 120000;
// A phone's link at its slower end: what a visitor of a web host may have.
const SlowLink = { latency: 560, download: 180 * 1000, upload: 84 * 1000 };
// What the page may still move once the photo is in: layout shift is counted this long after.
const SettleTime = 1000;
const ShiftLimit = 0.05;
// The half-loaded screenshot is taken this long after the navigation starts.
const HalfLoadedAt = 1500;
const NarrowWindow = { name: 'small laptop', width: 683, height: 384 };
const ScreenshotWindow = { name: 'laptop', width: 1366, height: 768 };
// Phones as Chromium shows a page on a phone: the viewport meta counts, and there is touch.
const ShiftWindows = [
  { name: 'phone held upright', width: 390, height: 844, phone: true, scale: 3 },
  { name: 'phone held sideways', width: 844, height: 390, phone: true, scale: 3 },
  { name: 'laptop', width: 1366, height: 768 },
  { name: 'desktop', width: 1920, height: 1080 },
];
// A visitor cannot change the user's colours; a slide show moves on by its refresh by design.
const AllowedViolations = [
  { id: 'color-contrast' },
  { id: 'meta-refresh', kind: 'slide-show page' },
];
const Failing = new Set(['critical', 'serious']);
const LongCaption = 200;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ---- the album's pages, one of every kind --------------------------------------------------

let albumRoot = '';

// The size in bytes of the file a page's link names, or 0.
function linkedBytes(page, link) {
  try {
    const relative = decodePathname(link.replaceAll('\\', '/').replaceAll('&amp;', '&'));
    return fs.statSync(path.resolve(path.dirname(page), relative)).size;
  } catch {
    return 0;
  }
}

// What a page is, read from its file: the pagetype meta, a video, a long caption, the size of
// its photo.
function readPageFile(file) {
  const html = fs.readFileSync(file, 'utf8');
  const photo = /<img\s[^>]*\bid="photo"[^>]*>/i.exec(html)?.[0] ?? '';
  const photoLink = /\bsrc="([^"]*)"/i.exec(photo)?.[1];
  return {
    file,
    type: /<meta\s+name="pagetype"\s+content="([^"]*)"/i.exec(html)?.[1] ?? '',
    video: /<video\s+id="video"/i.test(html),
    liveClip: /<video/i.test(html),
    longCaption: (/id="caption"[^>]*>([^<]*)</i.exec(html)?.[1].trim().length ?? 0) > LongCaption,
    photoBytes: photoLink ? linkedBytes(file, photoLink) : 0,
  };
}

const PageKinds = [
  { kind: 'home page', pick: (p, home) => p.file === home },
  { kind: 'list page', pick: (p) => p.type === 'categorypage' },
  { kind: 'thumbnail page', pick: (p) => p.type === 'thumbnailpage' },
  { kind: 'photo page', pick: (p) => p.type === 'photopage' && !p.liveClip && !p.longCaption },
  { kind: 'photo page with a long caption', pick: (p) => p.type === 'photopage' && !p.liveClip && p.longCaption },
  { kind: 'slide-show page', pick: (p) => p.type === 'slideshowpage' && !p.liveClip },
  { kind: 'video page', pick: (p) => p.type === 'photopage' && p.video, optional: true },
];

function pagesOfEveryKind(homePage) {
  // Of each kind, the page of the largest photo: the one a slow link keeps a visitor waiting for.
  const pages = albumPages(homePage).map(readPageFile).sort((a, b) => b.photoBytes - a.photoBytes);
  const check = new Check('files', 'pages of every kind');
  const picked = [];
  for (const { kind, pick, optional } of PageKinds) {
    const page = pages.find((p) => pick(p, homePage));
    if (page) picked.push({ kind, shown: path.relative(albumRoot, page.file), url: addressOf(page.file) });
    else if (!optional) check.fail(`the album has no ${kind}`);
  }
  check.done();
  return picked;
}

// ---- the album served over HTTP ------------------------------------------------------------

let serverOrigin = '';

const ContentTypes = {
  '.htm': 'text/html', '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript',
  '.gif': 'image/gif', '.jpg': 'image/jpeg', '.jpeg': 'image/jpeg', '.png': 'image/png',
  '.webp': 'image/webp', '.mp4': 'video/mp4', '.mp3': 'audio/mpeg', '.wav': 'audio/wav',
  '.mid': 'audio/midi',
};

// The address of a file of the album on the server; each name escaped whole, so that a "\"
// or "%" in it stays part of the name.
function addressOf(file) {
  return `${serverOrigin}/${path.relative(albumRoot, file).split(path.sep).map(encodeURIComponent).join('/')}`;
}

// The file a request names, or null when it names none inside the album. Browsers have read
// the pages' "\" as "/" already; what is left escaped is part of a name.
function requestedFile(requestUrl) {
  const relative = decodePathname(new URL(requestUrl, 'http://album').pathname);
  if (relative.includes('\0')) return null;
  const file = path.join(albumRoot, relative);
  const inside = path.relative(albumRoot, file);
  if (inside.startsWith('..') || path.isAbsolute(inside)) return null;
  try {
    return fs.statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

function serveAlbum() {
  const server = http.createServer((request, response) => {
    const file = request.method === 'GET' || request.method === 'HEAD' ? requestedFile(request.url) : null;
    if (!file) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    response.writeHead(200, {
      'Content-Type': ContentTypes[path.extname(file).toLowerCase()] ?? 'application/octet-stream',
      'Content-Length': fs.statSync(file).size,
    });
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      serverOrigin = `http://127.0.0.1:${server.address().port}`;
      resolve(server);
    });
  });
}

// ---- accessibility, by axe-core ------------------------------------------------------------

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Runs in the page. target-size is off in axe by default; touch targets are checked here too.
async function runAxe() {
  const results = await window.axe.run(document, {
    resultTypes: ['violations'],
    rules: { 'target-size': { enabled: true } },
  });
  return results.violations.map((v) => ({
    id: v.id, impact: v.impact, help: v.help,
    targets: v.nodes.map((node) => node.target.join(' ')),
  }));
}

const allowed = (violation, kind) =>
  AllowedViolations.some((a) => a.id === violation.id && (!a.kind || a.kind === kind));

function describe(violation) {
  const count = violation.targets.length;
  const some = violation.targets.slice(0, 2).join(', ');
  const more = count > 2 ? ` and ${count - 2} more` : '';
  return `${violation.id} (${violation.impact}) on ${count} element(s): ${some}${more}; ${violation.help}`;
}

async function checkAccessibility(browser, browserName, picked, figures) {
  for (const { kind, shown, url } of picked) {
    const check = new Check(browserName, `axe on the ${kind} (${shown})`);
    const page = await browser.newPage();
    try {
      await page.goto(url, { waitUntil: 'load', timeout: LoadTimeout });
      // Quick, before a slide show's refresh moves on.
      await page.evaluate(axeSource);
      const violations = await page.evaluate(runAxe);
      for (const violation of violations) {
        figures.violations.push({ browser: browserName, kind, page: shown, id: violation.id,
          impact: violation.impact, elements: violation.targets.length });
        if (Failing.has(violation.impact) && !allowed(violation, kind)) check.fail(describe(violation));
        else console.log(`note [${browserName}] ${kind}: ${describe(violation)}`);
      }
    } catch (error) {
      check.fail(`stopped: ${error.message}`);
    } finally {
      await page.close();
    }
    check.done();
  }
}

// ---- layout shift while the photo arrives (Chromium) -----------------------------------------

// Runs in every new document before its own scripts: sums the layout shifts a visitor did not
// cause, and notes when the photo and each other image arrived.
function watchLayout() {
  const seen = { shift: 0, photoLoaded: null, lastImageLoaded: null };
  window.visitorsSeen = seen;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) if (!entry.hadRecentInput) seen.shift += entry.value;
  }).observe({ type: 'layout-shift', buffered: true });
  document.addEventListener('load', (event) => {
    if (event.target.tagName !== 'IMG') return;
    if (event.target.id === 'photo') seen.photoLoaded = performance.now();
    else seen.lastImageLoaded = performance.now();
  }, true);
}

// Runs in the page after its load event: waits for the thumbnails in sight (loaded lazily),
// and gives when the page was shown whole, in ms from the navigation's start.
async function whenShown() {
  const inSight = [...document.images].filter((image) => {
    const box = image.getBoundingClientRect();
    return box.bottom > 0 && box.top < innerHeight && !image.complete;
  });
  await Promise.all(inSight.map((image) => new Promise((resolve) => {
    image.addEventListener('load', resolve);
    image.addEventListener('error', resolve);
    setTimeout(resolve, 30000);
  })));
  const seen = window.visitorsSeen;
  return seen.photoLoaded ?? seen.lastImageLoaded ?? performance.getEntriesByType('navigation')[0].loadEventStart;
}

async function slowPage(browser, size) {
  const page = await browser.newPage();
  await page.setViewport({ width: size.width, height: size.height, isMobile: !!size.phone,
    hasTouch: !!size.phone, deviceScaleFactor: size.scale ?? 1 });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: SlowLink.latency,
    downloadThroughput: SlowLink.download, uploadThroughput: SlowLink.upload });
  await page.evaluateOnNewDocument(watchLayout);
  return page;
}

// Firefox has no layout-shift entries (Layout Instability API): this is Chromium's alone.
async function checkLayoutShift(browser, picked, figures) {
  const measured = picked.filter((p) => ['home page', 'photo page', 'thumbnail page'].includes(p.kind));
  for (const { kind, shown, url } of measured) {
    for (const size of ShiftWindows) {
      const windowSize = `${size.width}x${size.height}`;
      const check = new Check('chromium',
        `layout shift on the ${kind} (${shown}) in a ${size.name}'s window (${windowSize}) on a slow link`);
      const page = await slowPage(browser, size);
      try {
        await page.goto(url, { waitUntil: 'load', timeout: SlowLoadTimeout });
        const shownAt = await page.evaluate(whenShown);
        await sleep(SettleTime);
        const shift = await page.evaluate(() => window.visitorsSeen.shift);
        figures.layoutShift.push({ kind, page: shown, window: windowSize,
          cls: Number(shift.toFixed(4)), shownMs: Math.round(shownAt) });
        console.log(`shift [chromium] ${kind} ${windowSize}: ${shift.toFixed(3)}, shown at ${Math.round(shownAt)} ms`);
        if (shift > ShiftLimit) check.fail(`the page moved by ${shift.toFixed(3)} (at most ${ShiftLimit})`);
      } catch (error) {
        check.fail(`stopped: ${error.message}`);
      } finally {
        await page.close();
      }
      check.done();
    }
  }
}

// What a visitor sees of the photo page before the photo has arrived.
async function saveHalfLoaded(browser, picked, dir) {
  const photo = picked.find((p) => p.kind === 'photo page');
  if (!photo) return;
  const page = await slowPage(browser, ScreenshotWindow);
  try {
    const going = page.goto(photo.url, { waitUntil: 'load', timeout: SlowLoadTimeout });
    await sleep(HalfLoadedAt);
    const arrived = await page.evaluate(() => window.visitorsSeen?.photoLoaded ?? null).catch(() => null);
    fs.mkdirSync(dir, { recursive: true });
    const target = path.join(dir, 'half_loaded.png');
    await page.screenshot({ path: target });
    const late = arrived === null ? '' : ` (the photo had arrived already, at ${Math.round(arrived)} ms)`;
    console.log(`screenshot: ${target}${late}`);
    await going;
  } finally {
    await page.close();
  }
}

// ---- a small laptop's window ---------------------------------------------------------------

// Runs in the page once it is laid out and the photo fitted: what sticks out sideways, and
// the navigation images not wholly in the window.
async function readOverflow() {
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 300)));
  // The window less its scroll bars (the body in quirks mode, as these pages are).
  const view = document.scrollingElement;
  const wide = [document.documentElement, document.body]
    .filter((element) => element.scrollWidth > element.clientWidth + 1)
    .map((element) => `${element.tagName.toLowerCase()} is ${element.scrollWidth} px wide in ${element.clientWidth}`);
  const navigation = [...document.querySelectorAll('a[href] img')]
    .filter((image) => new URL(image.src).pathname.includes('/Bitmaps/'));
  const outside = navigation.map((image) => ({ image, box: image.getBoundingClientRect() }))
    .filter(({ box }) => box.left < -1 || box.top < -1 ||
      box.right > view.clientWidth + 1 || box.bottom > view.clientHeight + 1)
    .map(({ image, box }) => `${image.getAttribute('src')} at ${Math.round(box.left)},${Math.round(box.top)}-` +
      `${Math.round(box.right)},${Math.round(box.bottom)} in ${view.clientWidth}x${view.clientHeight}`);
  return { wide, navigation: navigation.length, outside };
}

async function checkNarrowWindow(browser, browserName, picked) {
  const page = await browser.newPage();
  await page.setViewport({ width: NarrowWindow.width, height: NarrowWindow.height });
  const windowSize = `${NarrowWindow.width}x${NarrowWindow.height}`;
  for (const { kind, shown, url } of picked) {
    const check = new Check(browserName, `the ${kind} (${shown}) in a ${NarrowWindow.name}'s window (${windowSize})`);
    try {
      await page.goto(url, { waitUntil: 'load', timeout: LoadTimeout });
      const seen = await page.evaluate(readOverflow);
      for (const wide of seen.wide) check.fail(`sticks out sideways: ${wide}`);
      if (kind !== 'home page' && !seen.navigation) check.fail('has no navigation images');
      for (const outside of seen.outside) check.fail(`navigation image out of the window: ${outside}`);
    } catch (error) {
      check.fail(`stopped: ${error.message}`);
    }
    check.done();
  }
  await page.close();
}

// ---- one browser ---------------------------------------------------------------------------

async function checkInBrowser(browserName, picked, options, figures) {
  await inBrowser(browserName, 'visitors', async (browser) => {
    await checkAccessibility(browser, browserName, picked, figures);
    await checkNarrowWindow(browser, browserName, picked);
    if (browserName === 'chromium') {
      await checkLayoutShift(browser, picked, figures);
      if (options.screenshots) await saveHalfLoaded(browser, picked, options.screenshots);
    }
  });
}

async function main() {
  const usage = 'usage: node check_visitors.mjs --album HOME.htm [--browsers chromium,firefox]'
    + ' [--figures FILE.json] [--screenshots DIR]';
  const { values } = parseArgs({
    options: {
      album: { type: 'string' },
      browsers: { type: 'string', default: 'chromium,firefox' },
      figures: { type: 'string' },
      screenshots: { type: 'string' },
    },
  });
  if (!values.album) {
    console.error(usage);
    process.exit(2);
  }
  const browsers = values.browsers.split(',');
  const unknown = browsers.find((name) => !Launches[name]);
  if (unknown) {
    console.error(`unknown browser ${unknown}: chromium or firefox`);
    process.exit(2);
  }
  const homePage = path.resolve(values.album);
  albumRoot = path.dirname(homePage);
  const server = await serveAlbum();
  const picked = pagesOfEveryKind(homePage);
  console.log(`${serverOrigin} serves ${picked.map((p) => `the ${p.kind} ${p.shown}`).join(', ')}`);
  const figures = { album: homePage, slowLink: SlowLink, layoutShift: [], violations: [] };
  try {
    for (const browserName of browsers) await checkInBrowser(browserName, picked, values, figures);
  } finally {
    server.close();
  }
  if (values.figures) fs.writeFileSync(values.figures, `${JSON.stringify(figures, null, 2)}\n`);
  process.exit(summary('visitors'));
}

await main();
