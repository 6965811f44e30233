// A quiz on its way and a quiz without a network: while a ?quiz= download
// runs the page says so and shows how much has come (the server holds half
// of the file until the test lets it go, so nothing depends on timing), and
// the file opener shows only when nothing is coming; once a quiz has been
// opened, the page and that quiz open again with the network cut and the
// server gone, with the answers typed meanwhile. A first visit keeps its
// quiz before any worker runs, and a tab that loaded while the worker
// started (which no worker ever controls) keeps its own; a quiz the browser
// has no room for leaves the pupil playing, and the page knows. Every wait
// is for what the page says or holds; the timeouts only end a failed run.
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
  // The amounts as French writes numbers: the page's own writing against
  // the browser's French number format, over sizes of every order.
  const unlike = await page.evaluate(async () => {
    const { decimal } = await import('./french.js');
    const french = new Intl.NumberFormat('fr-FR', { maximumFractionDigits: 1 });
    const values = [0, 0.04, 0.05, 0.06, 0.15, 0.25, 0.35, 0.95, 0.96, 1, 1.05, 9.95, 99.95, 999.94, 999.95, 1000, 1023.9,
      1023.95, 1024, 12345.65, 999999.95, 1048575.96, 123456789.05];
    for (let i = 0; i < 3000; ++i) values.push(((i * 7919) % 20000000) / 1024, i / 20, i / 1024);
    return values.filter((v) => decimal(v) !== french.format(v)).map((v) => [v, decimal(v), french.format(v)]);
  });
  check('the amounts are written as the browser writes French numbers', [], unlike.slice(0, 5));
  releaseHeld();
  check('the rest comes and the quiz opens', 'ready', await waitSettled(page));
  check('the loading view goes', false, await page.evaluate(() => document.getElementById('loading').checkVisibility()));
  check('loading: no script error or failed request (the icon is there)', [], page.problems);
  await page.close();
}

async function testOffline(browser, base, server) {
  const page = await newPage(browser, 'laptop');
  check('a quiz opens online', 'ready', await openQuiz(page, base, 'proverbes.exe'));
  check('the page says it is kept', 'kept', await keptState(page));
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

// What the page says of keeping its quiz once it has settled ("kept" or
// "not-kept"). The waits poll: a tab behind another gets no animation frames.
async function keptState(page) {
  await page.waitForFunction(() => document.body.dataset.offline !== undefined, { timeout: 60000, polling: 100 });
  return page.evaluate(() => document.body.dataset.offline);
}

const quizKept = (page, name) => page.evaluate(async (address) => (await caches.match(address)) !== undefined, `/quizzes/${name}`);

// A new browser profile each: nothing kept, no worker registered.
async function testFirstVisit(browser, base, holdNext) {
  const context = await browser.createBrowserContext();
  const worker = holdNext('/service_worker.js');
  const first = await newPage(context, 'laptop');
  check('first visit: the quiz opens while the worker has not come', 'ready', await openQuiz(first, base, 'proverbes.exe'));
  await worker.arrived;
  await first.waitForFunction(async () => (await caches.match('/quizzes/proverbes.exe')) !== undefined, { timeout: 60000, polling: 100 });
  check('it is kept before any worker runs, and the page does not say it opens offline yet', [false, undefined],
    await first.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return [Boolean(registration && (registration.active || registration.installing)), document.body.dataset.offline];
    }));

  // The second tab's page comes once the worker has claimed the open tabs.
  const pageHeld = holdNext('/');
  const second = await newPage(context, 'phone');
  const secondLoaded = second.goto(`${base}/?quiz=/quizzes/formes.exe`).catch(() => null);
  await pageHeld.arrived;
  worker.release();
  await first.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000, polling: 100 });
  check('once the worker runs, the first tab says its quiz opens offline', 'kept', await keptState(first));
  pageHeld.release();
  await secondLoaded;
  check('a tab loaded while the worker started opens its quiz', 'ready', await waitSettled(second));
  check('no worker controls it, and it keeps its quiz all the same', [false, 'kept', true],
    [await second.evaluate(() => navigator.serviceWorker.controller !== null), await keptState(second), await quizKept(second, 'formes.exe')]);

  const offline = await newPage(context, 'laptop');
  await offline.setOfflineMode(true);
  check('without a network, both quizzes open again, still kept', ['ready', 'ready', 'kept'],
    [await openQuiz(offline, base, 'proverbes.exe'), await openQuiz(offline, base, 'formes.exe'), await keptState(offline)]);
  check('first visit: no script error or failed request', [], [...first.problems, ...second.problems, ...offline.problems]);
  await context.close();
}

async function testNoRoom(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await newPage(context, 'phone');
  const client = await page.createCDPSession();
  await client.send('Storage.overrideQuotaForOrigin', { origin: base, quotaSize: 64 * 1024 });
  check('no room to keep the quiz: it opens all the same', 'ready', await openQuiz(page, base, 'proverbes.exe'));
  check('the page knows it is not kept', ['not-kept', false], [await keptState(page), await quizKept(page, 'proverbes.exe')]);
  check('and the pupil is told nothing: no message, the board there', [true, true], await page.evaluate(() =>
    [document.getElementById('message').hidden, document.querySelector('input[data-field="1"]') !== null]));
  check('no room: no script error', [], page.problems);
  await context.close();
}

async function main() {
  const { server, base, releaseHeld, holdNext } = await startServer(webDir, examplesDir);
  const browser = await launch();
  try {
    await testFirstVisit(browser, base, holdNext);
    await testNoRoom(browser, base);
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
