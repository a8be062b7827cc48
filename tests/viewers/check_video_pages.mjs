// Opens the pages of a video and of a Live Photo (in an album lumifolio-cli built of a phone
// folder, with 2 s clips) from disk in Debian's Chromium and Firefox, and checks what a viewer
// sees: the video loads and is fitted and centred, its slide show moves on when the clip has
// played and stays while paused, and the Live button plays the clip over the photo, then shows
// the photo again. Every fault is printed as one FAIL line; the exit code is 1 if there was any.
//
// usage: node check_video_pages.mjs --album FOLDER [--browsers chromium,firefox]

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';

import { Launches } from './browsers.mjs';

const ClipSeconds = 2;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls a function of the page until it gives something other than null; its last answer.
async function pollPage(page, fn, timeout, ...args) {
  const until = Date.now() + timeout;
  let answer = null;
  do {
    answer = await page.evaluate(fn, ...args);
    if (answer !== null) return answer;
    await sleep(100);
  } while (Date.now() < until);
  return null;
}

// ---- the checks: each gives a fault, or nothing ----------------------------------------------

async function videoLoads(page) {
  const state = await pollPage(page, () => {
    const video = document.getElementById('video');
    if (!video) return { fault: 'no video' };
    if (video.error) return { fault: `media error ${video.error.code}` };
    return video.readyState >= 2 ? { duration: video.duration, source: video.currentSrc } : null;
  }, 15000);
  if (!state) return 'the video never reached HAVE_CURRENT_DATA';
  if (state.fault) return state.fault;
  if (Math.abs(state.duration - ClipSeconds) > 0.2) return `duration ${state.duration}, not ${ClipSeconds}`;
  if (!state.source.endsWith('/Videos/Clip.mp4')) return `plays ${state.source}`;
  return null;
}

// Within the window, neither stretched nor larger than it is, centred in its cell.
function fitted(page, largest) {
  return async () => {
    await sleep(500); // the script fits after 100 ms of quiet
    const box = await page.evaluate(() => {
      const video = document.getElementById('video');
      const cell = video.parentNode.getBoundingClientRect(), own = video.getBoundingClientRect();
      const view = document.scrollingElement;
      return { left: own.left, right: own.right, bottom: own.bottom, width: own.width, height: own.height,
        cellCentre: (cell.left + cell.right) / 2, windowWidth: view.clientWidth, windowHeight: view.clientHeight };
    });
    const drawn = `drawn ${box.width}x${box.height} to ${box.right},${box.bottom} in ${box.windowWidth}x${box.windowHeight}`;
    if (box.right > box.windowWidth + 0.5 || box.bottom > box.windowHeight + 0.5) return `${drawn}: outside the window`;
    if (Math.abs(box.width / box.height - 4 / 3) > 0.02) return `${drawn}: not 4:3`;
    if (box.width > largest + 0.5 || box.width < 100) return `${drawn}: not fitted (at most ${largest} wide)`;
    if (Math.abs((box.left + box.right) / 2 - box.cellCentre) > 1) return `${drawn}: not centred`;
    return null;
  };
}

// Playing muted from the start, on to the next slide when it ends: well before the 5 s a
// photo's slide shows.
async function slideShowMovesOnAtTheEnd(page, started) {
  const playing = await pollPage(page, () => {
    const video = document.getElementById('video');
    return video && !video.paused && video.currentTime > 0 ? { muted: video.muted } : null;
  }, 4000);
  if (!playing) return 'the video did not play of itself';
  if (!playing.muted) return 'plays with its sound';
  try {
    await page.waitForNavigation({ timeout: 10000 });
  } catch {
    return 'did not move on';
  }
  const after = Date.now() - started;
  if (!page.url().endsWith('/Pages/Live$H.htm')) return `moved on to ${page.url()}`;
  if (after < ClipSeconds * 1000 - 300 || after > 4500) return `moved on after ${after} ms, not at the clip's end`;
  return null;
}

// The player keeps the keys it takes while it has the focus; elsewhere they move through the
// album as on a photo's page.
async function playerKeepsItsKeys(page) {
  await page.focus('#video');
  try {
    await Promise.all([page.waitForNavigation({ timeout: 1500 }), page.keyboard.press('ArrowRight')]);
    return `ArrowRight on the player went to ${page.url()}`;
  } catch {
    // stayed, as it should
  }
  await page.evaluate(() => document.activeElement.blur());
  try {
    await Promise.all([page.waitForNavigation({ timeout: 4000 }), page.keyboard.press('ArrowRight')]);
  } catch {
    return 'ArrowRight on the page did not go on';
  }
  return page.url().endsWith('/Pages/Live.htm') ? null : `ArrowRight went to ${page.url()}`;
}

// Paused by the viewer, it stays; Esc stops the slide show (album.js) for the video's page.
async function pausedSlideShowStays(page) {
  const paused = await pollPage(page, () => {
    const video = document.getElementById('video');
    if (!video || video.paused || video.currentTime <= 0) return null;
    video.pause();
    return true;
  }, 4000);
  if (!paused) return 'the video did not play of itself';
  await sleep(6000);
  if (!page.url().endsWith('/Pages/Clip$H.htm')) return `moved on to ${page.url()} while paused`;
  try {
    await Promise.all([page.waitForNavigation({ timeout: 4000 }), page.keyboard.press('Escape')]);
  } catch {
    return 'Esc did not stop the slide show';
  }
  return page.url().endsWith('/Pages/Clip.htm') ? null : `Esc went to ${page.url()}`;
}

// Without scripts, the refresh in noscript takes over.
async function slideShowMovesOnWithoutScripts(page) {
  try {
    await page.waitForNavigation({ timeout: 9000 });
  } catch {
    return 'did not move on without scripts';
  }
  return page.url().endsWith('/Pages/Live$H.htm') ? null : `moved on to ${page.url()}`;
}

// Pressed with the keyboard, it plays the clip in the photo's place and size, then shows the
// photo again.
async function liveButtonPlaysTheClip(page) {
  const button = await pollPage(page, () => {
    const b = document.getElementById('liveplay');
    return b && !b.hidden && b.offsetWidth > 0 ? b.textContent : null;
  }, 5000);
  if (button !== 'Live') return `no Live button shown (${button})`;
  await page.focus('#liveplay');
  await page.keyboard.press('Enter');
  const playing = await pollPage(page, () => {
    const clip = document.getElementById('liveclip'), photo = document.getElementById('photo');
    if (clip.hidden || clip.paused || clip.currentTime <= 0) return null;
    const c = clip.getBoundingClientRect(), p = photo.getBoundingClientRect();
    return [c.left - p.left, c.top - p.top, c.width - p.width, c.height - p.height].map(Math.round);
  }, 4000);
  if (!playing) return 'the clip did not play';
  if (playing.some((d) => Math.abs(d) > 1)) return `the clip is off the photo by ${playing}`;
  const still = await pollPage(page, () => (document.getElementById('liveclip').hidden ? true : null),
    ClipSeconds * 1000 + 3000);
  return still ? null : 'the photo did not come back';
}

// The table of checks: the page opened, the window, what is checked.
const Checks = [
  { name: 'the video loads', page: 'Pages/Clip.htm', run: (page) => videoLoads(page) },
  { name: 'the video in a large window', page: 'Pages/Clip.htm', window: [1200, 900], run: (page) => fitted(page, 320)() },
  { name: 'the video in a small window', page: 'Pages/Clip.htm', window: [400, 280], run: (page) => fitted(page, 319)() },
  { name: 'the keys', page: 'Pages/Clip.htm', run: (page) => playerKeepsItsKeys(page) },
  { name: 'the slide show', page: 'Pages/Clip$H.htm', run: (page, started) => slideShowMovesOnAtTheEnd(page, started) },
  { name: 'the slide show paused, then stopped', page: 'Pages/Clip$H.htm', run: (page) => pausedSlideShowStays(page) },
  { name: 'the slide show without scripts', page: 'Pages/Clip$H.htm', noScript: true,
    run: (page) => slideShowMovesOnWithoutScripts(page) },
  { name: 'the Live button', page: 'Pages/Live.htm', run: (page) => liveButtonPlaysTheClip(page) },
];

// ---- running them --------------------------------------------------------------------------

let failures = 0;
let passes = 0;

async function runCheck(browser, browserName, album, check) {
  const page = await browser.newPage();
  try {
    if (check.noScript) {
      try {
        await page.setJavaScriptEnabled(false);
      } catch (error) {
        console.log(`skip [${browserName}] ${check.name}: ${error.message.split('\n')[0]}`);
        return;
      }
    }
    const [width, height] = check.window ?? [1024, 768];
    await page.setViewport({ width, height });
    const started = Date.now();
    await page.goto(pathToFileURL(path.join(album, check.page)).href, { waitUntil: 'load' });
    const fault = await check.run(page, started);
    if (fault) {
      failures += 1;
      console.log(`FAIL [${browserName}] ${check.name}: ${fault}`);
    } else {
      passes += 1;
      console.log(`ok [${browserName}] ${check.name}`);
    }
  } catch (error) {
    failures += 1;
    console.log(`FAIL [${browserName}] ${check.name}: stopped: ${error.message}`);
  } finally {
    await page.close();
  }
}

async function main() {
  const { values } = parseArgs({
    options: { album: { type: 'string' }, browsers: { type: 'string', default: 'chromium,firefox' } },
  });
  if (!values.album) {
    console.error('usage: node check_video_pages.mjs --album FOLDER [--browsers chromium,firefox]');
    process.exit(2);
  }
  const album = path.resolve(values.album);
  for (const browserName of values.browsers.split(',')) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `video-pages-${browserName}-`));
    const browser = await puppeteer.launch(Launches[browserName](profile));
    try {
      for (const check of Checks) await runCheck(browser, browserName, album, check);
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
  console.log(`video pages: ${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
}

await main();
