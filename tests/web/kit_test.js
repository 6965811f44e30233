// The Windows kit as a teacher meets it in a browser: unzipped into a folder
// with accents and spaces, its lecteur-web folder served on 127.0.0.1 and
// each sample opened by the link its guide gives (index.html?quiz=quiz/NAME.exe),
// an answer typed and judged; the studio starting beside it; every page file
// asked for and nothing else in the folder; the page opened from the disk
// saying it needs a web site; the read-mes as Notepad reads them; every
// guide's links leading somewhere, its pictures inside it, and nothing wider
// than a phone.
//   node kit_test.js KIT_ZIP WORK_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { pathToFileURL } = require('url');
const puppeteer = require('puppeteer-core');
const { startServer } = require('./static_server');
const { Checks } = require('./checks');

const [zip, workDir] = process.argv.slice(2);
const Phone = { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const tally = new Checks('kit');
const check = (what, expected, actual) => tally.check(what, expected, actual);

function unpackKit() {
  const folder = path.join(workDir, 'Mes documents', 'Classe de CM1', 'Géographie – capitales');
  fs.rmSync(folder, { recursive: true, force: true });
  fs.mkdirSync(folder, { recursive: true });
  execFileSync('unzip', ['-q', zip, '-d', folder]);
  const [name] = fs.readdirSync(folder);
  return path.join(folder, name);
}

const filesIn = (folder) => fs.readdirSync(folder).filter((name) => fs.statSync(path.join(folder, name)).isFile());

// What a sample's source in the kit says: its first question's answers, its
// question count and its codes.
function sampleFacts(source) {
  const text = fs.readFileSync(source, 'utf8');
  const field = (name) => (text.match(new RegExp(`^${name} *= *"([^"]*)"`, 'm')) || [])[1];
  const codes = text.match(/^codes *= *(\[.*\])/m);
  return {
    answers: [field('answer'), field('second-answer')].filter((answer) => answer !== undefined),
    questions: text.match(/^\[\[question\]\]/gm).length,
    codes: codes ? JSON.parse(codes[1]) : [],
  };
}

async function settle(page) {
  await page.waitForFunction(() => ['ready', 'error', 'start'].includes(document.body.dataset.state), { timeout: 20000 });
  return page.evaluate(() => document.body.dataset.state);
}

async function testWebFolder(browser, kit) {
  const web = path.join(kit, 'lecteur-web');
  const { server, base } = await startServer(web);
  const page = await browser.newPage();
  // What the browser asks the server for: the page's files, its offline
  // worker's and the quizzes (a browser's own try for favicon.ico aside).
  const asked = new Map();
  server.on('request', (request, response) => response.on('finish', () => {
    const file = decodeURIComponent(new URL(request.url, base).pathname).slice(1) || 'index.html';
    if (file !== 'favicon.ico') asked.set(file, response.statusCode);
  }));
  const samples = filesIn(path.join(web, 'quiz')).filter((name) => name.endsWith('.exe'));
  check('the web folder holds the samples', true, samples.length >= 5);
  for (const sample of samples) {
    await page.goto(`${base}/index.html?quiz=quiz/${sample}`);
    if (!check(`${sample} opens from the kit's web folder`, 'ready', await settle(page))) continue;
    const facts = sampleFacts(path.join(kit, 'exemples', sample.replace(/\.exe$/, '.toml')));
    for (let k = 1; k <= facts.answers.length; ++k) {
      await page.type(`input[data-field="${k}"]`, facts.answers[k - 1]);
      await page.keyboard.press('Tab');
    }
    const shown = await page.evaluate((fields) => ({
      verdicts: [...Array(fields).keys()].map((i) => document.querySelector(`[data-verdict="${i + 1}"]`).textContent),
      score: document.querySelector('#score').textContent.trim(),
      code: document.querySelector('#code').textContent.trim(),
    }), facts.answers.length);
    check(`${sample}: its first question's answers typed, judged and counted`,
      { verdicts: facts.answers.map(() => 'BRAVO'), score: `1 / ${facts.questions}`, code: facts.codes[0] || '' }, shown);
  }
  // The studio beside the player: it starts and makes its first quiz (the
  // source it opens with) when the kit holds quizmake's module.
  await page.goto(`${base}/studio.html`);
  await page.waitForFunction(() => document.body.dataset.state === 'ready', { timeout: 60000 });
  const made = await page.evaluate(() => [!document.getElementById('make').disabled, document.body.dataset.makes || '0']);
  check('the studio starts from the kit\'s web folder, and makes a quiz when quizmake is there',
    [made[0], made[0] ? '1' : '0'], made);
  const pageFiles = filesIn(web).sort();
  check('every file of the web folder is one the browser loads', pageFiles,
    [...asked.keys()].filter((file) => !file.startsWith('quiz/')).sort());
  check('every file the page asks for is there', [], [...asked].filter(([, status]) => status !== 200));
  await page.close();
  server.close();
}

async function testOpenedFromDisk(browser, kit) {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(path.join(kit, 'lecteur-web', 'index.html')).href);
  const state = await settle(page);
  const [message, offered] = await page.evaluate(() => [document.querySelector('#message').textContent,
    !document.querySelector('#opener').hidden]);
  check('index.html opened from the disk says it needs a web site, and offers no quiz to open',
    ['error', true, false], [state, message.includes('site web'), offered]);
  await page.close();
}

// Notepad's reading: a byte order mark, Windows line ends, and the kit's
// paths that the text names all there.
function testReadmes(kit) {
  for (const name of ['Lisez-moi.txt', 'Read-me.txt']) {
    const bytes = fs.readFileSync(path.join(kit, name));
    const text = bytes.toString('utf8');
    check(`${name} starts with a byte order mark`, 'efbbbf', bytes.subarray(0, 3).toString('hex'));
    check(`${name} has Windows line ends only`, [], text.split('\n').slice(0, -1).filter((line) => !line.endsWith('\r')));
    const named = text.match(/\b(?:exemples|lecteur-web|Documentation)\\[\w\\.-]*\w/g) || [];
    check(`${name} names the kit's files`, true, named.length > 3);
    check(`${name}: every file it names is in the kit`, [],
      named.filter((entry) => !fs.existsSync(path.join(kit, ...entry.split('\\')))));
  }
}

function guidePages(folder) {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const file = path.join(folder, entry.name);
    if (entry.isDirectory()) return guidePages(file);
    return entry.name.endsWith('.html') ? [file] : [];
  });
}

// Every link of a guide leads to a page of the kit (and its heading) or to the
// web; every picture is inside the page, so a page copied alone keeps them.
function testGuideLinks(kit, pages) {
  const broken = [];
  for (const page of pages) {
    const html = fs.readFileSync(page, 'utf8');
    const where = path.relative(kit, page);
    const english = path.basename(path.dirname(page)) === 'English';
    check(`${where} is in ${english ? 'English' : 'French'}`, true, html.includes(`<html lang="${english ? 'en' : 'fr'}">`));
    for (const [, address] of html.matchAll(/href="([^"]*)"/g)) {
      if (/^(https?|mailto):/.test(address)) continue;
      const [file, anchor] = address.split('#');
      const target = file ? path.resolve(path.dirname(page), file) : page;
      if (!fs.existsSync(target)) broken.push(`${where}: ${address}`);
      else if (anchor && !fs.readFileSync(target, 'utf8').includes(`id="${anchor}"`)) broken.push(`${where}: ${address} (no such heading)`);
    }
    for (const [, source] of html.matchAll(/<img[^>]* src="([^"]*)"/g)) {
      if (!source.startsWith('data:image/')) broken.push(`${where}: picture ${source} outside the page`);
    }
  }
  check('every link and picture of the guides holds', [], broken);
}

async function testGuidesOnAPhone(browser, kit, pages) {
  const page = await browser.newPage();
  await page.setViewport(Phone);
  const wide = [];
  for (const file of pages) {
    await page.goto(pathToFileURL(file).href);
    const [content, screen] = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
    if (content > screen) wide.push(`${path.relative(kit, file)}: ${content} pixels`);
  }
  check('no guide is wider than a phone', [], wide);
  await page.close();
}

async function main() {
  const kit = unpackKit();
  const guides = guidePages(path.join(kit, 'Documentation'));
  check('the kit has guides in both languages', [true, true],
    [guides.some((page) => !page.includes(`${path.sep}English${path.sep}`)), guides.some((page) => page.includes(`${path.sep}English${path.sep}`))]);
  testReadmes(kit);
  testGuideLinks(kit, guides);
  const args = ['--headless=new', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
  try {
    await testWebFolder(browser, kit);
    await testOpenedFromDisk(browser, kit);
    await testGuidesOnAPhone(browser, kit, guides);
  } catch (error) {
    tally.broke(error);
  }
  await browser.close();
  tally.finish();
}

main();
