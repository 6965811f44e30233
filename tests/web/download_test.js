// A quiz opened by its address (?quiz=): the page starts its download
// before its modules have come, in a worker where one starts and in the
// page where none does. Either way the quiz is asked for once, its answers
// are kept under the same key as a quiz chosen from the disk, and each way
// the download can fail says the same French words: no answer at all, a
// missing file, a download broken off half-way. An address on another site
// or no address at all is refused before anything is fetched.
//   node download_test.js WEB_DIR EXAMPLES_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { startServer } = require('./static_server');
const { launch, newPage, waitSettled, checker } = require('./page_session');

const [webDir, examplesDir] = process.argv.slice(2);
const totals = checker();
const check = totals.check;

// The ways the page may download: the worker, and the page itself where
// the browser gives it no worker (the picture fitters then draw img
// elements), or where the worker's script does not come.
const Ways = [
  { name: 'in a worker', prepare: async () => {} },
  { name: 'in the page, no worker', prepare: (page) => page.evaluateOnNewDocument(() => { delete window.Worker; }) },
  { name: 'in the page, the worker\'s script missing', prepare: (page, server) => server.missNext('/quiz_fetcher.js') },
];

// The key under which this browser keeps a quiz's answers: two FNV-1a
// hashes of the file and its length. Answers already kept depend on it.
function storedKey(bytes) {
  const fnv = (start) => {
    let hash = start;
    for (const byte of bytes) hash = Math.imul(hash ^ byte, 0x01000193) >>> 0;
    return hash.toString(16).padStart(8, '0');
  };
  return `quiz-answers:${fnv(0x811c9dc5)}${fnv((0x01000193 ^ 0x5bd1e995) >>> 0)}-${bytes.length}`;
}

const messageLines = (page) => page.evaluate(() => [...document.querySelectorAll('#message p')].map((p) => p.textContent));

async function testOpens(browser, server, base, way) {
  const name = 'proverbes.exe';
  const before = server.served(`/quizzes/${name}`);
  const page = await newPage(browser, 'laptop');
  if (way.name.includes('missing')) page.expectFailure = true;
  await way.prepare(page, server);
  await page.goto(`${base}/?quiz=/quizzes/${name}`);
  check(`${way.name}: the quiz opens`, 'ready', await waitSettled(page));
  await page.type('input[data-field="1"]', 'verra');
  await page.keyboard.press('Enter');
  // Once the page has kept the quiz for use offline, nothing more is to come.
  await page.waitForFunction(() => document.body.dataset.offline !== undefined, { timeout: 60000, polling: 100 });
  check(`${way.name}: the quiz is asked for once`, 1, server.served(`/quizzes/${name}`) - before);
  const keys = await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('quiz-answers:')));
  check(`${way.name}: its answers are kept under the quiz's own key`, [storedKey(fs.readFileSync(path.join(examplesDir, name)))], keys);
  check(`${way.name}: no script error`, [], page.problems.filter((problem) => !way.name.includes('missing') || !/404|Failed to load/.test(problem)));
  await page.evaluate(() => localStorage.clear());
  await page.close();
}

const Unreachable = ["Le quiz n'a pas pu être téléchargé : l'appareil n'est pas connecté au réseau, ou le site ne répond pas.",
  'Vérifiez la connexion, puis rechargez la page.'];
const Failures = [
  ['no answer from the site', 'refused/proverbes.exe', Unreachable],
  ['a missing file', 'absent.exe', ["Le quiz n'a pas pu être téléchargé : le serveur répond 404 pour /quizzes/absent.exe."]],
  ['a download broken off half-way', 'broken/proverbes.exe',
    ['Le téléchargement du quiz a été interrompu avant la fin. Vérifiez la connexion, puis rechargez la page.']],
];

async function testFailures(browser, base, way) {
  for (const [what, address, lines] of Failures) {
    const page = await newPage(browser, 'phone');
    page.expectFailure = true;
    await way.prepare(page, { missNext: () => {} });
    await page.goto(`${base}/?quiz=/quizzes/${address}`);
    check(`${way.name}, ${what}: the page says so`, ['error', lines], [await waitSettled(page), await messageLines(page)]);
    check(`${way.name}, ${what}: no script error`, [], page.problems.filter((problem) => !/^(console: Failed to load|\d{3}:)/.test(problem)));
    await page.close();
  }
}

// Addresses the page does not open: nothing is asked of the other site.
async function testRefused(browser, base, other) {
  const elsewhere = `${other.base}/quizzes/proverbes.exe`;
  const cases = [
    ['a quiz on another site', elsewhere, ['Le quiz doit se trouver sur le même site que cette page.']],
    ['an address that is none', 'http://[classe', ["L'adresse du quiz n'est pas valable : http://[classe"]],
  ];
  for (const [what, address, lines] of cases) {
    const page = await newPage(browser, 'laptop');
    await page.goto(`${base}/?quiz=${encodeURIComponent(address)}`);
    check(`${what}: refused, and the page says why`, ['error', lines], [await waitSettled(page), await messageLines(page)]);
    check(`${what}: no script error`, [], page.problems);
    await page.close();
  }
  check('nothing was asked of the other site', 0, other.served('/quizzes/proverbes.exe'));
  // A name that is no valid escape is shown as it is written, and the
  // server's answer said.
  const page = await newPage(browser, 'laptop');
  page.expectFailure = true;
  await page.goto(`${base}/?quiz=/quizzes/%25E9.exe`);
  check('a file name that is no valid escape: the server\'s answer said', ['error', ["Le quiz n'a pas pu être téléchargé : le serveur répond 404 pour /quizzes/%E9.exe."]],
    [await waitSettled(page), await messageLines(page)]);
  check('a file name that is no valid escape: no script error', [], page.problems.filter((problem) => !/^(console: Failed to load|\d{3}:)/.test(problem)));
  await page.close();
}

async function main() {
  const server = await startServer(webDir, examplesDir);
  const other = await startServer(webDir, examplesDir);
  const browser = await launch();
  try {
    for (const way of Ways) {
      await testOpens(browser, server, server.base, way);
      if (!way.name.includes('missing')) await testFailures(browser, server.base, way);
    }
    await testRefused(browser, server.base, other);
  } catch (error) {
    check(`the run ends: ${error.stack || error}`, true, false);
  }
  await browser.close();
  server.server.close();
  other.server.close();
  console.log(`quizzes downloaded by their address: ${totals.checks} checks, ${totals.failures} failed`);
  process.exit(totals.failures ? 1 : 0);
}

main();
