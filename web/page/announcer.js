// Says a changed verdict to a screen reader, politely: one live region for
// the page, rather than one per label, so that a board of ninety fields
// does not speak all at once when it opens.
export function announce(text) {
  const region = document.getElementById('announce');
  // The same words again are still news (the same verdict for another try).
  region.textContent = region.textContent === text ? `${text}\u00a0` : text;
}
