// The page's French: a name in guillemets, held to them by no-break spaces
// so that a line never starts with "»", and a count with its noun.
export const quoted = (text) => `«\u00a0${text}\u00a0»`;

// A number (0 or more) as French writes it, with one decimal at most:
// "11,2", "1 023,9" (a narrow no-break space between thousands), as
// Intl.NumberFormat('fr-FR', { maximumFractionDigits: 1 }) writes it,
// without the 20 ms or so its first use takes at the page's start (the
// locale's data loaded). Both round the number's shortest decimal form
// (0.15, not 0.1499…) half up.
export function decimal(x) {
  const written = String(x);
  if (written.includes('e-')) return '0';
  const [whole, fraction = ''] = written.split('.');
  const tenths = BigInt(whole + (fraction[0] || '0')) + (fraction[1] >= '5' ? 1n : 0n);
  const grouped = String(tenths / 10n).replace(/\B(?=(\d{3})+(?!\d))/g, '\u202f');
  const tenth = tenths % 10n;
  return tenth ? `${grouped},${tenth}` : grouped;
}

// "1 réponse", "3 réponses": the plural adds an s.
export const count = (n, noun) => `${n} ${noun}${n > 1 ? 's' : ''}`;
