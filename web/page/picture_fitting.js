// A quiz's pictures decoded, fitted and drawn into canvases. The browser
// decodes several pictures side by side with createImageBitmap (an img
// element's are decoded one at a time), and all that is kept of a picture
// is its copy at the pixels it is shown with: its size on the page times
// the screen's pixels per CSS pixel and the layout's scale, so that it
// stays sharp on a phone and at a zoom, and 90 pictures fit a phone's
// memory. A few workers do it (picture_fitter.js); where they can't run,
// the board shows its pictures as img elements.
import { comingScale, layoutScale } from './page_layout.js';

const MostFitters = 4;

// The fitters, once started ([] where they can't run): { worker, port },
// and the pictures they have not answered (id -> the request's resolve).
// Pictures go through a port of their own: a worker's own messages wait
// while the page is busy (building the board) until it has seen the
// worker start, a port's go at once.
let fitters = null;
const waiting = new Map();
let lastPicture = 0;

// Started with the page, so that they are ready when a quiz's pictures
// come; code: the core's compiled code, when it comes (a promise).
export function startFitters(code) {
  if (fitters) return;
  fitters = [];
  const able = typeof globalThis.createImageBitmap === 'function' && typeof globalThis.ImageBitmapRenderingContext === 'function'
    && typeof globalThis.Worker === 'function';
  if (!able) return;
  const count = Math.max(1, Math.min(MostFitters, (navigator.hardwareConcurrency || 2) - 1));
  try {
    for (let i = 0; i < count; ++i) {
      const worker = new Worker(new URL('picture_fitter.js', import.meta.url));
      const channel = new MessageChannel();
      worker.addEventListener('error', stopFitters);
      channel.port1.addEventListener('message', ({ data }) => answer(data));
      channel.port1.start();
      worker.postMessage({ port: channel.port2 }, [channel.port2]);
      fitters.push({ worker, port: channel.port1 });
    }
  } catch (error) {
    stopFitters();
    return;
  }
  Promise.resolve(code).then((compiled) => fitters.forEach((fitter) => fitter.port.postMessage({ code: compiled || null })), () => stopFitters());
}

// Whether pictures are drawn as canvases.
export function drawsBitmaps() {
  startFitters(null);
  return fitters.length > 0;
}

function answer(data) {
  const resolve = waiting.get(data.id);
  waiting.delete(data.id);
  if (data.lost) stopFitters();
  if (resolve) resolve(data.lost ? Lost : data);
  else if (data.bitmap) data.bitmap.close();
}

// What a fitter that stopped gives for its pictures.
export const Lost = {};

// A fitter that can't work (its file or the core's not kept offline)
// stops them all: the board shows its pictures as img elements.
function stopFitters() {
  fitters.forEach((fitter) => fitter.worker.terminate());
  fitters = [];
  for (const resolve of waiting.values()) resolve(Lost);
  waiting.clear();
}

// The screen's pixels for one CSS pixel of the board.
export function pixelDensity() {
  return (globalThis.devicePixelRatio || 1) * layoutScale();
}

// The same for the board about to be shown.
export function comingPixelDensity() {
  return (globalThis.devicePixelRatio || 1) * comingScale();
}

// The picture (bytes of the given type, read at once) fitted into a square
// box of that side and resampled for density: { bitmap, width, height },
// the CSS size it is shown at; null when it can't be decoded; Lost when
// the fitters stopped.
export function fittedPicture(bytes, type, box, density) {
  if (!drawsBitmaps()) return Promise.resolve(Lost);
  // A copy, handed over: the module's memory may move before a fitter reads it.
  const copy = bytes.slice();
  const id = ++lastPicture;
  return new Promise((resolve) => {
    waiting.set(id, (data) => resolve(data === Lost ? Lost : data.bitmap ? data : null));
    fitters[id % fitters.length].port.postMessage({ id, bytes: copy, type, box, density }, [copy.buffer]);
  });
}

// A canvas showing bitmap, handed over to it without a copy. Decorative,
// as the img with an empty alt was: the question's number and field say
// what it asks. Its CSS size is its box's (--w, --h; player.css).
export function pictureCanvas(bitmap) {
  const canvas = document.createElement('canvas');
  canvas.width = bitmap.width;
  canvas.height = bitmap.height;
  canvas.setAttribute('aria-hidden', 'true');
  canvas.getContext('bitmaprenderer').transferFromImageBitmap(bitmap);
  return canvas;
}

// Calls changed() each time the screen's pixels per CSS pixel change (a
// zoom, the window moved to another screen); gives what stops it.
export function watchResolution(changed) {
  let query = null;
  const onChange = () => {
    arm();
    changed();
  };
  const arm = () => {
    query = matchMedia(`(resolution: ${globalThis.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', onChange, { once: true });
  };
  arm();
  return () => query.removeEventListener('change', onChange);
}
