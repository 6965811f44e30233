// Screenshots of the web player for the README: opens a sample quiz, types
// the same answers as web/screenshots.sh gives the Windows player, shoots the
// player's frame, and exports the answers file for the Windows side. With
// DEVICE=phone in the environment it shoots the page as a phone shows it
// instead (the narrow layout), and exports nothing.
//   node web/screenshot.js WEB_DIR EXAMPLES_DIR OUT_PNG OUT_TXT QUIZ ANSWER...
// (run with NODE_PATH holding puppeteer-core, as make test-web installs it)
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { startServer } = require('../tests/web/static_server');
const { Devices } = require('../tests/web/page_session');

const [webDir, examplesDir, png, txt, quiz, ...answers] = process.argv.slice(2);

(async () => {
  const { server, base } = await startServer(webDir, examplesDir);
  const args = ['--headless=new', '--hide-scrollbars'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
  const page = await browser.newPage();
  const phone = process.env.DEVICE === 'phone';
  // 865 pixels of frame plus the page's margins: the board at its own size.
  await page.setViewport(phone ? Devices.phone : { width: 881, height: 760 });
  await page.goto(`${base}/`);
  await page.evaluate(() => localStorage.clear());
  await page.goto(`${base}/?quiz=/quizzes/${quiz}.exe`);
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  for (let k = 1; k <= answers.length; ++k) {
    await page.type(`input[data-field="${k}"]`, answers[k - 1] === '-' ? '' : answers[k - 1]);
    await page.keyboard.press('Tab');
  }
  await page.click('#title');
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.evaluate(() => window.scrollTo(0, 0));
  if (phone) {
    await page.screenshot({ path: png });
    await browser.close();
    server.close();
    return;
  }
  const frame = await page.$('.scaler');
  const box = await frame.boundingBox();
  await page.screenshot({ path: png, clip: { x: box.x, y: box.y, width: box.width, height: Math.min(box.height, 650) } });
  const folder = path.dirname(txt);
  const client = await page.target().createCDPSession();
  await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  await page.click('#export');
  for (let i = 0; i < 50 && !fs.existsSync(txt); ++i) await new Promise((resolve) => setTimeout(resolve, 100));
  await browser.close();
  server.close();
})();
