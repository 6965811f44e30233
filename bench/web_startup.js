// The web player's start-up in headless Chromium: from navigation to a
// complete board (every question's picture drawn, the next frame begun) for a
// quiz opened by ?quiz=, against a floor measured in the same run
// (web_floor.html: the same bytes fetched, the same WebAssembly module
// instantiated, the same pictures decoded with createImageBitmap). Each run
// is a fresh browser context (no cache, no service worker, nothing kept),
// the page and the floor taking turns. One line per measurement:
//   web-page round=… ms=… bytes=… heap=… rss=… / web-floor round=… …
// bytes: every response's encoded length as the browser's network layer
// counts it, the service worker's and the dedicated workers' fetches too; heap: the largest JS heap
// used, sampled every 10 ms, in kB; rss: the peak resident memory of the
// renderer processes the context started (the page, its workers, the
// decoded pictures), in kB, from /proc.
//   node web_startup.js WEB_DIR QUIZ.exe RUNS OUTPUT [SCREENSHOT_DIR]
// With SCREENSHOT_DIR, the complete board is also shot at phone and laptop
// sizes (phone.png, laptop.png) after the runs.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const tests = path.join(__dirname, '..', 'tests', 'web');
const { startServer } = require(path.join(tests, 'static_server'));
const { launch, Devices } = require(path.join(tests, 'page_session'));

const [webDir, quizFile, runsText, output, shots] = process.argv.slice(2);
const runs = Math.max(1, Number(runsText) || 5);
const quizName = path.basename(quizFile);
const Timeout = 120000;

// Where each question's picture lies in the quiz's bytes, as the player's
// own module finds it.
async function picturePlaces() {
  const QuizCore = require(path.resolve(webDir, 'quizcore.js'));
  const core = await QuizCore({ wasmBinary: fs.readFileSync(path.join(webDir, 'quizcore.wasm')) });
  const bytes = fs.readFileSync(quizFile);
  const pointer = core._malloc(bytes.length);
  core.HEAPU8.set(bytes, pointer);
  core._wq_load(pointer, bytes.length);
  const places = [];
  for (let i = 1; i <= core._wq_questionCount(); ++i) {
    const number = core._wq_mediaNumber(i, 0);
    if (core._wq_mediaOffset(number) >= 0) places.push([core._wq_mediaOffset(number), core._wq_mediaSize(number)]);
  }
  return places;
}

// Marks the page's complete board: once every picture box shows its
// picture and each is ready to paint, the next frame is the time. A canvas
// is in its box once its picture is drawn into it; an img (the page's way
// where the browser can't draw bitmaps) is ready once decoded.
function watchBoard(expected) {
  const look = () => {
    const boxes = document.querySelectorAll('#board .picture');
    const shown = [...boxes].map((box) => box.querySelector('canvas, img'));
    const images = shown.filter((node) => node && node.tagName === 'IMG');
    if (boxes.length === expected && shown.every(Boolean) && images.every((image) => image.complete && image.naturalWidth)) {
      Promise.all(images.map((image) => image.decode()))
        .then(() => requestAnimationFrame(() => { window.benchComplete = performance.now(); }))
        .catch((error) => { window.benchFailed = String(error); });
      return;
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// Counts the bytes of every response of a target, from its own session.
function listenForBytes(session, tally) {
  session.on('Network.loadingFinished', (event) => { tally.bytes += event.encodedDataLength; });
  session.on('Network.requestWillBeSent', (event) => { if (!event.request.url.startsWith('data:')) tally.urls.add(event.request.url); });
}

async function countBytes(session, tally) {
  listenForBytes(session, tally);
  await session.send('Network.enable');
}

// The browser's renderer processes, by process id.
async function renderers(browser) {
  const session = await browser.target().createCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  return processInfo.filter((process) => process.type === 'renderer').map((process) => process.id);
}

// A process's peak resident memory so far, in kB (0 when it has gone).
function peakResident(pid) {
  try {
    const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
    return Number((status.match(/^VmHWM:\s*(\d+)/m) || [0, 0])[1]);
  } catch (error) {
    return 0;
  }
}

// One measurement: { ms, bytes, heap, rss, urls }.
async function measure(browser, url, prepare) {
  const before = await renderers(browser);
  const context = await browser.createBrowserContext();
  const tally = { bytes: 0, urls: new Set() };
  const workers = [];
  context.on('targetcreated', (target) => {
    if (target.type() === 'service_worker') workers.push(target.createCDPSession().then((session) => countBytes(session, tally)));
  });
  try {
    const page = await context.newPage();
    // A dedicated worker's requests (the fitters' scripts, a download)
    // come on its own session, whose network puppeteer follows before the
    // worker runs.
    page.on('workercreated', (worker) => listenForBytes(worker.client, tally));
    await page.setViewport(Devices.laptop);
    const session = await page.createCDPSession();
    await countBytes(session, tally);
    await prepare(page);
    let heap = 0, sampling = true;
    const sample = async () => {
      while (sampling) {
        try {
          heap = Math.max(heap, (await session.send('Runtime.getHeapUsage')).usedSize);
        } catch (error) {
          // The page is between documents: the next sample finds it.
        }
        await new Promise((resolve) => setTimeout(resolve, 10));
      }
    };
    const sampled = sample();
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => window.benchComplete !== undefined || window.benchFailed !== undefined,
      { polling: 100, timeout: Timeout });
    const failed = await page.evaluate(() => window.benchFailed);
    if (failed) throw new Error(failed);
    const ms = await page.evaluate(() => window.benchComplete);
    // What the page's service worker still fetches after the board is
    // complete is counted too: the page downloads it.
    await new Promise((resolve) => setTimeout(resolve, 500));
    await Promise.all(workers);
    sampling = false;
    await sampled;
    const started = (await renderers(browser)).filter((pid) => !before.includes(pid));
    const rss = started.reduce((sum, pid) => sum + peakResident(pid), 0);
    return { ms, bytes: tally.bytes, heap: Math.round(heap / 1024), rss, urls: [...tally.urls] };
  } finally {
    await context.close();
  }
}

async function screenshots(browser, url, expected) {
  fs.mkdirSync(shots, { recursive: true });
  for (const device of ['phone', 'laptop']) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(Devices[device]);
    await page.evaluateOnNewDocument(watchBoard, expected);
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => window.benchComplete !== undefined, { polling: 100, timeout: Timeout });
    await page.screenshot({ path: path.join(shots, `${device}.png`) });
    await context.close();
  }
}

async function main() {
  // The page's files and the floor, served as a web space serves them.
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'web-startup-'));
  for (const file of fs.readdirSync(webDir)) fs.copyFileSync(path.join(webDir, file), path.join(site, file));
  fs.copyFileSync(path.join(__dirname, 'web_floor.html'), path.join(site, 'bench-floor.html'));
  const { server, base } = await startServer(site, path.dirname(path.resolve(quizFile)));
  const pictures = await picturePlaces();
  const pageUrl = `${base}/?quiz=/quizzes/${encodeURIComponent(quizName)}`;
  const browser = await launch();
  const lines = [];
  try {
    const player = () => measure(browser, pageUrl, (page) => page.evaluateOnNewDocument(watchBoard, pictures.length));
    // A first run of the page tells the floor which files the page fetches.
    const first = await player();
    const own = (url) => url.startsWith(base) && new URL(url).pathname !== '/' && !url.endsWith('bench-floor.html');
    const files = first.urls.filter(own).map((url) => new URL(url).pathname + new URL(url).search);
    const plan = { files: [...new Set(files)], wasm: '/quizcore.wasm', quiz: `/quizzes/${encodeURIComponent(quizName)}`, pictures };
    const floor = () => measure(browser, `${base}/bench-floor.html`, (page) => page.evaluateOnNewDocument((p) => { window.benchPlan = p; }, plan));
    await floor();
    for (let run = 0; run < runs; ++run) {
      const order = run % 2 ? [['web-floor', floor], ['web-page', player]] : [['web-page', player], ['web-floor', floor]];
      for (const [label, go] of order) {
        const result = await go();
        lines.push(`${label} round=${run + 1} ms=${result.ms.toFixed(1)} bytes=${result.bytes} heap=${result.heap} rss=${result.rss}`);
      }
      console.log(`  web round ${run + 1} of ${runs} done`);
    }
    if (shots) await screenshots(browser, pageUrl, pictures.length);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
  fs.appendFileSync(output, lines.join('\n') + '\n');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
