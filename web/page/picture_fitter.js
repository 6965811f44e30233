// A picture fitter: a worker that decodes the page's pictures, fits them
// by the player's own rule and resamples them to the pixels they are drawn
// with. The browser resamples on the thread that asks, one picture after
// another; a few fitters do it side by side while the page's own thread
// builds the board, and each asks its own copy of the core for the size,
// so that no picture waits for the page between its steps.
// On the worker: { port }, the port of every other message.
// On the port:
//   in:  { code }, first: the core's compiled code (null: fetch it)
//        { id, bytes, type, box, density }: the picture's bytes, its box's
//        side in CSS pixels, the screen's pixels per CSS pixel
//   out: { id, bitmap, width, height }: the fitted picture (handed over)
//        and its CSS size; { id } when it can't be decoded; { id, lost }
//        when this fitter can't work (the page then shows it itself)
'use strict';

// The core, loaded once the worker has started (the page's messages wait
// in the page until its script has run) and started with the page's code
// (a worker's own download of it would wait behind the quiz's).
let receiveCode = null;
const code = new Promise((resolve) => { receiveCode = resolve; });
let starting = null;
function startCore() {
  if (starting) return starting;
  try {
    importScripts('quizcore.js', 'core.js');
    starting = code.then((compiled) => self.PlayerCore.start({}, compiled)).catch(() => null);
  } catch (error) {
    starting = Promise.resolve(null);
  }
  return starting;
}
setTimeout(startCore, 0);

// The bitmap's pixels for a picture of natural size shown at size: as many
// as the screen has there, never more than the picture has.
function pixelsFor(size, natural, density) {
  const width = Math.max(1, Math.round(size.width * density));
  const height = Math.max(1, Math.round(size.height * density));
  if (width >= natural.width || height >= natural.height) return { width: natural.width, height: natural.height };
  return { width, height };
}

// Good quality, since a picture is mostly made smaller, and the browser's
// fastest resampling blurs it.
async function resampled(bitmap, pixels) {
  if (pixels.width === bitmap.width && pixels.height === bitmap.height) return bitmap;
  try {
    return await createImageBitmap(bitmap, { resizeWidth: pixels.width, resizeHeight: pixels.height, resizeQuality: 'high' });
  } catch (error) {
    return null;
  } finally {
    bitmap.close();
  }
}

let port = null;

self.addEventListener('message', ({ data }) => {
  port = data.port;
  port.addEventListener('message', fit);
  port.start();
});

async function fit({ data }) {
  if ('code' in data) {
    receiveCode(data.code);
    return;
  }
  const { id, bytes, type, box, density } = data;
  const core = await startCore();
  if (!core) {
    port.postMessage({ id, lost: true });
    return;
  }
  let full;
  try {
    full = await createImageBitmap(new Blob([bytes], { type }));
  } catch (error) {
    port.postMessage({ id });
    return;
  }
  const size = core.fitSize(full.width, full.height, box);
  const bitmap = await resampled(full, pixelsFor(size, full, density));
  if (!bitmap) port.postMessage({ id });
  else port.postMessage({ id, bitmap, width: size.width, height: size.height }, [bitmap]);
}
