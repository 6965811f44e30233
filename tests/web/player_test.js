// The web player driven in headless Chromium as a student would use it:
// each sample quiz opened, right, near and wrong answers typed, verdict
// words and label colours, score and code, Tab, Enter, F1, the reveals,
// answers kept over a reload, exported and imported as the Windows player's
// answers file, audio and video, the quiz's website link, and the files that
// are not quizzes. Expected verdicts come from the native build's judge for
// the same bytes.
//   node player_test.js WEB_DIR EXAMPLES_DIR NATIVE_ORACLE PLAYER_EXE WORK_DIR WITH_WEBSITE
// WITH_WEBSITE is the native tool that writes a copy of a quiz with a website.
// Writes WORK_DIR/round-trip/<quiz>.txt (exported answers) and
// <quiz>.json (what the page showed for them) for the Windows comparison.
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { execFileSync } = require('child_process');
const { startServer } = require('./static_server');
const { Checks } = require('./checks');
const { quizFacts, nativeVerdicts } = require('./quiz_facts');
const { waitSettled, openQuiz: open, exportAnswers } = require('./page_session');
require('../../web/page/cp1252.js');

const [webDir, examplesDir, oracle, playerExe, workDir, withWebsite, withClip, aviClip] = process.argv.slice(2);
const Samples = ['proverbes', 'formes', 'dictee', 'points', 'drapeaux'];
const Colours = { right: 'rgb(0, 255, 0)', anagram: 'rgb(255, 100, 0)', wrong: 'rgb(255, 0, 0)' };
const encode = (text) => Buffer.from(globalThis.Cp1252.encode(text));
const raw = (text) => encode(text).toString('latin1');

const tally = new Checks('web player');
const check = (what, expected, actual) => tally.check(what, expected, actual);

function colourFor(word) {
  if (word === 'BRAVO') return Colours.right;
  if (word === 'Anagramme') return Colours.anagram;
  if (word === '?') return 'rgb(240, 240, 240)';
  return Colours.wrong;
}

const fieldSelector = (k) => `input[data-field="${k}"]`;

// The header's link as the page shows it.
function linkState(page) {
  return page.evaluate(() => {
    const link = document.querySelector('#link');
    return { text: link.textContent, href: link.getAttribute('href'), hidden: link.hidden, elements: link.children.length,
      rel: link.rel, target: link.target };
  });
}

// What the page must show for a quiz whose core gives this address ('' for none).
const expectedLink = (address) => ({ text: address, href: address || null, hidden: !address, elements: 0,
  rel: 'noopener noreferrer', target: '_blank' });

function boardState(page) {
  return page.evaluate(() => {
    const verdicts = [...document.querySelectorAll('[data-verdict]')];
    return {
      values: [...document.querySelectorAll('input[data-field]')].map((field) => field.value),
      verdicts: verdicts.map((label) => label.textContent),
      colours: verdicts.map((label) => getComputedStyle(label).backgroundColor),
      score: document.querySelector('#score').textContent,
      code: document.querySelector('#code').textContent,
    };
  });
}

async function typeInto(page, k, text) {
  await page.click(fieldSelector(k), { clickCount: 3 });
  await page.evaluate((selector) => { document.querySelector(selector).value = ''; }, fieldSelector(k));
  if (text) await page.type(fieldSelector(k), text);
}

const focusedField = (page) => page.evaluate(() => Number(document.activeElement.dataset.field || 0));

function expectedAnswer(facts, k) {
  if (facts.answers === 2) return facts.questions[Math.ceil(k / 2) - 1][k % 2 ? 'answer1' : 'answer2'];
  return facts.questions[k - 1].answer1;
}

// A near miss of an answer: its letters reversed (an anagram when they differ).
const reversed = (text) => [...text].reverse().join('');

// The answers file the Windows player writes for these field texts.
function windowsAnswersFile(values) {
  return Buffer.concat(values.map((value) => {
    const bytes = encode(value).subarray(0, 259);
    return Buffer.concat([bytes.length ? bytes : Buffer.from('*'), Buffer.from('\r\n')]);
  }));
}

// ---- One sample quiz ----

async function testSample(page, client, base, name) {
  const file = path.join(examplesDir, `${name}.exe`);
  const facts = quizFacts(oracle, file);
  const fields = facts.questions.length * facts.answers;
  await page.evaluate(() => localStorage.clear());
  check(`${name}: opens`, 'ready', await open(page, base, `${name}.exe`));

  const header = await page.evaluate(() => ['title', 'author', 'explanation', 'score', 'code', 'message']
    .map((id) => document.getElementById(id).textContent));
  check(`${name}: header texts`, [facts.title, facts.author, facts.explanation, ` 0 / ${facts.questions.length}`, '      ', ''], header);
  check(`${name}: header link`, expectedLink(facts.website), await linkState(page));
  const board = await page.evaluate(() => getComputedStyle(document.querySelector('#board')).backgroundColor);
  const c = facts.colour;
  check(`${name}: board colour`, `rgb(${c & 255}, ${(c >> 8) & 255}, ${(c >> 16) & 255})`, board);
  let state = await boardState(page);
  check(`${name}: ${fields} fields, all "?" in default colours`, [fields, Array(fields).fill('?'), Array(fields).fill(colourFor('?'))],
    [state.values.length, state.verdicts, state.colours]);
  if (facts.kind === 0) {
    const questions = await page.evaluate(() => [...document.querySelectorAll('.question')].map((label) =>
      [label.textContent, getComputedStyle(label).backgroundColor]));
    check(`${name}: pale yellow question labels with the quiz's texts`,
      facts.questions.map((q) => [q.questionText, 'rgb(255, 255, 192)']), questions);
  }

  // Question 1 right (all its answers), Tab after each.
  const typed = [];
  for (let j = 1; j <= facts.answers; ++j) {
    await typeInto(page, j, expectedAnswer(facts, j));
    await page.keyboard.press('Tab');
    typed[j - 1] = expectedAnswer(facts, j);
    check(`${name}: Tab from field ${j} goes to field ${j + 1}`, j + 1, await focusedField(page));
  }
  // The next fields: a near miss judged on Enter (the focus stays), a wrong
  // answer judged on leaving by a click, one letter short judged on Tab.
  const k = facts.answers + 1;
  const near = reversed(expectedAnswer(facts, k));
  const short = expectedAnswer(facts, k + 2).slice(0, -1);
  await typeInto(page, k, near);
  await page.keyboard.press('Enter');
  check(`${name}: Enter judges and keeps the focus`, k, await focusedField(page));
  await typeInto(page, k + 1, 'zzzzzzzzzzzz');
  await page.click('#title');
  await typeInto(page, k + 2, short);
  await page.keyboard.press('Tab');
  typed[k - 1] = near;
  typed[k] = 'zzzzzzzzzzzz';
  typed[k + 1] = short;

  const pairs = typed.map((text, i) => [raw(expectedAnswer(facts, i + 1)), raw(text)]);
  const verdicts = nativeVerdicts(oracle, pairs);
  state = await boardState(page);
  check(`${name}: verdicts as the native judge gives them`, verdicts, state.verdicts.slice(0, typed.length));
  check(`${name}: verdict colours`, verdicts.map(colourFor), state.colours.slice(0, typed.length));
  check(`${name}: the others still "?"`, Array(fields - typed.length).fill('?'), state.verdicts.slice(typed.length));
  const solved = 1 + (facts.answers === 1 && verdicts[k - 1] === 'BRAVO' ? 1 : 0);
  check(`${name}: score and code`, [` ${solved} / ${facts.questions.length}`, facts.codes[solved - 1]], [state.score, state.code]);

  // Kept over a reload, and judged again.
  await page.reload();
  await waitSettled(page);
  const restored = await boardState(page);
  check(`${name}: answers, verdicts, score and code restored after a reload`, state, restored);

  // Exported as the Windows player's answers file.
  const exported = await exportAnswers(page, client, path.join(workDir, 'downloads'));
  check(`${name}: export file name`, `${name}.txt`, exported.name);
  check(`${name}: export bytes as the Windows player writes them`, windowsAnswersFile(restored.values).toString('hex'), exported.bytes.toString('hex'));
  const roundTrip = path.join(workDir, 'round-trip');
  fs.mkdirSync(roundTrip, { recursive: true });
  fs.writeFileSync(path.join(roundTrip, `${name}.txt`), exported.bytes);
  fs.writeFileSync(path.join(roundTrip, `${name}.json`), JSON.stringify({ quiz: file, ...restored }));
  return facts;
}

// ---- Behaviour in detail, on the text quiz ----

async function testKeys(page, client, base) {
  await page.evaluate(() => localStorage.clear());
  await open(page, base, 'proverbes.exe');
  const facts = quizFacts(oracle, path.join(examplesDir, 'proverbes.exe'));
  const last = facts.questions.length;
  await page.focus(fieldSelector(1));
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  check('Shift+Tab in field 1 goes to the last field', last, await focusedField(page));
  // A short window, so the board really scrolls.
  await page.setViewport({ width: 1000, height: 200 });
  await page.evaluate(() => window.scrollTo(0, 150));
  await page.keyboard.press('Tab');
  check('Tab in the last field goes to field 1 and the top of the board',
    [1, 0], [await focusedField(page), await page.evaluate(() => window.scrollY)]);
  // Page Down and Down scroll one page of the board (100 pixels) when
  // released, Page Up and Up back; the focus stays.
  const scrolls = [];
  for (const key of ['PageDown', 'ArrowDown', 'PageUp', 'ArrowUp']) {
    await page.keyboard.press(key);
    scrolls.push(await page.evaluate(() => window.scrollY));
  }
  check('page and arrow keys scroll the board by pages', [100, 200, 100, 0, 1], [...scrolls, await focusedField(page)]);
  await page.setViewport({ width: 1000, height: 800 });
  await page.keyboard.press('Tab');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  check('Shift+Tab in field 2 goes to field 1', 1, await focusedField(page));

  // F1: every unsolved field takes this field's text and is judged; solved
  // ones keep theirs; the focus comes back.
  await typeInto(page, 2, facts.questions[1].answer1);
  await page.keyboard.press('Enter');
  await typeInto(page, 4, 'xyz');
  await page.keyboard.press('F1');
  const state = await boardState(page);
  const expectedValues = state.values.map((_, i) => (i === 1 ? facts.questions[1].answer1 : 'xyz'));
  check('F1 fills every unsolved field', expectedValues, state.values);
  const pairs = facts.questions.map((q, i) => [raw(q.answer1), raw(expectedValues[i])]);
  check('F1: every field judged', nativeVerdicts(oracle, pairs), state.verdicts);
  check('F1: the focus comes back', 4, await focusedField(page));
  await page.keyboard.press('F1');
  check('F1 again changes nothing', state, await boardState(page));

  // A field's first 25 characters are selected when it takes the focus.
  await typeInto(page, 5, 'a'.repeat(40));
  await page.focus(fieldSelector(6));
  await page.focus(fieldSelector(5));
  check('focus selects the first 25 characters', [0, 25],
    await page.evaluate((s) => [document.querySelector(s).selectionStart, document.querySelector(s).selectionEnd], fieldSelector(5)));

  // Spaces around a typed answer don't count; an emptied field is "?".
  await typeInto(page, 6, `   ${facts.questions[5].answer1.toUpperCase()}  `);
  await page.keyboard.press('Enter');
  await typeInto(page, 7, '');
  await page.keyboard.press('Enter');
  const after = await boardState(page);
  check('surrounding spaces and letter case: BRAVO; empty: "?"', ['BRAVO', '?'], after.verdicts.slice(5, 7));

  // A character Windows-1252 lacks is a '?' for the judge and the file.
  await typeInto(page, 8, `${facts.questions[7].answer1}\u2603`);
  await page.keyboard.press('Enter');
  const snowman = await boardState(page);
  check('a character outside Windows-1252 is judged as "?"',
    nativeVerdicts(oracle, [[raw(facts.questions[7].answer1), raw(facts.questions[7].answer1) + '?']]), [snowman.verdicts[7]]);

  // Exported with all of that, and a text longer than a field gives back.
  await typeInto(page, 9, `${'é'.repeat(10)}${'b'.repeat(290)}`);
  await page.keyboard.press('Enter');
  const final = await boardState(page);
  const exported = await exportAnswers(page, client, path.join(workDir, 'downloads'));
  check('export of accents, "?", spaces and a long text', windowsAnswersFile(final.values).toString('hex'), exported.bytes.toString('hex'));
  fs.writeFileSync(path.join(workDir, 'round-trip', 'proverbes-keys.txt'), exported.bytes);
  fs.writeFileSync(path.join(workDir, 'round-trip', 'proverbes-keys.json'),
    JSON.stringify({ quiz: path.join(examplesDir, 'proverbes.exe'), ...final }));
}

// ---- Every question solved ----

// Each right answer typed, judged on Enter, the last question's included:
// the full score and its code, which the Windows player must show too for
// the page's answers file.
async function testFullScore(page, client, base) {
  for (const name of ['proverbes', 'drapeaux']) {
    await page.evaluate(() => localStorage.clear());
    await open(page, base, `${name}.exe`);
    const facts = quizFacts(oracle, path.join(examplesDir, `${name}.exe`));
    const fields = facts.questions.length * facts.answers;
    for (let k = 1; k <= fields; ++k) {
      await typeInto(page, k, expectedAnswer(facts, k));
      await page.keyboard.press('Enter');
    }
    const state = await boardState(page);
    const all = facts.questions.length;
    check(`${name}: every question solved: every verdict BRAVO, the full score and its code`,
      [Array(fields).fill('BRAVO'), ` ${all} / ${all}`, facts.codes[all - 1]], [state.verdicts, state.score, state.code]);
    const exported = await exportAnswers(page, client, path.join(workDir, 'downloads'));
    fs.writeFileSync(path.join(workDir, 'round-trip', `${name}-full.txt`), exported.bytes);
    fs.writeFileSync(path.join(workDir, 'round-trip', `${name}-full.json`),
      JSON.stringify({ quiz: path.join(examplesDir, `${name}.exe`), ...state }));
  }
}

// ---- Which answers a quiz file keeps ----

// A quiz is known by all of its bytes, not its name: a renamed copy finds
// its answers, a quiz of the same length that differs only far into the
// file (past its first 4 KB) keeps answers of its own.
async function testStorageKeys(page, base) {
  const quizzes = path.join(workDir, 'quizzes');
  const sample = fs.readFileSync(path.join(examplesDir, 'proverbes.exe'));
  const facts = quizFacts(oracle, path.join(examplesDir, 'proverbes.exe'));
  // A byte that is neither in the headers nor in any resource the page reads.
  const at = 4100;
  const read = [...Object.values(facts.patches), ...Object.values(facts.media)];
  check('the changed byte lies outside every resource', true, read.every((r) => at < r.offset || at >= r.offset + r.size));
  const other = Buffer.from(sample);
  other[at] ^= 0xff;
  fs.writeFileSync(path.join(quizzes, 'autre version.exe'), other);
  fs.writeFileSync(path.join(quizzes, 'copie renommée.exe'), sample);
  const firstField = async () => (await boardState(page)).values[0];

  await page.evaluate(() => localStorage.clear());
  await open(page, base, 'proverbes.exe');
  await typeInto(page, 1, 'gardé');
  await page.keyboard.press('Enter');
  // The key made as the download came (in its worker) is the file's own:
  // the same file chosen from the disk finds the answers.
  await page.goto(`${base}/`);
  await waitSettled(page);
  await (await page.$('#choose')).uploadFile(path.join(examplesDir, 'proverbes.exe'));
  await page.waitForFunction(() => document.body.dataset.state === 'ready', { timeout: 10000 }).catch(() => {});
  check('the same quiz chosen from the disk keeps the answers typed when it came by its address', 'gardé', await firstField());
  check('a renamed copy opens', 'ready', await open(page, base, 'bad/copie renommée.exe'));
  check('a renamed copy keeps the answers', 'gardé', await firstField());
  check('a version that differs past its first 4 KB opens', 'ready', await open(page, base, 'bad/autre version.exe'));
  check('a version that differs past its first 4 KB starts afresh', '', await firstField());
  await typeInto(page, 1, 'autre');
  await page.keyboard.press('Enter');
  await open(page, base, 'proverbes.exe');
  check('the other version\'s answers are its own', 'gardé', await firstField());
}

// ---- Reveals ----

async function testReveals(page, base) {
  await page.evaluate(() => localStorage.clear());
  await open(page, base, 'formes.exe');
  const facts = quizFacts(oracle, path.join(examplesDir, 'formes.exe'));
  // The reveal picture's own size, decoded from its bytes in the quiz.
  const revealPicture = facts.media[10401];
  const revealBytes = fs.readFileSync(path.join(examplesDir, 'formes.exe')).subarray(revealPicture.offset, revealPicture.offset + revealPicture.size);
  const natural = await page.evaluate(async (data) => {
    const bitmap = await createImageBitmap(new Blob([new Uint8Array(data)]));
    return [bitmap.width, bitmap.height];
  }, [...revealBytes]);
  const shown = (i) => page.evaluate((q) => {
    const box = document.querySelector(`[data-picture="${q}"]`);
    return { shown: box.dataset.shown, width: box.offsetWidth, height: box.offsetHeight, left: box.offsetLeft, top: box.offsetTop,
      drawn: !!box.querySelector('canvas') };
  }, i);
  await page.waitForFunction(() => document.querySelector('[data-picture="1"] canvas'));
  check('question 1 shows its picture IMG 401', '401', (await shown(1)).shown);
  // Right but not the exact stored text: counts, reveals nothing.
  await typeInto(page, 1, facts.questions[0].answer1.toUpperCase());
  await page.keyboard.press('Enter');
  await new Promise((resolve) => setTimeout(resolve, 300));
  check('a right answer in other letters counts but reveals nothing', ['BRAVO', '401'],
    [(await boardState(page)).verdicts[0], (await shown(1)).shown]);
  await typeInto(page, 1, facts.questions[0].answer1);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.querySelector('[data-picture="1"]').dataset.shown === '10401', { timeout: 5000 }).catch(() => {});
  const revealed = await shown(1);
  check('the exact answer reveals IMG 10401', '10401', revealed.shown);
  // Fitted into the 210 square and centred in it, as the player fits it.
  const scale = Math.min(210 / natural[0], 210 / natural[1]);
  const width = Math.trunc(natural[0] * scale), height = Math.trunc(natural[1] * scale);
  check('the revealed picture drawn, fitted and centred in its square', [true, width, height, 50 + Math.trunc((210 - width) / 2), 20 + Math.trunc((210 - height) / 2)],
    [revealed.drawn, revealed.width, revealed.height, revealed.left, revealed.top]);
  check('the revealed picture\'s pixels are its own', true, (await pixelDifference(page, 1, revealBytes)) < 2);
  await typeInto(page, 1, 'faux');
  await page.keyboard.press('Enter');
  check('a wrong answer afterwards leaves the second picture', '10401', (await shown(1)).shown);

  // Captions: both answers exact; a wrong one clears it.
  await page.evaluate(() => localStorage.clear());
  await open(page, base, 'drapeaux.exe');
  const flags = quizFacts(oracle, path.join(examplesDir, 'drapeaux.exe'));
  const caption = () => page.evaluate(() => document.querySelector('[data-caption="1"]').textContent);
  await typeInto(page, 1, flags.questions[0].answer1);
  await page.keyboard.press('Enter');
  check('one answer of two right: no caption', '', await caption());
  await typeInto(page, 2, flags.questions[0].answer2);
  await page.keyboard.press('Enter');
  check('both answers exact: the caption', flags.questions[0].revealCaption, await caption());
  check('both right: question solved', [' 1 / 6', flags.codes[0]], await page.evaluate(() => [document.querySelector('#score').textContent, document.querySelector('#code').textContent]));
  await typeInto(page, 1, 'Allemagne');
  await page.keyboard.press('Enter');
  check('a wrong answer clears the caption', '', await caption());
}

// ---- Pictures ----

// Installed in a page before its scripts: holds back the picture requests
// the page hands its workers (on their ports) while sessionStorage's
// holdPictures is set, until the test releases them, and notes the id of
// every answer, so that a test decides which decoding ends first.
function gatePictures() {
  const gate = { holding: sessionStorage.getItem('holdPictures') === '1', held: [], answered: [], asked: [] };
  window.pictureGate = gate;
  const post = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function (message, transfer) {
    if (message && message.bytes) gate.asked.push(message.bytes.byteLength);
    if (!gate.holding || !message || !message.bytes) return post.call(this, message, transfer);
    gate.held.push({ id: message.id, size: message.bytes.byteLength, density: message.density, send: () => post.call(this, message, transfer) });
    return undefined;
  };
  const listen = MessagePort.prototype.addEventListener;
  MessagePort.prototype.addEventListener = function (type, listener, options) {
    if (type !== 'message') return listen.call(this, type, listener, options);
    return listen.call(this, type, (event) => { listener(event); gate.answered.push(event.data.id); }, options);
  };
  // Sends the held requests for pictures of size bytes (the newest only,
  // or all): the ids sent.
  gate.release = (size, newest) => {
    const chosen = gate.held.filter((h) => size === undefined || h.size === size);
    const sent = newest ? chosen.slice(-1) : chosen;
    gate.held = gate.held.filter((h) => !sent.includes(h));
    sent.forEach((h) => h.send());
    return sent.map((h) => h.id);
  };
}

// A photograph-like JPEG of width x height drawn in the page: gradients
// and small sharp squares, which a blurred copy would lose.
const drawnJpeg = (page, width, height, hue) => page.evaluate(async (w, h, tint) => {
  const canvas = new OffscreenCanvas(w, h);
  const context = canvas.getContext('2d');
  const gradient = context.createLinearGradient(0, 0, w, h);
  gradient.addColorStop(0, `hsl(${tint}, 80%, 35%)`);
  gradient.addColorStop(1, `hsl(${tint + 140}, 80%, 65%)`);
  context.fillStyle = gradient;
  context.fillRect(0, 0, w, h);
  for (let i = 0; i < 60; ++i) {
    context.fillStyle = i % 2 ? '#fff' : '#000';
    context.fillRect((i * 97) % w, (i * 61) % h, 3 + (i % 5), 3 + (i % 4));
  }
  const blob = await canvas.convertToBlob({ type: 'image/jpeg', quality: 0.92 });
  return [...new Uint8Array(await blob.arrayBuffer())];
}, width, height, hue).then((bytes) => Buffer.from(bytes));

// What question's box shows: the picture's number, the box's place and
// size, the element in it and, for a canvas, its pixels and its label.
const pictureBox = (page, question) => page.evaluate((q) => {
  const box = document.querySelector(`[data-picture="${q}"]`);
  const shown = box.firstElementChild;
  const frame = document.getElementById('frame');
  return { shown: box.dataset.shown, width: box.offsetWidth, height: box.offsetHeight, left: box.offsetLeft, top: box.offsetTop,
    element: shown ? shown.tagName.toLowerCase() : null, pixels: shown && shown.tagName === 'CANVAS' ? [shown.width, shown.height] : null,
    hidden: shown ? shown.getAttribute('aria-hidden') : null, alt: shown ? shown.getAttribute('alt') : null,
    density: devicePixelRatio * frame.getBoundingClientRect().width / frame.offsetWidth };
}, question);

// How far question's canvas is from the picture (bytes) resampled to the
// canvas's pixels: the mean difference of a channel, 0 to 255.
const pixelDifference = (page, question, bytes) => page.evaluate(async (q, data) => {
  const canvas = document.querySelector(`[data-picture="${q}"] canvas`);
  if (!canvas) return null;
  const { width, height } = canvas;
  const picture = await createImageBitmap(new Blob([new Uint8Array(data)]), { resizeWidth: width, resizeHeight: height, resizeQuality: 'high' });
  const read = (source) => {
    const context = new OffscreenCanvas(width, height).getContext('2d');
    context.drawImage(source, 0, 0);
    return context.getImageData(0, 0, width, height).data;
  };
  const shown = read(canvas), expected = read(picture);
  let total = 0;
  for (let i = 0; i < shown.length; ++i) total += Math.abs(shown[i] - expected[i]);
  return total / shown.length;
}, question, [...bytes]);

// The place and size of a picture of natural size fitted into the first
// picture question's 210 square at (50, 20), and the canvas's pixels at
// density: as many as the screen has there, never more than the picture.
function fitted(natural, density) {
  const scale = Math.min(210 / natural[0], 210 / natural[1]);
  const width = Math.trunc(natural[0] * scale), height = Math.trunc(natural[1] * scale);
  const pixels = [Math.round(width * density), Math.round(height * density)];
  return { width, height, left: 50 + Math.trunc((210 - width) / 2), top: 20 + Math.trunc((210 - height) / 2),
    pixels: pixels[0] >= natural[0] || pixels[1] >= natural[1] ? natural : pixels };
}

const nextFrames = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

// A copy of the shapes quiz with photographs: question 1's picture 640 x
// 480 and its reveal 480 x 640, question 2's picture damaged, question 3's
// not a picture. Each box shows its picture fitted, centred, sharp at the
// screen's pixels, redrawn when they change; a damaged picture or none
// leaves the empty square; a request that decodes late never replaces a
// newer one; without bitmaps the page shows img elements in the same places.
async function testPictures(browser, base, holdAfter) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 800, deviceScaleFactor: 1 });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.evaluateOnNewDocument(gatePictures);
  await page.goto(`${base}/`);
  const photo = await drawnJpeg(page, 640, 480, 20);
  const portrait = await drawnJpeg(page, 480, 640, 200);
  const sample = path.join(examplesDir, 'formes.exe');
  const facts = quizFacts(oracle, sample);
  const work = path.join(workDir, 'quizzes');
  const files = [['photo.jpg', photo], ['portrait.jpg', portrait],
    ['damaged.jpg', Buffer.concat([Buffer.from([0xff, 0xd8, 0xff, 0xe0]), Buffer.from('pas une image '.repeat(40))])],
    ['text.txt', Buffer.from('pas une image')]];
  for (const [name, bytes] of files) fs.writeFileSync(path.join(work, name), bytes);
  const quiz = path.join(work, 'formes-photos.exe');
  fs.copyFileSync(sample, quiz);
  for (const [question, file, reveal] of [[1, 'photo.jpg'], [1, 'portrait.jpg', 'reveal'], [2, 'damaged.jpg'], [3, 'text.txt']]) {
    execFileSync(withClip, [quiz, quiz, String(question), path.join(work, file), ...(reveal ? [reveal] : [])]);
  }
  // Each time afresh: a kept exact answer would show the reveal at once
  // (the page keeps its answers as it is left).
  const openPhotos = async () => {
    await page.goto(`${base}/`);
    await page.evaluate(() => localStorage.clear());
    check('the quiz with photographs opens', 'ready', await open(page, base, 'bad/formes-photos.exe'));
  };
  const shownIs = (number, pixels) => page.waitForFunction((n, p) => {
    const box = document.querySelector('[data-picture="1"]');
    const canvas = box.querySelector('canvas');
    return box.dataset.shown === n && (!p || (canvas && canvas.width === p[0] && canvas.height === p[1]));
  }, { timeout: 10000 }, String(number), pixels || null).then(() => true).catch(() => false);

  await openPhotos();
  await page.waitForFunction(() => document.querySelector('[data-picture="1"] canvas'), { timeout: 10000 }).catch(() => {});
  let box = await pictureBox(page, 1);
  let expected = fitted([640, 480], box.density);
  check('a photograph: IMG 401 drawn into a canvas, fitted and centred in its square, at the screen\'s pixels',
    { shown: '401', element: 'canvas', width: expected.width, height: expected.height, left: expected.left, top: expected.top, pixels: expected.pixels },
    { shown: box.shown, element: box.element, width: box.width, height: box.height, left: box.left, top: box.top, pixels: box.pixels });
  check('the canvas is decorative, as the img with an empty alt was', 'true', box.hidden);
  const same = await pixelDifference(page, 1, photo);
  check(`its pixels are the photograph's (mean difference ${same && same.toFixed(2)})`, true, same !== null && same < 2);
  const other = await pixelDifference(page, 1, portrait);
  check(`and not another picture's (mean difference ${other && other.toFixed(2)})`, true, other !== null && other > 20);
  const empty = (({ shown, element, width, height }) => ({ shown, element, width, height }));
  check('question 2: a damaged picture leaves the empty square', { shown: '', element: null, width: 210, height: 210 }, empty(await pictureBox(page, 2)));
  check('question 3: no picture leaves the empty square', { element: null, width: 210, height: 210 }, empty(await pictureBox(page, 3)));
  check('the other questions show their pictures', ['404', '405', '406'],
    await page.evaluate(() => [4, 5, 6].map((q) => document.querySelector(`[data-picture="${q}"]`).dataset.shown)));

  // While the quiz still downloads: each question's picture is asked for
  // once all of it has come (the damaged one too: it starts as a JPEG; not
  // the text), and the board built once the rest has come takes them
  // without asking again.
  const media = quizFacts(oracle, quiz).media;
  const firstMedia = Object.keys(media).map(Number).filter((number) => number < 10400);
  const picturesEnd = Math.max(...firstMedia.map((number) => media[number].offset + media[number].size));
  const pictureSizes = firstMedia.filter((number) => number !== 403).map((number) => media[number].size).sort((a, b) => a - b);
  await page.goto(`${base}/`);
  await page.evaluate(() => localStorage.clear());
  const rest = holdAfter('/quizzes/bad/formes-photos.exe', picturesEnd);
  await page.goto(`${base}/?quiz=${encodeURIComponent('/quizzes/bad/formes-photos.exe')}`);
  const askedEarly = await page.waitForFunction((count) => window.pictureGate.asked.length >= count && window.pictureGate.asked,
    { timeout: 10000 }, pictureSizes.length).then((handle) => handle.jsonValue()).catch(() => null);
  check('a download under way: the question pictures come first, and each is asked for once it has come',
    { state: 'loading', asked: pictureSizes },
    { state: await page.evaluate(() => document.body.dataset.state), asked: askedEarly && [...askedEarly].sort((a, b) => a - b) });
  await rest.release();
  check('the rest comes and the quiz opens', 'ready', await waitSettled(page));
  await page.waitForFunction(() => [1, 4, 5, 6].every((q) => document.querySelector(`[data-picture="${q}"]`).dataset.shown),
    { timeout: 10000 }).catch(() => {});
  check('the board shows the pictures asked for then, asking for none again', { shown: ['401', '404', '405', '406'], asked: pictureSizes.length },
    await page.evaluate(() => ({ shown: [1, 4, 5, 6].map((q) => document.querySelector(`[data-picture="${q}"]`).dataset.shown),
      asked: window.pictureGate.asked.length })));
  const early = await pixelDifference(page, 1, photo);
  check(`the picture asked for early has the photograph's pixels (mean difference ${early && early.toFixed(2)})`, true, early !== null && early < 2);

  // A wider window on a denser screen: drawn again, as sharp. (Headless
  // Chromium tells a page of an emulated density by its resize alone.)
  // The screen's density and the layout's new scale.
  const denserScreen = async () => {
    const scale = () => {
      const frame = document.getElementById('frame');
      return frame.getBoundingClientRect().width / frame.offsetWidth;
    };
    const before = await page.evaluate(scale);
    await page.setViewport({ width: 1300, height: 800, deviceScaleFactor: 2 });
    await page.waitForFunction(`devicePixelRatio === 2 && (${scale})() !== ${before}`, { timeout: 10000 });
    return (await pictureBox(page, 1)).density;
  };
  const dense = fitted([640, 480], await denserScreen());
  check('a denser screen: the photograph drawn again at its pixels', true, await shownIs(401, dense.pixels));
  check('at the same place and size', [expected.width, expected.height, expected.left, expected.top],
    (({ width, height, left, top }) => [width, height, left, top])(await pictureBox(page, 1)));
  const sharp = await pixelDifference(page, 1, photo);
  check(`its pixels are the photograph's there too (mean difference ${sharp && sharp.toFixed(2)})`, true, sharp !== null && sharp < 2);
  await page.setViewport({ width: 1000, height: 800, deviceScaleFactor: 1 });
  check('back to the first screen: drawn again at its pixels', true, await shownIs(401, expected.pixels));

  // The first picture decoding after the reveal: the reveal stays.
  await page.evaluate(() => sessionStorage.setItem('holdPictures', '1'));
  await openPhotos();
  await page.waitForFunction((size) => window.pictureGate.held.some((h) => h.size === size), { timeout: 10000 }, photo.length);
  await typeInto(page, 1, facts.questions[0].answer1);
  await page.keyboard.press('Enter');
  await page.waitForFunction((size) => window.pictureGate.held.some((h) => h.size === size), { timeout: 10000 }, portrait.length);
  await page.evaluate((size) => window.pictureGate.release(size), portrait.length);
  const upright = fitted([480, 640], 1 * (await pictureBox(page, 1)).density);
  check('the reveal drawn while the first picture still decodes', true, await shownIs(10401, upright.pixels));
  const late = await page.evaluate((size) => window.pictureGate.release(size), photo.length);
  await page.waitForFunction((ids) => ids.every((id) => window.pictureGate.answered.includes(id)), { timeout: 10000 }, late);
  await nextFrames(page);
  box = await pictureBox(page, 1);
  check('the first picture decoded late leaves the reveal, fitted and centred',
    { shown: '10401', width: upright.width, height: upright.height, left: upright.left, top: upright.top, pixels: upright.pixels },
    { shown: box.shown, width: box.width, height: box.height, left: box.left, top: box.top, pixels: box.pixels });
  const revealed = await pixelDifference(page, 1, portrait);
  check(`its pixels are the reveal's (mean difference ${revealed && revealed.toFixed(2)})`, true, revealed !== null && revealed < 2);

  // The reveal decoding late, after the screen changed: the newer drawing stays.
  await page.evaluate(() => window.pictureGate.release());
  await openPhotos();
  await page.evaluate(() => window.pictureGate.release());
  check('the first picture shown', true, await shownIs(401, expected.pixels));
  await typeInto(page, 1, facts.questions[0].answer1);
  await page.keyboard.press('Enter');
  await page.waitForFunction((size) => window.pictureGate.held.some((h) => h.size === size), { timeout: 10000 }, portrait.length);
  const denser = fitted([480, 640], await denserScreen());
  await page.waitForFunction((size) => window.pictureGate.held.filter((h) => h.size === size).length === 2, { timeout: 10000 }, portrait.length);
  await page.evaluate((size) => window.pictureGate.release(size, true), portrait.length);
  check('the reveal asked again for the denser screen is drawn first', true, await shownIs(10401, denser.pixels));
  const older = await page.evaluate((size) => window.pictureGate.release(size), portrait.length);
  await page.waitForFunction((ids) => ids.every((id) => window.pictureGate.answered.includes(id)), { timeout: 10000 }, older);
  await nextFrames(page);
  check('the reveal asked first, decoded late, does not replace it', { shown: '10401', pixels: denser.pixels },
    (({ shown, pixels }) => ({ shown, pixels }))(await pictureBox(page, 1)));
  await page.evaluate(() => { sessionStorage.removeItem('holdPictures'); window.pictureGate.release(); });
  await page.setViewport({ width: 1000, height: 800, deviceScaleFactor: 1 });
  await page.close();

  // Without bitmaps, img elements in the same places, showing the same.
  const plain = await browser.newPage();
  await plain.setViewport({ width: 1000, height: 800 });
  plain.on('pageerror', (error) => errors.push(error.message));
  await plain.evaluateOnNewDocument(() => { delete window.createImageBitmap; });
  await plain.goto(`${base}/`);
  await plain.evaluate(() => localStorage.clear());
  check('without bitmaps: the quiz with photographs opens', 'ready', await open(plain, base, 'bad/formes-photos.exe'));
  await plain.waitForFunction(() => document.querySelector('[data-picture="1"] img'), { timeout: 10000 }).catch(() => {});
  box = await pictureBox(plain, 1);
  check('without bitmaps: an img with an empty alt, fitted and centred as the canvas',
    { shown: '401', element: 'img', alt: '', width: expected.width, height: expected.height, left: expected.left, top: expected.top },
    { shown: box.shown, element: box.element, alt: box.alt, width: box.width, height: box.height, left: box.left, top: box.top });
  check('without bitmaps: the damaged picture leaves the empty square', { shown: '', element: null, width: 210, height: 210 },
    (({ shown, element, width, height }) => ({ shown, element, width, height }))(await pictureBox(plain, 2)));
  await plain.close();
  check('no script error with the photographs', [], errors);
}

// ---- Media ----

async function testMedia(page, base) {
  await open(page, base, 'dictee.exe');
  await page.click('[data-play="1"]');
  await new Promise((resolve) => setTimeout(resolve, 500));
  const playing = await page.evaluate(async () => {
    const audio = document.querySelector('#audio');
    const bytes = new Uint8Array(await (await fetch(audio.src)).arrayBuffer());
    return { question: audio.dataset.question, head: [...bytes.slice(0, 3)], paused: audio.paused };
  });
  check('play gives the page audio question 1\'s MP3 clip', '1', playing.question);
  check('the clip is an MP3', true, (playing.head[0] === 0x49 && playing.head[1] === 0x44) || playing.head[0] === 0xff);
  await page.click('[data-stop="1"]');
  check('stop pauses the clip', true, await page.evaluate(() => document.querySelector('#audio').paused));

  // The sample video quiz's MP4 clips: each plays from its play button
  // (its time goes on, its picture has a size) and every stop button stops
  // them all, back at the start.
  await open(page, base, 'points.exe');
  const questions = quizFacts(oracle, path.join(examplesDir, 'points.exe')).questions.length;
  check('points: a video in each box', questions,
    await page.evaluate(() => document.querySelectorAll('[data-video] video').length));
  for (let i = 1; i <= questions; ++i) {
    await page.click(`[data-play="${i}"]`);
    const played = await page.waitForFunction((n) => {
      const video = document.querySelector(`[data-video="${n}"] video`);
      return video && video.currentTime > 0 && video.videoWidth > 0 && { width: video.videoWidth, height: video.videoHeight };
    }, { timeout: 15000 }, i).then((handle) => handle.jsonValue()).catch(() => null);
    check(`points: clip ${i} plays in the page, 160 x 120`, { width: 160, height: 120 }, played);
  }
  await page.click('[data-stop="2"]');
  check('points: one stop button stops every clip, back at the start', true, await page.evaluate(() =>
    [...document.querySelectorAll('[data-video] video')].every((video) => video.paused && video.currentTime === 0)));
  check('points: no message about the clips', '', await page.evaluate(() => document.querySelector('#message').textContent));

  // An AVI clip (an older quiz's) in the same quiz: its box says, in French,
  // that the browser can't play it and that the teacher can convert it; its
  // play button tells the pupil so; the MP4 clips beside it still play.
  const mixed = path.join(workDir, 'quizzes', 'points-avi.exe');
  execFileSync(withClip, [path.join(examplesDir, 'points.exe'), mixed, '2', aviClip]);
  check('points with an AVI clip: opens', 'ready', await open(page, base, 'bad/points-avi.exe'));
  const boxes = await page.evaluate(() => [...document.querySelectorAll('[data-video]')].map((box) =>
    ({ text: box.textContent, video: !!box.querySelector('video') })));
  check('the AVI box says the browser cannot play it and the teacher can convert it', true,
    boxes[1].text.includes('format AVI') && boxes[1].text.includes('ne peut pas être lue')
      && boxes[1].text.includes('professeur') && boxes[1].text.includes('MP4') && !boxes[1].video);
  check('the MP4 boxes beside it hold their videos', [true, true, true],
    [boxes[0], boxes[2], boxes[3]].map((box) => box.video && box.text === ''));
  await page.click('[data-play="2"]');
  const told = await page.waitForFunction(() => document.querySelector('#message').textContent,
    { timeout: 5000 }).then((handle) => handle.jsonValue()).catch(() => '');
  check('the AVI play button tells the pupil to ask the teacher', true,
    told.includes('format AVI') && told.includes('ne peut pas être lue') && told.includes('professeur'));
  await page.click('[data-play="1"]');
  check('an MP4 clip of that quiz plays', true, await page.waitForFunction(() => {
    const video = document.querySelector('[data-video="1"] video');
    return video.currentTime > 0 && video.videoWidth > 0;
  }, { timeout: 15000 }).then(() => true).catch(() => false));
  await page.click('[data-stop="1"]');
}

// ---- Import, choosing and dropping ----

async function testImportAndOpening(page, base) {
  await page.evaluate(() => localStorage.clear());
  await open(page, base, 'proverbes.exe');
  const facts = quizFacts(oracle, path.join(examplesDir, 'proverbes.exe'));
  // A file as the Windows player writes it, with a lone line feed, a long
  // line and a "*" among them.
  const lines = [raw(facts.questions[0].answer1) + '\r\n', '*\r\n', 'a'.repeat(300) + '\r\n', 'seul\n', '\xe9t\xe9\r\n'];
  const file = path.join(workDir, 'proverbes-import.txt');
  fs.writeFileSync(file, Buffer.from(lines.join(''), 'latin1'));
  const input = await page.$('#import');
  await input.uploadFile(file);
  // The page asks before it replaces the answers.
  await page.waitForSelector('#confirm[open]');
  await page.click('#confirm-yes');
  await page.waitForFunction(() => document.querySelector('#message').textContent.includes('importées'));
  const state = await boardState(page);
  const values = [facts.questions[0].answer1, '', 'a'.repeat(259), 'seul', 'été', ...Array(facts.questions.length - 5).fill('')];
  check('import puts each line into its field, as the Windows player reads them', values, state.values);
  check('imported answers are judged', ['BRAVO', '?'], state.verdicts.slice(0, 2));
  await page.reload();
  await waitSettled(page);
  check('imported answers are kept', values, (await boardState(page)).values);

  // Chosen with the file input, and dropped on the page.
  await page.goto(`${base}/`);
  check('without a quiz the page waits for one', 'start', await waitSettled(page));
  const chooser = await page.$('#choose');
  await chooser.uploadFile(path.join(examplesDir, 'formes.exe'));
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  check('a chosen file opens', 'Les formes géométriques', await page.evaluate(() => document.querySelector('#title').textContent));
  await page.evaluate(async () => {
    const bytes = await (await fetch('/quizzes/dictee.exe')).arrayBuffer();
    const transfer = new DataTransfer();
    transfer.items.add(new File([bytes], 'dictee.exe'));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  });
  await page.waitForFunction(() => document.querySelector('#title').textContent === 'Petite dictée', { timeout: 10000 }).catch(() => {});
  check('a dropped file opens', 'Petite dictée', await page.evaluate(() => document.querySelector('#title').textContent));
}

// ---- The quiz's own website ----

// Copies of the text quiz with a website: an address becomes the link, as
// text (the markup in it stays letters), and bytes that are no address give
// no link at all, as the native core says for the same file.
async function testWebsite(page, base) {
  const quizzes = path.join(workDir, 'quizzes');
  const cases = [
    ['site.exe', 'https://classe.test/proverbes?niveau=cm1&page=2', 'https://classe.test/proverbes?niveau=cm1&page=2'],
    ['site-balises.exe', 'https://classe.test/<b>gras</b>', 'https://classe.test/<b>gras</b>'],
    ['site-javascript.exe', 'javascript:alert(1)', ''],
    ['site-ftp.exe', 'ftp://classe.test/quiz', ''],
  ];
  for (const [name, bytes, shown] of cases) {
    const file = path.join(quizzes, name);
    execFileSync(withWebsite, [path.join(examplesDir, 'proverbes.exe'), file, bytes]);
    check(`${name}: the native core's link`, shown, quizFacts(oracle, file).website);
    check(`${name}: opens`, 'ready', await open(page, base, `bad/${name}`));
    check(`${name}: header link`, expectedLink(shown), await linkState(page));
  }
  // A quiz without a website dropped on the page after one with: the link
  // goes with the quiz it belonged to.
  await open(page, base, 'bad/site.exe');
  await page.evaluate(async () => {
    const bytes = await (await fetch('/quizzes/proverbes.exe')).arrayBuffer();
    const transfer = new DataTransfer();
    transfer.items.add(new File([bytes], 'proverbes.exe'));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  });
  await page.waitForFunction(() => document.querySelector('#link').hidden, { timeout: 10000 }).catch(() => {});
  check('the link of the quiz before is gone', expectedLink(''), await linkState(page));
}

// ---- Files that are not quizzes ----

async function testBadFiles(page, base) {
  const quizzes = path.join(workDir, 'quizzes');
  const sample = fs.readFileSync(path.join(examplesDir, 'proverbes.exe'));
  const facts = quizFacts(oracle, path.join(examplesDir, 'proverbes.exe'));
  const damage = (number) => {
    const copy = Buffer.from(sample);
    const patch = facts.patches[number];
    copy.fill(0xff, patch.offset, patch.offset + patch.size);
    return copy;
  };
  fs.writeFileSync(path.join(quizzes, 'texte.exe'), 'Ceci est un texte, pas un programme.\r\n');
  fs.writeFileSync(path.join(quizzes, 'coupe.exe'), sample.subarray(0, sample.length - 5000));
  fs.copyFileSync(playerExe, path.join(quizzes, 'sans-quiz.exe'));
  fs.writeFileSync(path.join(quizzes, 'reponses-abimees.exe'), damage(104));
  fs.writeFileSync(path.join(quizzes, 'codes-abimes.exe'), damage(105));
  const cases = [
    ['texte.exe', 'error', ["n'est pas un programme Windows"]],
    ['coupe.exe', 'error', ['incomplet']],
    ['sans-quiz.exe', 'error', ['Erreur dans le fichier', 'Reponses non trouvées', 'ne contient pas de quiz']],
    ['reponses-abimees.exe', 'error', ['Erreur dans le décryptage des reponses', 'endommagées']],
    ['codes-abimes.exe', 'ready', ['Erreur dans le décryptage des codes']],
    ['absent.exe', 'error', ['404']],
  ];
  for (const [name, expectedState, words] of cases) {
    const state = await open(page, base, `bad/${name}`);
    const message = await page.evaluate(() => document.querySelector('#message').innerText);
    check(`${name}: ${expectedState} with its message`, [expectedState, true],
      [state, words.every((word) => message.includes(word))]) || console.log(`  message: ${message}`);
  }
  await page.goto(`${base}/?quiz=${encodeURIComponent('http://example.invalid/quiz.exe')}`);
  check('a quiz on another site is refused', 'error', await waitSettled(page));
}

async function main() {
  fs.mkdirSync(path.join(workDir, 'quizzes'), { recursive: true });
  const { server, base, holdAfter } = await startServer(webDir, examplesDir, path.join(workDir, 'quizzes'));
  const args = ['--headless=new', '--autoplay-policy=no-user-gesture-required', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 800 });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error' && !/favicon|404/.test(message.text() + JSON.stringify(message.location()))) errors.push(message.text());
  });
  const client = await page.target().createCDPSession();
  await page.goto(`${base}/`);   // the page's origin, for its storage
  try {
    for (const name of Samples) await testSample(page, client, base, name);
    await testKeys(page, client, base);
    await testFullScore(page, client, base);
    await testStorageKeys(page, base);
    await testReveals(page, base);
    await testPictures(browser, base, holdAfter);
    await testMedia(page, base);
    await testImportAndOpening(page, base);
    await testWebsite(page, base);
    await testBadFiles(page, base);
  } catch (error) {
    tally.broke(error);
  }
  check('no script error on the page', [], errors);
  await browser.close();
  server.close();
  tally.finish();
}

main();
