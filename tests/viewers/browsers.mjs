// How the checks of this folder launch Debian's browsers with puppeteer-core, by name, each
// with a profile folder of its own.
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
