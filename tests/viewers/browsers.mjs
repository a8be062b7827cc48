// How the checks of this folder launch Debian's browsers with puppeteer-core, by name, each
// with a profile folder of its own.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { Check } from './report.mjs';

export const Launches = {
  chromium: (profile) => ({
    browser: 'chrome',
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    // As root, with no network but the package registries.
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  }),
  firefox: (profile) => ({
    browser: 'firefox',  // over WebDriver BiDi
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
    userDataDir: profile,
  }),
};

// Runs work(browser) in the named browser, whose profile folder (named after the check) goes
// with it; a browser that does not start is one failed check. Says how long it took.
export async function inBrowser(browserName, checkName, work) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `${checkName}-${browserName}-`));
  const started = Date.now();
  let browser;
  try {
    browser = await puppeteer.launch(Launches[browserName](profile));
  } catch (error) {
    const check = new Check(browserName, 'start');
    check.fail(error.message);
    check.done();
    fs.rmSync(profile, { recursive: true, force: true });
    return;
  }
  try {
    await work(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`${browserName}: done in ${((Date.now() - started) / 1000).toFixed(0)} s`);
}
