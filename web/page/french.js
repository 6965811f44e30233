// The page's French: a name in guillemets, held to them by no-break spaces
// so that a line never starts with "»", and a count with its noun.
export const quoted = (text) => `«\u00a0${text}\u00a0»`;

// "1 réponse", "3 réponses": the plural adds an s.
export const count = (n, noun) => `${n} ${noun}${n > 1 ? 's' : ''}`;
