// How the checks of this folder report: one FAIL line per fault, and how many checks passed
// and failed.

let failures = 0;
let passes = 0;

// Control characters shown as escapes, so that a tab in a name is seen.
export function visible(text) {
  return String(text).replace(/[\x00-\x1f\x7f]/g, (c) =>
    ({ '\t': '\\t', '\n': '\\n', '\r': '\\r' })[c] ?? `\\x${c.charCodeAt(0).toString(16).padStart(2, '0')}`);
}

export class Check {
  constructor(browser, subject) {
    this.browser = browser;
    this.subject = subject;
    this.failed = 0;
  }

  fail(message) {
    this.failed += 1;
    console.log(`FAIL [${this.browser}] ${visible(this.subject)}: ${visible(message)}`);
  }

  done() {
    if (this.failed) failures += 1;
    else passes += 1;
  }
}

// Prints the count under the check's name; the exit code: 1 if any check failed.
export function summary(name) {
  console.log(`${name}: ${passes} passed, ${failures} failed`);
  return failures ? 1 : 0;
}
