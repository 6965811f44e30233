// An answer that accepts several texts, in the page in headless Chromium:
// the flags sample's sixth question takes "Pays-Bas" and "Pays Bas". A text
// typed in the field is judged against both and shows the better verdict;
// either one, with the capital, solves the question and shows the caption,
// as the Windows board does. The verdicts the page shows are the core's:
// each is checked against the native judge's word for the better text.
//   node accepted_answers_test.js WEB_DIR EXAMPLES_DIR NATIVE_ORACLE
'use strict';
const path = require('path');
const { startServer } = require('./static_server');
const { launch, newPage, openQuiz, checker } = require('./page_session');
const { quizFacts, nativeVerdicts } = require('./quiz_facts');

const [webDir, examplesDir, oracle] = process.argv.slice(2);
const totals = checker();
const check = totals.check;

const First = 11;  // question 6's country
const Second = 12; // and its capital
const Accepted = ['Pays-Bas', 'Pays Bas'];

async function typeAndLeave(page, k, text) {
  const selector = `input[data-field="${k}"]`;
  await page.click(selector, { clickCount: 3 });
  await page.evaluate((s) => { document.querySelector(s).value = ''; }, selector);
  if (text) await page.type(selector, text);
  await page.click('#title');
}

const shown = (page) => page.evaluate((first) => ({
  verdict: document.querySelector(`[data-verdict="${first}"]`).textContent,
  caption: document.querySelector('[data-caption="6"]').textContent,
  score: document.querySelector('#score').textContent,
}), First);

async function testFlags(browser, base, device) {
  const page = await newPage(browser, device);
  await page.evaluateOnNewDocument(() => localStorage.clear());
  check(`${device}: drapeaux opens`, 'ready', await openQuiz(page, base, 'drapeaux.exe'));
  const facts = quizFacts(oracle, path.join(examplesDir, 'drapeaux.exe'));
  check('the quiz data keeps the first text for older players', Accepted[0], facts.questions[5].answer1);
  check('no loader message', [], facts.messages);
  const caption = facts.questions[5].revealCaption;

  await typeAndLeave(page, Second, 'Amsterdam');
  // Each typed text against each accepted one, natively: the better word,
  // in the verdicts' order, is the one the page must show.
  const order = ['BRAVO', 'Anagramme', 'Quasiment', 'Presque', 'TROP LONG', 'TROP COURT', 'pas loin', 'yade lid\u00e9e', 'FAUX'];
  const cases = [
    // A later text gives the better word: one edit from "Pays Bas", two from "Pays-Bas".
    { typed: 'Pays Ba', verdict: 'Quasiment', caption: '', score: ' 0 / 6' },
    { typed: 'Pays-Ba', verdict: 'Quasiment', caption: '', score: ' 0 / 6' },
    { typed: 'pays bas', verdict: 'BRAVO', caption: '', score: ' 1 / 6' },
    { typed: 'Pays Bas', verdict: 'BRAVO', caption, score: ' 1 / 6' },
    { typed: 'Pays-Bas', verdict: 'BRAVO', caption, score: ' 1 / 6' },
    { typed: 'Hollande', verdict: 'FAUX', caption: '', score: ' 0 / 6' },
  ];
  for (const c of cases) {
    await typeAndLeave(page, First, c.typed);
    const against = nativeVerdicts(oracle, Accepted.map((text) => [text, c.typed]));
    const best = against.reduce((a, b) => (order.indexOf(b) < order.indexOf(a) ? b : a));
    check(`${device}: "${c.typed}" against ${JSON.stringify(against)}: the better word`, c.verdict, best);
    check(`${device}: "${c.typed}": verdict, caption and score`, c, { typed: c.typed, ...(await shown(page)) });
  }
  const colour = await page.evaluate((first) => document.querySelector(`[data-verdict="${first}"]`).className, First);
  check(`${device}: a wrong word is painted wrong`, true, /\bwrong\b/.test(colour));
  check(`${device}: no script error`, [], page.problems);
  await page.close();
}

async function main() {
  const { server, base } = await startServer(webDir, examplesDir);
  const browser = await launch();
  try {
    for (const device of ['laptop', 'phone']) await testFlags(browser, base, device);
  } catch (error) {
    check(`the run ends: ${error.stack || error}`, true, false);
  }
  await browser.close();
  server.close();
  console.log(`accepted answers: ${totals.checks} checks, ${totals.failures} failed`);
  process.exit(totals.failures ? 1 : 0);
}

main();
