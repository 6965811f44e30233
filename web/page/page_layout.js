// Which layout the page shows: the Windows one, at its own size or larger
// (up to half as large again), where the window has room for it; the narrow
// cards where it would have to shrink. Gives whether the layout changed.
const LargestScale = 1.5;
const $ = (id) => document.getElementById(id);
let shownScale = 1;   // how much larger than its own size the layout shows the board

// The pictures are drawn at it, so that they stay sharp when it grows.
export function layoutScale() { return shownScale; }

// The layout the window has room for now, and its scale.
function layoutForRoom() {
  const root = document.documentElement;
  const frameWidth = parseFloat(getComputedStyle(root).getPropertyValue('--frame-width'));
  const main = getComputedStyle(document.querySelector('main'));
  const room = root.clientWidth - parseFloat(main.paddingLeft) - parseFloat(main.paddingRight);
  const wide = !(room < frameWidth);
  return { layout: wide ? 'wide' : 'narrow', scale: wide ? Math.min(LargestScale, room / frameWidth) : 1, frameWidth };
}

// The scale the board will be shown at, before it is: pictures fitted
// while the quiz comes are drawn at it.
export function comingScale() { return layoutForRoom().scale; }

export function applyLayout() {
  const body = document.body;
  const { layout, scale, frameWidth } = layoutForRoom();
  const changed = body.dataset.layout !== layout;
  body.dataset.layout = layout;
  const frame = $('frame'), scaler = frame.parentElement;
  if (layout === 'wide') {
    shownScale = scale;
    frame.style.transform = `scale(${scale})`;
    scaler.style.height = frame.offsetHeight * scale + 'px';
    scaler.style.width = frameWidth * scale + 'px';
  } else {
    shownScale = 1;
    frame.style.transform = '';
    scaler.style.height = '';
    scaler.style.width = '';
  }
  return changed;
}
