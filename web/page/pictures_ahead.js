// A downloading quiz's question pictures, fitted while it comes. A quiz's
// pictures lie before its data in the file, so they have come long before
// the quiz can be opened: each goes to the fitters as soon as all of its
// bytes are in, at the size and density the board is about to show it,
// and the board takes it when it asks for that picture. What the board
// asks for differently (another place, size or density) is fitted then, as
// without this.
//
// The parts are copied into the module as they come (the core finds the
// pictures in the file's start), and that copy is the one the quiz is then
// opened from.
import { pictureType } from './media_types.js';
import { comingPixelDensity, drawsBitmaps, fittedPicture, Lost } from './picture_fitting.js';

export class PicturesAhead {
  // starting: resolves with the started core, or null.
  constructor(starting) {
    this.core = null;
    this.copy = 0;         // the file's copy in the module, while this owns it
    this.total = 0;
    this.received = 0;     // bytes copied
    this.waiting = [];     // parts come before the core
    this.stopped = false;
    this.fitted = new Map(); // IMG number -> { offset, size, picture (a promise) }, at this.side and this.density
    Promise.resolve(starting).then((core) => this.started(core), () => this.stop());
  }

  // Each part of the file in turn; total: the file's length (0: unknown,
  // and nothing is done ahead).
  add(part, total) {
    if (this.stopped) return;
    if (!this.total) this.total = total;
    if (!this.total) {
      this.stop();
      return;
    }
    this.waiting.push(part);
    if (this.core) this.copyWaiting();
  }

  started(core) {
    if (this.stopped) return;
    if (!core || !drawsBitmaps()) {
      this.stop();
      return;
    }
    this.core = core;
    this.side = core.pictureSquareSide();
    if (this.total) this.copyWaiting();
  }

  copyWaiting() {
    if (!this.copy) this.copy = this.core.beginFile(this.total);
    if (!this.copy) {
      this.stop();
      return;
    }
    for (const part of this.waiting) {
      // A server that sends more than it said: the quiz is opened without this.
      if (part.length > this.total - this.received) {
        this.stop();
        return;
      }
      this.core.addToFile(this.copy, this.received, part);
      this.received += part.length;
    }
    this.waiting = [];
    this.fitArrived();
  }

  fitArrived() {
    // Read once: reading it lays the page out, after each part's progress.
    if (!this.density) this.density = comingPixelDensity();
    for (const { number, offset, size } of this.core.arrivedMedia(this.copy, this.received, this.total)) {
      if (this.fitted.has(number)) continue;
      const bytes = this.core.fileView(this.copy, offset, size);
      const type = pictureType(bytes);
      const picture = type ? fittedPicture(bytes, type, this.side, this.density) : null;
      this.fitted.set(number, { offset, size, picture });
    }
  }

  // The copy of the whole file, of length bytes, for the core to open the
  // quiz from (it owns it from then on); 0 when there is none.
  handOver(length) {
    if (this.stopped || !this.copy || this.received !== this.total || length !== this.total) return 0;
    const copy = this.copy;
    this.copy = 0;
    return copy;
  }

  // The picture IMG number fitted ahead, when it is the one asked for: the
  // same place in the open file (place: the core's { offset, size }), the
  // same side and density. A promise of what fittedPicture gives, or null.
  take(number, place, side, density) {
    const ahead = this.fitted.get(number);
    if (!ahead || !ahead.picture || !place || ahead.offset !== place.offset || ahead.size !== place.size
      || side !== this.side || density !== this.density) return null;
    this.fitted.delete(number);
    return ahead.picture;
  }

  // Frees what the board did not take.
  stop() {
    this.stopped = true;
    this.waiting = [];
    if (this.copy) this.core.freeFile(this.copy);
    this.copy = 0;
    for (const { picture } of this.fitted.values()) {
      if (picture) picture.then((fitted) => { if (fitted && fitted !== Lost && fitted.bitmap) fitted.bitmap.close(); });
    }
    this.fitted.clear();
  }
}
