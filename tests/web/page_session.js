// What the browser tests of the page share: Chromium started headless, the
// devices a student uses, opening a quiz and waiting for the page to settle,
// a table of checks, and axe-core's WCAG 2 A and AA rules run in the page.
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

// A phone and a tablet held upright (touch, a dense screen) and a Chromebook.
const Devices = {
  phone: { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  tablet: { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  laptop: { width: 1366, height: 768, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
};

const Samples = ['proverbes', 'formes', 'dictee', 'points', 'drapeaux'];

function launch() {
  const args = ['--headless=new', '--autoplay-policy=no-user-gesture-required', '--mute-audio', '--hide-scrollbars'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
}

// A page that records its script errors and every failed request.
async function newPage(browser, device) {
  const page = await browser.newPage();
  await page.setViewport(Devices[device] || device);
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(`script error: ${error.message}`));
  page.on('console', (message) => { if (message.type() === 'error') page.problems.push(`console: ${message.text()}`); });
  page.on('response', (response) => {
    if (response.status() >= 400 && !page.expectFailure) page.problems.push(`${response.status()}: ${response.url()}`);
  });
  return page;
}

async function waitSettled(page) {
  await page.waitForFunction(() => ['ready', 'error', 'start'].includes(document.body.dataset.state), { timeout: 20000 });
  return page.evaluate(() => document.body.dataset.state);
}

async function openQuiz(page, base, name) {
  await page.goto(`${base}/?quiz=/quizzes/${encodeURIComponent(name)}`);
  return waitSettled(page);
}

function checker() {
  const result = { checks: 0, failures: 0 };
  result.check = (what, expected, actual) => {
    ++result.checks;
    const same = JSON.stringify(expected) === JSON.stringify(actual);
    if (!same) {
      ++result.failures;
      console.log(`FAIL: ${what}\n  expected: ${JSON.stringify(expected)}\n  actual:   ${JSON.stringify(actual)}`);
    }
    return same;
  };
  return result;
}

// The WCAG 2 A and AA violations axe-core finds in the page as it is, one
// line each: the rule and the first places it names.
async function accessibilityViolations(page) {
  if (!(await page.evaluate(() => typeof window.axe !== 'undefined'))) {
    await page.addScriptTag({ content: fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8') });
  }
  return page.evaluate(async () => {
    const tags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];
    const result = await window.axe.run(document, { runOnly: { type: 'tag', values: tags } });
    return result.violations.map((v) => `${v.id}: ${v.nodes.slice(0, 3).map((node) => node.target.join(' ')).join(', ')}`);
  });
}

// Clicks selector and returns the file it downloaded into folder (a full
// path): { name, bytes }, or no name and no bytes when none came. The file
// is read once the browser reports the download complete: Chromium makes
// the file under its final name before it has written it, so a file seen
// in the folder may still be empty. The wait is long because a loaded
// machine can hold a download back for seconds; a download that comes
// returns at once.
async function downloadedBy(page, client, selector, folder) {
  fs.rmSync(folder, { recursive: true, force: true });
  fs.mkdirSync(folder, { recursive: true });
  let settle = null;
  const ended = new Promise((resolve) => { settle = resolve; });
  const onProgress = (event) => {
    if (event.state === 'completed') settle(true);
    else if (event.state === 'canceled') settle(false);
  };
  client.on('Browser.downloadProgress', onProgress);
  const timer = setTimeout(() => settle(false), 60000);
  try {
    await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
    await page.click(selector);
    if (await ended) {
      const files = fs.readdirSync(folder).filter((file) => !file.endsWith('.crdownload'));
      if (files.length) return { name: files[0], bytes: fs.readFileSync(path.join(folder, files[0])) };
    }
    return { name: null, bytes: Buffer.alloc(0) };
  } finally {
    clearTimeout(timer);
    client.off('Browser.downloadProgress', onProgress);
  }
}

// The answers file the page's export button downloads into folder.
function exportAnswers(page, client, folder) {
  return downloadedBy(page, client, '#export', folder);
}

module.exports = { Devices, Samples, launch, newPage, waitSettled, openQuiz, checker, accessibilityViolations, exportAnswers, downloadedBy };
