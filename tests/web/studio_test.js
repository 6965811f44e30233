// The quiz studio in headless Chromium, as a teacher uses it: the form's
// fields written into the source; three PNG pictures given through the
// real file input and a drop, listed with their sizes, one taken away and
// given again; a name quizmake's own files take refused, in French, as
// text; the zip of the source and its media, read back by another zip
// reader; a quiz handed to the player in the frame shown there (and a
// message not from the studio ignored); axe-core's rules at phone and
// laptop sizes; no request to anything but the page's own origin; and the
// page opened from the disk saying it must be opened from a website.
// Where the build holds quizmake's module, the studio makes the quiz: the
// .exe it downloads is written to WORK_DIR/studio/ with the source and the
// pictures it was made from (given/), and a source with several mistakes
// gets quizmake's French errors, all at once (mistakes/); what the studio
// said of each is kept beside, for quizmake to make and say again
// (studio_against_quizmake.sh).
//   node studio_test.js WEB_DIR EXAMPLES_DIR NATIVE_ORACLE WORK_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const { startServer } = require('./static_server');
const { Checks } = require('./checks');
const { quizFacts } = require('./quiz_facts');
const { launch, newPage, accessibilityViolations, downloadedBy: downloaded } = require('./page_session');

const [webDir, examplesDir, oracle, workDir] = process.argv.slice(2);
const tally = new Checks('quiz studio');
const check = (what, expected, actual) => tally.check(what, expected, actual);
const folder = path.join(workDir, 'studio');
const built = fs.existsSync(path.join(webDir, 'quizmake.wasm'));

// A PNG of width x height pixels in one colour, written by hand (zlib's
// deflate, the chunks' CRC-32 from zlib's own crc32 of the stored block).
function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return ~crc >>> 0;
}
function png(width, height, [r, g, b]) {
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(body));
    return Buffer.concat([length, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  const row = Buffer.concat([Buffer.from([0]), Buffer.from(Array.from({ length: width }, (_, x) => [r, (g + x) & 255, b]).flat())]);
  const pixels = zlib.deflateSync(Buffer.concat(Array.from({ length: height }, () => row)));
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', pixels), chunk('IEND', Buffer.alloc(0))]);
}

// The source and its three pictures (the third larger than the board's
// 420 pixels, so that quizmake scales it), as a teacher's folder holds them.
const Pictures = { 'rouge.png': png(40, 30, [220, 30, 30]), 'vert.png': png(64, 64, [30, 200, 60]),
  'bleu très grand.png': png(500, 300, [30, 60, 220]) };
const Source = `# Trois couleurs
kind = "picture"
title = "Les couleurs de l'atelier"
author = "Mme Durand"
explanation = "Écrivez la couleur de chaque image."

[[question]]
answer = "rouge"
media = "rouge.png"

[[question]]
answer = "vert"
media = "vert.png"

[[question]]
answer = "bleu"
media = "bleu très grand.png"
`;

function writeInputs() {
  fs.rmSync(folder, { recursive: true, force: true });
  fs.mkdirSync(path.join(folder, 'given'), { recursive: true });
  fs.writeFileSync(path.join(folder, 'given', 'quiz.toml'), Source);
  for (const [name, bytes] of Object.entries(Pictures)) fs.writeFileSync(path.join(folder, 'given', name), bytes);
}

async function setSource(page, text) {
  await page.evaluate((value) => {
    const source = document.getElementById('source');
    source.value = value;
    source.dispatchEvent(new Event('input', { bubbles: true }));
  }, text);
}

const sourceText = (page) => page.evaluate(() => document.getElementById('source').value);

async function dropFiles(page, files) {
  await page.evaluate(async (list) => {
    const transfer = new DataTransfer();
    for (const [name, bytes] of list) transfer.items.add(new File([Uint8Array.from(bytes)], name, { type: 'image/png' }));
    document.getElementById('media-drop').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, files.map(([name, bytes]) => [name, [...bytes]]));
}

const listed = (page) => page.evaluate(() => [...document.querySelectorAll('#media-list li')].map((item) =>
  [item.querySelector('.media-name').textContent, item.querySelector('.media-size').textContent]));

async function waitListed(page, count) {
  await page.waitForFunction((n) => document.querySelectorAll('#media-list li').length === n, { timeout: 10000 }, count);
}

// The entries of a zip as Python's zipfile reads them (it checks each CRC).
function unzipped(file) {
  const script = 'import sys, zipfile, json\nz = zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n'
    + 'print(json.dumps([[i.filename, i.compress_type, z.read(i).hex()] for i in z.infolist()]))';
  return JSON.parse(execFileSync('python3', ['-c', script, file]).toString());
}

async function testForm(page) {
  await setSource(page, 'kind = "text"\ntitle = "Ancien titre" # le nom\n\n# Les questions\n[[question]]\ntext = "Un ?"\nanswer = "un"\n');
  await page.evaluate(() => { document.getElementById('field-title').value = ''; });
  await page.type('#field-title', 'Les "nombres" \\ 1');
  await page.type('#field-author', 'M. Émile');
  await page.select('#field-kind', 'picture');
  check('the form writes its lines into the quiz\'s own part of the source, escaped, keeping a comment',
    'kind = "picture"\ntitle = "Les \\"nombres\\" \\\\ 1" # le nom\nauthor = "M. Émile"\n\n# Les questions\n[[question]]\ntext = "Un ?"\nanswer = "un"\n',
    await sourceText(page));
  await setSource(page, 'title = "De la source"\nexplanation = "Lisez \\u00e9"\n');
  check('and reads back what the source holds', ['De la source', 'Lisez é'],
    await page.evaluate(() => [document.getElementById('field-title').value, document.getElementById('field-explanation').value]));
}

// The form's writing, case by case, through the page's own module.
const FieldCases = [
  ['a source without tables: the line goes at the end', 'kind = "text"', 'title', 'T', 'kind = "text"\ntitle = "T"'],
  ['a value that is no string is replaced whole', 'title = 3\n[[question]]', 'title', 'T', 'title = "T"\n[[question]]'],
  ['a literal string is replaced, its comment kept', "title = 'a' # c\n", 'title', 'b', 'title = "b" # c\n'],
  ['the same key in a question is left alone', '[[question]]\nauthor = "x"', 'author', 'A', 'author = "A"\n[[question]]\nauthor = "x"'],
  ['a tab and a line end are escaped', 'title = ""', 'title', 'a\tb\nc', 'title = "a\\u0009b\\u000ac"'],
  ['a key that only starts the same is another key', 'titles = "x"', 'title', 'T', 'titles = "x"\ntitle = "T"'],
];

async function testFieldCases(page) {
  const results = await page.evaluate(async (cases) => {
    const form = await import('./source_form.js');
    return cases.map(([, source, key, value]) => {
      const written = form.setField(source, key, value);
      return [written, form.fieldValue(written, key)];
    });
  }, FieldCases);
  FieldCases.forEach(([what, , , value, expected], i) => check(`the form: ${what}`, [expected, value], results[i]));
}

async function testMedia(page) {
  const names = Object.keys(Pictures);
  await (await page.$('#media-choose')).uploadFile(...names.slice(0, 2).map((name) => path.join(folder, 'given', name)));
  await waitListed(page, 2);
  await dropFiles(page, [[names[2], Pictures[names[2]]]]);
  await waitListed(page, 3);
  check('the pictures chosen and dropped are listed with their sizes',
    [['rouge.png', `${Pictures['rouge.png'].length} octets`], ['vert.png', `${Pictures['vert.png'].length} octets`],
      ['bleu très grand.png', `${(Pictures['bleu très grand.png'].length / 1024).toLocaleString('fr-FR', { maximumFractionDigits: 1 })} Ko`]],
    await listed(page));
  await page.click('#media-list li:nth-child(2) button');
  await waitListed(page, 2);
  check('one taken away, the focus on the next one\'s button', [['rouge.png', 'bleu très grand.png'], 'Retirer bleu très grand.png'],
    [(await listed(page)).map(([name]) => name), await page.evaluate(() => document.activeElement.getAttribute('aria-label'))]);
  await dropFiles(page, [['vert.png', Pictures['vert.png']], ['Quiz.TOML', Buffer.from('kind = "text"')]]);
  await waitListed(page, 3);
  check('given again; the source\'s name refused, in French, as text', [['rouge.png', 'bleu très grand.png', 'vert.png'],
    ['«\u00a0Quiz.TOML\u00a0» n\'a pas été ajouté : ce nom est celui de la source ou du quiz. Renommez le fichier.']],
  [(await listed(page)).map(([name]) => name),
    await page.evaluate(() => [...document.querySelectorAll('#messages .refused')].map((p) => p.textContent).filter((t) => t.includes('Quiz.TOML')))]);
  await dropFiles(page, [['<img src=x onerror=alert(1)>.png', Buffer.from('x')]]);
  await waitListed(page, 4);
  check('a file\'s name is shown as text', ['<img src=x onerror=alert(1)>.png', 0],
    await page.evaluate(() => [document.querySelector('#media-list li:last-child .media-name').textContent,
      document.querySelectorAll('#media-list img').length]));
  await page.click('#media-list li:last-child button');
  await waitListed(page, 3);
}

async function testZip(page, client) {
  const zip = await downloaded(page, client, '#zip', path.join(folder, 'zip'));
  const file = path.join(folder, 'zip', zip.name || 'none');
  const expected = [['quiz.toml', 0, Buffer.from(Source).toString('hex')],
    ...['rouge.png', 'bleu très grand.png', 'vert.png'].map((name) => [name, 0, Pictures[name].toString('hex')])];
  check('the zip holds the source and the pictures, stored unchanged', ['quiz.zip', expected],
    [zip.name, zip.name ? unzipped(file) : null]);
}

// The player in the frame shows a quiz the studio hands it.
async function testPreview(page) {
  const bytes = fs.readFileSync(path.join(examplesDir, 'formes.exe'));
  const title = quizFacts(oracle, path.join(examplesDir, 'formes.exe')).title;
  await page.evaluate((list) => {
    const frame = document.getElementById('preview');
    frame.hidden = false;
    frame.contentWindow.postMessage({ quiz: Uint8Array.from(list), name: 'formes.exe' }, window.location.origin);
  }, [...bytes]);
  const frame = page.frames().find((f) => f.url().endsWith('/index.html'));
  await frame.waitForFunction(() => document.body.dataset.state === 'ready', { timeout: 20000 });
  check('a quiz handed to the frame is shown by the player', title, await frame.evaluate(() => document.getElementById('title').textContent));
}

async function testPlayerAlone(browser, base) {
  const page = await newPage(browser, 'laptop');
  await page.goto(`${base}/index.html`);
  await page.waitForFunction(() => document.body.dataset.state === 'start', { timeout: 20000 });
  const bytes = fs.readFileSync(path.join(examplesDir, 'formes.exe'));
  await page.evaluate((list) => window.postMessage({ quiz: Uint8Array.from(list), name: 'formes.exe' }, window.location.origin), [...bytes]);
  await new Promise((resolve) => setTimeout(resolve, 500));
  check('the player alone takes no quiz from a message', 'start', await page.evaluate(() => document.body.dataset.state));
  await page.close();
}

// Opened from the disk the modules can't start: the page says why, in French.
async function testFromDisk(browser) {
  const page = await browser.newPage();
  await page.goto(`file://${path.resolve(webDir, 'studio.html')}`);
  await page.waitForFunction(() => document.body.dataset.state === 'error', { timeout: 10000 });
  check('opened from the disk, the studio says it must be opened from a website', [true, true],
    await page.evaluate(() => [document.getElementById('messages').textContent.startsWith("L'atelier doit être ouvert depuis un site web"),
      document.getElementById('make').disabled]));
  await page.close();
}

async function messages(page) {
  return page.evaluate(() => [...document.querySelectorAll('#messages p')].map((p) => p.textContent));
}

// What the studio says when it makes a quiz of this source.
async function messagesOfMaking(page, source) {
  const makes = await page.evaluate(() => Number(document.body.dataset.makes));
  await setSource(page, source);
  await page.click('#make');
  await page.waitForFunction((n) => Number(document.body.dataset.makes) > n, { timeout: 30000 }, makes);
  return messages(page);
}

// The studio's make: the .exe downloaded, kept for the Windows comparison.
async function testMake(page, client) {
  await setSource(page, Source);
  const quiz = await downloaded(page, client, '#make', path.join(folder, 'made'));
  if (check('the quiz .exe is downloaded', 'quiz.exe', quiz.name)) {
    fs.writeFileSync(path.join(folder, 'studio.exe'), quiz.bytes);
    fs.writeFileSync(path.join(folder, 'studio-messages.json'), JSON.stringify(await messages(page)));
    const frame = page.frames().find((f) => f.url().endsWith('/index.html'));
    await frame.waitForFunction((t) => document.getElementById('title').textContent === t, { timeout: 20000 }, "Les couleurs de l'atelier");
    check('and shown in the player beside', "Les couleurs de l'atelier", await frame.evaluate(() => document.getElementById('title').textContent));
  } else {
    console.log(`  the studio said: ${JSON.stringify(await messages(page))}`);
  }

  // Four mistakes, none naming a path (the studio's folder is not a Windows one).
  const mistakes = 'kind = "text"\ntitle = "Faux"\ntitre = "doublé"\ncodes = ["un", "deux"]\n\n[[question]]\nanswer = ""\n';
  const said = await messagesOfMaking(page, mistakes);
  fs.mkdirSync(path.join(folder, 'mistakes'), { recursive: true });
  fs.writeFileSync(path.join(folder, 'mistakes', 'quiz.toml'), mistakes);
  fs.writeFileSync(path.join(folder, 'mistakes-messages.json'), JSON.stringify(said));
  check('a source with mistakes: quizmake\'s French errors, all at once, as text', ['failed', 4, true, true],
    [await page.evaluate(() => document.getElementById('messages').className),
     said.filter((line) => line.startsWith('quiz.toml:') && line.includes(': erreur: ')).length,
     said.includes('quiz.toml:3: erreur: titre: champ inconnu (vouliez-vous dire "title" ?)'),
     await page.evaluate(() => document.querySelectorAll('#messages *:not(p)').length === 0)]) || console.log(said);

  // Where quizmake sends a teacher to the guide of the fields, the studio
  // names its own: no Documentation folder lies beside the studio's quizmake
  // (which is why this one is not among the mistakes quizmake is held to).
  const accented = 'kind = "text"\ntitle = "Champ"\ncatégorie = "x"\n\n[[question]]\ntext = "Oui ?"\nanswer = "oui"\n';
  const guide = await messagesOfMaking(page, accented);
  check('a field name with accents that is none of the fields: the page\'s guide named, not a file', [true],
    [guide.includes('quiz.toml:3: erreur: catégorie: le nom d\'un champ s\'écrit sans accent, et "catégorie" '
      + 'n\'est aucun des champs du quiz (le guide des champs de cette page, les donne)')]) || console.log(guide);
}

(async () => {
  writeInputs();
  const { server, base } = await startServer(webDir);
  const browser = await launch();
  try {
    const requests = [];
    for (const device of ['phone', 'laptop']) {
      const page = await newPage(browser, device);
      page.on('request', (request) => requests.push(request.url()));
      await page.goto(`${base}/studio.html`);
      await page.waitForFunction(() => document.body.dataset.state === 'ready', { timeout: 60000 });
      check(`${device}: axe-core finds no WCAG 2 A or AA violation`, [], await accessibilityViolations(page));
      await page.close();
    }
    const page = await newPage(browser, 'laptop');
    page.on('request', (request) => requests.push(request.url()));
    const client = await page.createCDPSession();
    await page.goto(`${base}/studio.html`);
    await page.waitForFunction(() => document.body.dataset.state === 'ready', { timeout: 60000 });
    check('the page says nothing leaves the computer', true,
      (await page.evaluate(() => document.getElementById('privacy').textContent)).startsWith('Rien ne quitte votre ordinateur'));
    check('the make button is there exactly when quizmake is built', built,
      await page.evaluate(() => !document.getElementById('make').disabled));
    await testForm(page);
    await testFieldCases(page);
    await setSource(page, Source);
    await testMedia(page);
    await testZip(page, client);
    if (built) await testMake(page, client);
    else console.log('quizmake\'s module is not in this build: the studio\'s make was not tried.');
    await testPreview(page);
    check('the studio: no script error or failed request', [], page.problems);
    await testPlayerAlone(browser, base);
    await testFromDisk(browser);
    const elsewhere = requests.filter((url) => !url.startsWith(`${base}/`) && !url.startsWith('blob:') && !url.startsWith('data:'));
    check('no request leaves the page\'s origin', [], elsewhere);
  } catch (error) {
    tally.broke(error);
  }
  await browser.close();
  server.close();
  tally.finish();
})();
