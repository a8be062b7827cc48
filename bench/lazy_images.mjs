// Opens a thumbnail page in Chromium at 1366x768, from disk, and counts the images it asks for
// before its load event.
//
// usage: node bench/lazy_images.mjs PAGE.htm
// Prints one number. Needs puppeteer-core, which tests/viewers/run.sh installs.

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

const require = createRequire(new URL('../tests/viewers/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const page = process.argv[2];
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lumifolio-lazy-'));
const browser = await puppeteer.launch({
  browser: 'chrome',
  executablePath: '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
try {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 1366, height: 768 });
  let loaded = false;
  let images = 0;
  tab.on('request', (request) => {
    if (!loaded && request.resourceType() === 'image') images += 1;
  });
  tab.on('load', () => { loaded = true; });
  await tab.goto(pathToFileURL(page).href, { waitUntil: 'load', timeout: 120000 });
  console.log(images);
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
