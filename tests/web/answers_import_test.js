// The student's answers are never lost to a wrong file: every file that is
// not this quiz's answers (a picture, random bytes, an empty file, another
// quiz's answers, a quiz source, a program, a huge file, one that can't be
// read) is refused with a French message and changes nothing, not even the
// answers kept in the browser; a good file says what it holds and asks
// first, and its import can be undone. Answers files in UTF-8 (with or
// without a byte order mark) read as their Windows-1252 twin. A file
// dropped on an open quiz is its answers when it is text, another quiz when
// it is one, and leaves the quiz open otherwise. "Recommencer" wipes the
// quiz's answers after asking.
//   node answers_import_test.js WEB_DIR EXAMPLES_DIR PLAYER_EXE SOURCE_DIR WORK_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { startServer } = require('./static_server');
const { launch, newPage, openQuiz, waitSettled, checker, accessibilityViolations } = require('./page_session');
require('../../web/page/cp1252.js');

const [webDir, examplesDir, playerExe, sourceDir, workDir] = process.argv.slice(2);
const totals = checker();
const check = totals.check;
const files = path.join(workDir, 'offered');
const cp1252 = (text) => Buffer.from(globalThis.Cp1252.encode(text));
// A name in guillemets as the page writes it, with no-break spaces.
// What the page says of a file that is no text at all.
const NotAnswers = "n'est pas un fichier de réponses (c'est peut-être une image ou un programme).";
const TooLarge = 'est bien trop gros pour être un fichier de réponses.';
const quoted = (name) => `\u00ab\u00a0${name}\u00a0\u00bb`;

function boardState(page) {
  return page.evaluate(() => ({
    values: [...document.querySelectorAll('input[data-field]')].map((field) => field.value),
    verdicts: [...document.querySelectorAll('[data-verdict]')].map((label) => label.textContent),
    score: document.getElementById('score').textContent,
    code: document.getElementById('code').textContent,
    title: document.getElementById('title').textContent,
    kept: Object.keys(localStorage).map((key) => JSON.parse(localStorage.getItem(key)).answers),
  }));
}

const message = (page) => page.evaluate(() => {
  const box = document.getElementById('message');
  return { shown: !box.hidden, kind: box.className, text: box.innerText };
});
const dialogOpen = (page) => page.evaluate(() => document.getElementById('confirm').open);
const dialogText = (page) => page.evaluate(() => document.getElementById('confirm').innerText);

// A toolbar action, through the menu where the narrow layout has one.
async function clickAction(page, id) {
  if (await page.evaluate(() => getComputedStyle(document.getElementById('menu')).display !== 'none')) await page.click('#menu');
  await page.click(`#${id}`);
}

async function typeAnswers(page, answers) {
  for (const [k, text] of answers) {
    await page.type(`input[data-field="${k}"]`, text);
    await page.keyboard.press('Enter');
  }
}

// Offers a file through the toolbar's import and waits until the page has
// either asked (the dialog opens) or said something.
async function offer(page, file) {
  await page.evaluate(() => { document.getElementById('message').hidden = true; });
  const input = await page.$('#import');
  await input.uploadFile(file);
  await page.waitForFunction(() => document.getElementById('confirm').open || !document.getElementById('message').hidden, { timeout: 10000 });
}

async function dropFile(page, file, type) {
  const bytes = [...fs.readFileSync(file)];
  await page.evaluate(async (list, name, mime) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([Uint8Array.from(list)], name, { type: mime }));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, bytes, path.basename(file), type || '');
}

function writeOffered() {
  fs.mkdirSync(files, { recursive: true });
  let seed = 7;
  const random = Buffer.from(Array.from({ length: 4096 }, () => (seed = (seed * 1103515245 + 12345) >>> 0) >>> 24));
  const write = (name, bytes) => {
    fs.writeFileSync(path.join(files, name), bytes);
    return path.join(files, name);
  };
  return {
    bad: [
      ['a picture', fs.readdirSync(path.join(sourceDir, 'docs')).filter((f) => f.endsWith('.png')).map((f) => path.join(sourceDir, 'docs', f))[0], NotAnswers],
      ['random bytes', write('aleatoire.txt', random), NotAnswers],
      ['an empty file', write('vide.txt', Buffer.alloc(0)), 'est vide : il ne contient aucune réponse.'],
      ["another quiz's answers (12 lines)", write('drapeaux.txt', Buffer.from('France\r\nParis\r\n' + '*\r\n'.repeat(10))),
        "a 12 lignes, mais ce quiz n'a que 9 cases"],
      ['only empty answers', write('etoiles.txt', Buffer.from('*\r\n'.repeat(9))), 'toutes ses cases sont vides'],
      ['a NUL byte', write('nul.txt', Buffer.from('verra\r\nn\0id\r\n', 'latin1')), NotAnswers],
      ['a quiz source', path.join(sourceDir, 'examples', 'proverbes.toml'), "lignes, mais ce quiz n'a que 9 cases"],
      // The player is larger than any answers file.
      ['a program', playerExe, TooLarge],
      ['a 50 MB file', write('enorme.txt', Buffer.alloc(50 * 1024 * 1024, 'a')), TooLarge],
    ],
    good: write('proverbes.txt', cp1252('verra\r\n*\r\ntu\u00e9\r\n')),
    encodings: [
      ['Windows-1252', write('cp1252.txt', cp1252('\u00e9t\u00e9\r\n\u0153uf \u2026 \u20ac\r\n'))],
      ['UTF-8', write('utf8.txt', Buffer.from('\u00e9t\u00e9\r\n\u0153uf \u2026 \u20ac\r\n', 'utf8'))],
      ['UTF-8 with its byte order mark', write('utf8-bom.txt', Buffer.from('\ufeff\u00e9t\u00e9\n\u0153uf \u2026 \u20ac\n', 'utf8'))],
    ],
  };
}

async function testRefusedFiles(page, base, offered) {
  await openQuiz(page, base, 'proverbes.exe');
  await typeAnswers(page, [[1, 'verra'], [2, 'din'], [3, 'zzz']]);
  const before = await boardState(page);
  for (const [what, file, why] of offered.bad) {
    await offer(page, file);
    const said = await message(page);
    check(`${what}: refused without a question`, false, await dialogOpen(page));
    check(`${what}: a French message naming the file and why it is refused`, [true, 'error', true, true, true],
      [said.shown, said.kind, said.text.includes(quoted(path.basename(file))), said.text.includes(why),
        said.text.includes("Vos réponses n'ont pas changé.")])
      || console.log(`  message: ${said.text}`);
    check(`${what}: the answers, verdicts, score, code and kept answers unchanged`, before, await boardState(page));
  }
  // A file the browser can no longer read (moved, or on a removed stick):
  // the browser's own English words never reach the student.
  await page.evaluate(() => {
    File.prototype.arrayBuffer = () => Promise.reject(new DOMException('A requested file or directory could not be found at the time an operation was processed.', 'NotFoundError'));
  });
  await offer(page, offered.good);
  const said = await message(page);
  check('an unreadable file: a French message, nothing changed', [true, false, true],
    [said.text.includes("n'a pas pu être lu"), /requested|found|operation/i.test(said.text), JSON.stringify(before) === JSON.stringify(await boardState(page))])
    || console.log(`  message: ${said.text}`);
  await page.reload();
  await waitSettled(page);
  check('after a reload: the answers as before the wrong files', before, await boardState(page));
}

async function testGoodFile(page, base, offered) {
  await openQuiz(page, base, 'proverbes.exe');
  const before = await boardState(page);
  await offer(page, offered.good);
  check('a good file: the page asks first', true, await dialogOpen(page));
  check('the question passes the WCAG rules', [], await accessibilityViolations(page));
  const asked = await dialogText(page);
  check('the question says what the file holds and what it replaces', [true, true, true],
    [asked.includes('2 réponses pour les 9 cases de ce quiz, dont 2 justes'), asked.includes('3 lignes pour 9 cases'), asked.includes('3 réponses actuelles')])
    || console.log(`  dialog: ${asked}`);
  await page.keyboard.press('Escape');
  check('Escape keeps the answers', [false, before], [await dialogOpen(page), await boardState(page)]);
  await offer(page, offered.good);
  await page.click('#confirm-no');
  check('"Garder mes réponses" keeps them', [false, before], [await dialogOpen(page), await boardState(page)]);

  await offer(page, offered.good);
  await page.click('#confirm-yes');
  const imported = await boardState(page);
  check('"Remplacer" puts the file into the fields', ['verra', '', 'tu\u00e9', ...Array(6).fill('')], imported.values);
  check('the imported answers are judged and kept', [' 2 / 9', [imported.values]], [imported.score, imported.kept]);
  const said = await message(page);
  check('the notice says how many answers came, with an undo', [true, true],
    [said.text.includes(`2 réponses importées de ${quoted('proverbes.txt')}`), await page.evaluate(() => !!document.getElementById('message-action'))]);
  await page.click('#message-action');
  check('"Annuler" brings the answers back as they were', before, await boardState(page));
  check('the undo is offered once', false, await page.evaluate(() => !!document.querySelector('#message-action:not([disabled])')));
  await page.reload();
  await waitSettled(page);
  check('after a reload: the answers from before the import', before, await boardState(page));

  for (const [encoding, file] of offered.encodings) {
    await offer(page, file);
    await page.click('#confirm-yes');
    check(`${encoding}: read into the same texts`, ['\u00e9t\u00e9', '\u0153uf \u2026 \u20ac'], (await boardState(page)).values.slice(0, 2));
  }
}

async function testDropping(page, base, offered) {
  await page.evaluate(() => localStorage.clear());
  await openQuiz(page, base, 'proverbes.exe');
  await typeAnswers(page, [[1, 'verra']]);
  const before = await boardState(page);
  // The quiz's own answers file dropped on it is an import.
  await dropFile(page, offered.good, 'text/plain');
  await page.waitForSelector('#confirm[open]', { timeout: 10000 });
  check('an answers file dropped on the quiz asks to import it; the quiz stays', [before.title, 'ready'],
    [(await boardState(page)).title, await page.evaluate(() => document.body.dataset.state)]);
  await page.click('#confirm-yes');
  const imported = await boardState(page);
  check('the dropped answers are imported', 'tu\u00e9', imported.values[2]);
  // A picture dropped on it is neither: the quiz stays as it was.
  await dropFile(page, offered.bad[0][1], 'image/png');
  await page.waitForFunction(() => !document.getElementById('message').hidden && document.getElementById('message').className === 'error', { timeout: 10000 });
  check('a picture dropped on the quiz leaves it open and unchanged', imported, await boardState(page));
  // A program that is no quiz, chosen as another quiz: the same.
  await (await page.$('#choose')).uploadFile(playerExe);
  await page.waitForFunction(() => document.getElementById('message').innerText.includes('reste ouvert'), { timeout: 10000 });
  check('a program that holds no quiz, chosen, leaves the quiz open', imported, await boardState(page));
  // Another quiz dropped on it opens; the first one's answers are kept for it.
  await dropFile(page, path.join(examplesDir, 'formes.exe'), '');
  await page.waitForFunction((title) => document.getElementById('title').textContent !== title, { timeout: 10000 }, before.title);
  check('a quiz dropped on a quiz opens', 'Les formes géométriques', (await boardState(page)).title);
  await openQuiz(page, base, 'proverbes.exe');
  check('the first quiz\'s answers are still there', imported.values, (await boardState(page)).values);
}

// On a phone: the toolbar's action is behind the menu.
async function testStartAgain(page, base) {
  await page.goto(`${base}/`);
  await page.evaluate(() => localStorage.clear());
  await openQuiz(page, base, 'formes.exe');
  await page.waitForFunction(() => document.querySelector('[data-picture="1"]').dataset.shown === '401');
  await typeAnswers(page, [[1, 'cercle'], [2, 'zzz']]);
  await page.waitForFunction(() => document.querySelector('[data-picture="1"]').dataset.shown === '10401', { timeout: 5000 });
  const before = await boardState(page);
  await clickAction(page, 'restart');
  await page.waitForSelector('#confirm[open]');
  check('Recommencer asks first', true, (await dialogText(page)).includes('effacées'));
  check('on a phone too, and the question passes the WCAG rules', [], await accessibilityViolations(page));
  await page.click('#confirm-no');
  check('"Annuler" keeps everything', before, await boardState(page));
  await clickAction(page, 'restart');
  await page.waitForSelector('#confirm[open]');
  await page.click('#confirm-yes');
  await page.waitForFunction(() => document.querySelector('[data-picture="1"]').dataset.shown === '401', { timeout: 5000 }).catch(() => {});
  const wiped = await boardState(page);
  check('every field, verdict, the score and the code start again', [Array(6).fill(''), Array(6).fill('?'), ' 0 / 6', '      '],
    [wiped.values, wiped.verdicts, wiped.score, wiped.code]);
  check('the revealed picture goes back to the question\'s own', '401', await page.evaluate(() => document.querySelector('[data-picture="1"]').dataset.shown));
  check('nothing is kept in the browser for the quiz', [], wiped.kept);
  await page.reload();
  await waitSettled(page);
  check('after a reload the quiz is still new', Array(6).fill(''), (await boardState(page)).values);
}

async function main() {
  const offered = writeOffered();
  const { server, base } = await startServer(webDir, examplesDir);
  const browser = await launch();
  const page = await newPage(browser, 'laptop');
  await page.goto(`${base}/`);
  try {
    await testRefusedFiles(page, base, offered);
    // A second page shares the browser's storage; the first, put back in
    // front, goes on (a page behind another gets no animation frames).
    const second = await newPage(browser, 'laptop');
    await testGoodFile(second, base, offered);
    check('second page: no script error or failed request', [], second.problems);
    await second.close();
    await page.bringToFront();
    await testDropping(page, base, offered);
    const phone = await newPage(browser, 'phone');
    await testStartAgain(phone, base);
    check('phone: no script error or failed request', [], phone.problems);
  } catch (error) {
    check(`the run ends: ${error.stack || error}`, true, false);
  }
  check('no script error or failed request', [], page.problems);
  await browser.close();
  server.close();
  fs.rmSync(files, { recursive: true, force: true });
  console.log(`answers imports: ${totals.checks} checks, ${totals.failures} failed`);
  process.exit(totals.failures ? 1 : 0);
}

main();
