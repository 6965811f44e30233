// A verdict word always whole in its box: where the box is fixed (the
// Windows layout's 60-pixel boxes hold "Quasiment" only in a smaller font),
// the font shrinks until the word fits; where the box grows with its word,
// nothing changes.
const Attempts = 8;
const Step = 0.25;   // pixels of font size per further attempt

export function fitVerdict(label) {
  label.style.removeProperty('font-size');
  if (label.scrollWidth <= label.clientWidth) return;
  const natural = parseFloat(getComputedStyle(label).fontSize);
  let size = Math.floor((natural * label.clientWidth * 4) / label.scrollWidth) / 4;
  for (let i = 0; i < Attempts && size > 1; ++i, size -= Step) {
    label.style.fontSize = `${size}px`;
    if (label.scrollWidth <= label.clientWidth) return;
  }
}

// Many labels at once, as a board laid out or a layout changed asks: every
// font reset, then every box measured in one layout, rather than one
// layout for each label; only a word that overflows is fitted on its own.
export function fitVerdicts(labels) {
  labels.forEach((label) => label.style.removeProperty('font-size'));
  labels.filter((label) => label.scrollWidth > label.clientWidth).forEach(fitVerdict);
}
