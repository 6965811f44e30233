// A quiz on its way and a quiz without a network: while a ?quiz= download
// runs the page says so and shows how much has come (the server holds half
// of the file until the test lets it go, so nothing depends on timing), and
// the file opener shows only when nothing is coming; once a quiz has been
// opened, the page and that quiz open again with the network cut and the
// server gone, with the answers typed meanwhile.
//   node offline_test.js WEB_DIR EXAMPLES_DIR
'use strict';
const { startServer } = require('./static_server');
const { launch, newPage, openQuiz, waitSettled, checker } = require('./page_session');

const [webDir, examplesDir] = process.argv.slice(2);
const totals = checker();
const check = totals.check;

async function testLoading(browser, base, releaseHeld) {
  const page = await newPage(browser, 'phone');
  await page.goto(`${base}/?quiz=/quizzes/held/proverbes.exe`);
  await page.waitForFunction(() => document.getElementById('loading-amount').textContent.includes(' sur '), { timeout: 60000 });
  const shown = await page.evaluate(() => {
    const bar = document.getElementById('loading-bar');
    return { state: document.body.dataset.state, opener: document.getElementById('opener').checkVisibility(),
      loading: document.getElementById('loading').checkVisibility(), what: document.getElementById('loading-what').textContent,
      amount: document.getElementById('loading-amount').textContent, half: bar.value > 0 && bar.value < bar.max };
  });
  check('a download under way: loading, no file opener, part of the bytes', ['loading', false, true, true],
    [shown.state, shown.opener, shown.loading, shown.half]);
  check('it names the quiz and tells what has come of how much', [true, true],
    [shown.what.includes('\u00ab\u00a0proverbes.exe\u00a0\u00bb'), /^[\d,]+ Ko reçus sur [\d,]+ Ko$/.test(shown.amount)]) || console.log(`  shown: ${JSON.stringify(shown)}`);
  releaseHeld();
  check('the rest comes and the quiz opens', 'ready', await waitSettled(page));
  check('the loading view goes', false, await page.evaluate(() => document.getElementById('loading').checkVisibility()));
  check('loading: no script error or failed request (the icon is there)', [], page.problems);
  await page.close();
}

async function testOffline(browser, base, server) {
  const page = await newPage(browser, 'laptop');
  check('a quiz opens online', 'ready', await openQuiz(page, base, 'proverbes.exe'));
  // Kept once the worker runs and has the quiz.
  await page.waitForFunction(async () => navigator.serviceWorker.controller && (await caches.match('/quizzes/proverbes.exe')) !== undefined,
    { timeout: 60000, polling: 200 });
  await page.type('input[data-field="1"]', 'verra');
  await page.keyboard.press('Enter');
  const title = await page.evaluate(() => document.getElementById('title').textContent);

  await page.setOfflineMode(true);
  server.close();
  server.closeAllConnections();
  await page.reload();
  check('without a network, the quiz opens again', 'ready', await waitSettled(page));
  check('with its title and the answer typed before', [title, 'verra', 'BRAVO'], await page.evaluate(() => [
    document.getElementById('title').textContent, document.querySelector('input[data-field="1"]').value,
    document.querySelector('[data-verdict="1"]').textContent]));
  const again = await newPage(browser, 'phone');
  await again.setOfflineMode(true);
  check('and in a new tab on a phone', 'ready', await openQuiz(again, base, 'proverbes.exe'));
  again.expectFailure = true;
  check('a quiz never opened here can\'t open without a network', 'error', await openQuiz(again, base, 'formes.exe'));
  const said = await again.evaluate(() => document.getElementById('message').innerText);
  check('and the page says why, in French', true, said.includes("n'est pas connecté au réseau")) || console.log(`  message: ${said}`);
  check('offline: no script error', [], [...page.problems, ...again.problems].filter((problem) => !/^(console: Failed to load|\d{3}:)/.test(problem)));
}

async function main() {
  const { server, base, releaseHeld } = await startServer(webDir, examplesDir);
  const browser = await launch();
  try {
    await testLoading(browser, base, releaseHeld);
    await testOffline(browser, base, server);
  } catch (error) {
    check(`the run ends: ${error.stack || error}`, true, false);
  }
  await browser.close();
  server.close();
  console.log(`loading and offline: ${totals.checks} checks, ${totals.failures} failed`);
  process.exit(totals.failures ? 1 : 0);
}

main();
