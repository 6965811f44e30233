// The web player on the devices students have: every sample quiz on a
// phone and a tablet (touch, upright: the narrow layout of question cards)
// and a Chromebook (the Windows layout, scaled up), measured as a student
// meets it, after any scaling: text size, target size, nothing wider than
// the screen, no verdict word cut and no control outside the board, for
// every verdict word each field can show. axe-core's WCAG 2 A and AA rules
// find nothing, and everything is reached and seen with the keyboard. Quizzes
// of every kind with long answers and texts (written by LONG_TEXTS_QUIZ into
// WORK_DIR) reach the longest verdict words and the longest texts.
//   node devices_test.js WEB_DIR EXAMPLES_DIR NATIVE_ORACLE LONG_TEXTS_QUIZ WORK_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { startServer } = require('./static_server');
const { quizFacts, nativeVerdicts, unicode } = require('./quiz_facts');
const { Devices, Samples, launch, newPage, waitSettled, openQuiz, checker, accessibilityViolations } = require('./page_session');

const [webDir, examplesDir, oracle, longTextsQuiz, workDir] = process.argv.slice(2);
const totals = checker();
const check = totals.check;
const Narrow = { phone: true, tablet: true, laptop: false };
// What a student reads and touches: 16-pixel text and 44-pixel targets in
// the narrow layout; in the Windows layout targets of at least 24 pixels
// (WCAG 2.2 AA) and text no smaller than the Windows player's own.
const SmallestNarrowText = 16;
const SmallestTarget = { narrow: 44, wide: 24 };
const SmallestWideText = 11;

function expectedAnswer(facts, k) {
  if (facts.answers === 2) return facts.questions[Math.ceil(k / 2) - 1][k % 2 ? 'answer1' : 'answer2'];
  return facts.questions[k - 1].answer1;
}

// Texts that make the judge give each of its words for a field, found by
// trying near misses of the field's answer on the native judge: one text
// per word that some near miss reaches.
function verdictCases(facts) {
  const tries = [];
  const fields = facts.questions.length * facts.answers;
  for (let k = 1; k <= fields; ++k) {
    const answer = Buffer.from(expectedAnswer(facts, k), 'latin1').toString('latin1');
    const middle = answer.length >> 1;
    const swap = (text, at) => text.slice(0, at) + (text[at] === 'q' ? 'w' : 'q') + text.slice(at + 1);
    const misses = [answer, [...answer].reverse().join(''), swap(answer, middle), swap(swap(answer, 0), middle),
      answer + 'xyzxyzxyz', answer + 'x', answer.slice(0, -1), answer.slice(0, -2), answer.slice(0, middle), answer.slice(1),
      answer.slice(2), answer.slice(1, -1), 'zzzzzzzzzzzz', `${answer} ${answer}`, answer.slice(0, -3) + 'qqq', '',
      swap(swap(swap(answer, 0), middle), answer.length - 1), 'q' + answer.slice(0, -2),
      answer.slice(0, Math.ceil(answer.length * 0.6)), answer.slice(0, Math.ceil(answer.length * 0.8))];
    for (const miss of misses) tries.push({ k, answer, miss });
  }
  const words = nativeVerdicts(oracle, tries.map(({ answer, miss }) => [answer, miss]));
  const chosen = new Map();
  tries.forEach((attempt, i) => {
    const key = `${attempt.k} ${words[i]}`;
    if (!chosen.has(key)) chosen.set(key, { k: attempt.k, word: words[i], text: unicode(attempt.miss) });
  });
  return [...chosen.values()];
}

// Each case typed into its field and judged as leaving the field judges it;
// what its label then shows, and whether it is whole and inside the board.
function showVerdicts(page, cases) {
  return page.evaluate((list) => {
    const frame = document.getElementById('frame');
    const scale = frame.getBoundingClientRect().width / frame.offsetWidth;
    const board = document.getElementById('board').getBoundingClientRect();
    return list.map(({ k, text }) => {
      const field = document.querySelector(`input[data-field="${k}"]`);
      field.value = text;
      field.dispatchEvent(new Event('blur'));
      const label = document.querySelector(`[data-verdict="${k}"]`);
      const box = label.getBoundingClientRect();
      return {
        shown: label.textContent, whole: label.scrollWidth <= label.clientWidth,
        inside: box.left >= board.left - 0.5 && box.right <= board.right + 0.5 && box.top >= board.top - 0.5 && box.bottom <= board.bottom + 0.5,
        size: parseFloat(getComputedStyle(label).fontSize) * scale,
      };
    });
  }, cases);
}

// What the student sees of the page: the layout, the text sizes and target
// sizes after scaling, whether the page is wider than the screen, and the
// controls that stand out of the board.
function measurePage(page) {
  return page.evaluate(() => {
    const frame = document.getElementById('frame');
    const scale = frame.getBoundingClientRect().width / frame.offsetWidth;
    const shown = (node) => node.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true }) && !node.closest('.unseen');
    const name = (node) => node.tagName.toLowerCase() + (node.id ? `#${node.id}` : '') + (node.className && typeof node.className === 'string' ? `.${node.className.split(' ')[0]}` : '') +
      ` "${(node.value || node.textContent).trim().slice(0, 20)}"`;
    const texts = [];
    for (const node of document.querySelectorAll('#player, #player *')) {
      const ownText = [...node.childNodes].some((child) => child.nodeType === Node.TEXT_NODE && child.textContent.trim());
      if (!shown(node) || (!ownText && node.tagName !== 'INPUT') || node.matches('.verdict')) continue;
      texts.push({ what: name(node), size: parseFloat(getComputedStyle(node).fontSize) * (frame.contains(node) ? scale : 1) });
    }
    const targets = [...document.querySelectorAll('button, a[href], input:not([type=file]), [tabindex]:not([tabindex="-1"])')]
      .filter(shown).map((node) => {
        const box = node.getBoundingClientRect();
        return { what: name(node), width: box.width, height: box.height };
      });
    const board = document.getElementById('board').getBoundingClientRect();
    const outside = [...document.querySelectorAll('#board *')].filter((node) => shown(node) && getComputedStyle(node).display !== 'contents')
      .filter((node) => {
        const box = node.getBoundingClientRect();
        return box.left < board.left - 0.5 || box.right > board.right + 0.5 || box.top < board.top - 0.5 || box.bottom > board.bottom + 0.5;
      }).map(name);
    const root = document.documentElement;
    return { layout: document.body.dataset.layout, texts, targets, outside, pageWidth: root.scrollWidth, screenWidth: root.clientWidth };
  });
}

// Every kind with one and with two answers a question.
function writeLongTextQuizzes(folder) {
  fs.mkdirSync(folder, { recursive: true });
  const names = [];
  for (const kind of [0, 1, 2, 3]) {
    for (const answers of [1, 2]) {
      const name = `long-${kind}-${answers}`;
      execFileSync(longTextsQuiz, [String(kind), String(answers), path.join(folder, `${name}.exe`)]);
      names.push(name);
    }
  }
  return names;
}

// file: the quiz's path here; address: where the server gives it.
async function testQuizOn(browser, base, device, file, address) {
  const name = path.basename(file, '.exe');
  const page = await newPage(browser, device);
  await page.goto(`${base}/`);
  await page.evaluate(() => localStorage.clear());
  const facts = quizFacts(oracle, file);
  check(`${device}, ${name}: opens`, 'ready', await openQuiz(page, base, address));
  await page.waitForFunction(() => [...document.querySelectorAll('[data-picture]')].every((box) => box.querySelector('canvas')), { timeout: 5000 }).catch(() => {});
  const layout = Narrow[device] ? 'narrow' : 'wide';
  const seen = await measurePage(page);
  check(`${device}, ${name}: the ${layout} layout`, layout, seen.layout);
  check(`${device}, ${name}: nothing wider than the screen`, true, seen.pageWidth <= seen.screenWidth);
  const smallestText = Narrow[device] ? SmallestNarrowText : SmallestWideText;
  check(`${device}, ${name}: every text at least ${smallestText} px as shown`, [], seen.texts.filter((t) => t.size < smallestText - 0.01));
  const target = SmallestTarget[layout];
  check(`${device}, ${name}: every target at least ${target} x ${target} px`, [],
    seen.targets.filter((t) => t.width < target - 0.01 || t.height < target - 0.01));
  check(`${device}, ${name}: nothing stands out of the board`, [], seen.outside);

  const cases = verdictCases(facts);
  const results = await showVerdicts(page, cases);
  check(`${device}, ${name}: each near miss shows the native judge's word`, cases.map((c) => c.word), results.map((r) => r.shown));
  const cut = cases.filter((c, i) => !results[i].whole || !results[i].inside).map((c) => `field ${c.k}: ${c.word}`);
  check(`${device}, ${name}: every verdict word whole and inside the board (${cases.length} shown)`, [], cut);
  if (Narrow[device]) {
    check(`${device}, ${name}: verdict words at least ${SmallestNarrowText} px`, [],
      cases.filter((c, i) => results[i].size < SmallestNarrowText).map((c) => `field ${c.k}: ${c.word}`));
  }
  // The Windows layout of a text quiz with two answers puts each second
  // field over the next question's first (rows 25 pixels apart, fields 20
  // below each other): as in the player, so only there are targets let overlap.
  const overlapping = !Narrow[device] && facts.kind === 0 && facts.answers === 2;
  check(`${device}, ${name}: no WCAG 2 A or AA violation`, [],
    (await accessibilityViolations(page)).filter((violation) => !(overlapping && violation.startsWith('target-size:'))));
  check(`${device}, ${name}: no script error or failed request`, [], page.problems);
  await page.close();
  return new Set(cases.map((c) => c.word));
}

// ---- The keyboard, names and announcements ----

const focused = (page) => page.evaluate(() => {
  const node = document.activeElement;
  const style = getComputedStyle(node);
  return { id: node.id || node.dataset.play && `play-${node.dataset.play}` || node.tagName.toLowerCase(),
    outlined: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
});

async function testKeyboard(browser, base) {
  const page = await newPage(browser, 'laptop');
  await page.goto(`${base}/`);
  await page.evaluate(() => localStorage.clear());
  await openQuiz(page, base, 'proverbes.exe');
  const facts = quizFacts(oracle, path.join(examplesDir, 'proverbes.exe'));
  const order = [];
  for (let i = 0; i < 7; ++i) {
    await page.keyboard.press('Tab');
    order.push(await focused(page));
  }
  // The header's link, when the quiz has a website, comes between them.
  const link = (await page.evaluate(() => document.getElementById('link').hidden)) ? [] : ['link'];
  check('Tab from the top: the toolbar, then the fields in turn',
    ['export', 'import-button', 'restart', 'other', ...link, 'field-1', 'field-2', 'field-3'].slice(0, order.length), order.map((f) => f.id));
  check('every control shows a focus outline', [], order.filter((f) => !f.outlined).map((f) => f.id));
  await page.keyboard.press('Escape');
  check('Escape leaves the fields for the toolbar', 'export', (await focused(page)).id);

  const names = await page.evaluate(() => [...document.querySelectorAll('input[data-field]')].map((field) => [
    field.getAttribute('aria-label'), field.getAttribute('aria-describedby').split(' ').map((id) => document.getElementById(id).textContent)]));
  check('each field is named by its question\'s number and text',
    facts.questions.map((q, i) => `Question ${i + 1} : ${q.questionText}`), names.map(([label]) => label));
  check('each field is described by its verdict, then by when the verdict appears', true,
    names.every(([, [verdict, hint]]) => verdict === '?' && hint.includes('quittez la case')));

  await page.type('input[data-field="3"]', 'zzzz');
  await page.keyboard.press('Enter');
  const word = await page.evaluate(() => document.querySelector('[data-verdict="3"]').textContent);
  check('a changed verdict is announced', `Question 3 : ${word}`, await page.evaluate(() => document.getElementById('announce').textContent));

  // The buttons of a media question are reached from its fields.
  await openQuiz(page, base, 'dictee.exe');
  await page.focus('input[data-field="2"]');
  await page.keyboard.press('Escape');
  check('Escape in a clip question\'s field goes to its play button', 'play-2', (await focused(page)).id);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('audio').dataset.question === '2', { timeout: 5000 }).catch(() => {});
  check('Enter on it plays the clip', '2', await page.evaluate(() => document.getElementById('audio').dataset.question));
  await page.keyboard.press('Escape');
  check('Escape on the button goes to the toolbar', 'export', (await focused(page)).id);

  await openQuiz(page, base, 'drapeaux.exe');
  const flags = quizFacts(oracle, path.join(examplesDir, 'drapeaux.exe'));
  check('two-answer fields say which answer they hold',
    ['Question 1, réponse 1 (' + flags.labels[0] + ')', 'Question 1, réponse 2 (' + flags.labels[1] + ')'],
    await page.evaluate(() => [1, 2].map((k) => document.querySelector(`input[data-field="${k}"]`).getAttribute('aria-label'))));
  check('laptop keyboard: no script error or failed request', [], page.problems);
  await page.close();

  // The narrow layout's menu, by keyboard.
  const phone = await newPage(browser, 'phone');
  await openQuiz(phone, base, 'proverbes.exe');
  await phone.keyboard.press('Tab');
  check('phone: Tab reaches the menu first', 'menu', (await focused(phone)).id);
  await phone.keyboard.press('Enter');
  check('phone: the menu opens on its first action', ['export', 'true'],
    [(await focused(phone)).id, await phone.evaluate(() => document.getElementById('menu').getAttribute('aria-expanded'))]);
  check('phone: the open menu passes the WCAG rules', [], await accessibilityViolations(phone));
  await phone.keyboard.press('Escape');
  check('phone: Escape closes it and goes back to the menu button', ['menu', 'false'],
    [(await focused(phone)).id, await phone.evaluate(() => document.getElementById('menu').getAttribute('aria-expanded'))]);
  await phone.focus('input[data-field="2"]');
  await phone.keyboard.press('Escape');
  check('phone: Escape in a field goes to the menu', 'menu', (await focused(phone)).id);
  check('phone keyboard: no script error or failed request', [], phone.problems);
  await phone.close();
}

// The page before a quiz and with an error, on both kinds of screen.
async function testOtherStates(browser, base) {
  for (const device of ['phone', 'laptop']) {
    const page = await newPage(browser, device);
    await page.goto(`${base}/`);
    check(`${device}: the opener without a quiz`, 'start', await waitSettled(page));
    check(`${device}: the opener passes the WCAG rules`, [], await accessibilityViolations(page));
    page.expectFailure = true;
    await openQuiz(page, base, 'absent.exe');
    check(`${device}: an error message passes the WCAG rules`, [], await accessibilityViolations(page));
    await page.close();
  }
}

async function main() {
  const longFolder = path.join(workDir, 'long-texts');
  const longNames = writeLongTextQuizzes(longFolder);
  const { server, base } = await startServer(webDir, examplesDir, longFolder);
  const browser = await launch();
  const words = new Set();
  const quizzes = [...Samples.map((name) => [path.join(examplesDir, `${name}.exe`), `${name}.exe`]),
    ...longNames.map((name) => [path.join(longFolder, `${name}.exe`), `bad/${name}.exe`])];
  try {
    for (const device of Object.keys(Devices)) {
      for (const [file, address] of quizzes) (await testQuizOn(browser, base, device, file, address)).forEach((word) => words.add(word));
    }
    await testKeyboard(browser, base);
    await testOtherStates(browser, base);
  } catch (error) {
    check(`the run ends: ${error.stack || error}`, true, false);
  }
  check('every verdict word was shown', 10, words.size) || console.log(`  shown: ${[...words].sort().join(', ')}`);
  await browser.close();
  server.close();
  console.log(`web player on devices: ${totals.checks} checks, ${totals.failures} failed`);
  process.exit(totals.failures ? 1 : 0);
}

main();
