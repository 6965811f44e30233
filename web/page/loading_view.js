// What the page shows while a quiz comes: what is loading and, for a
// download, how much has arrived (of how much, when that is known).
import { decimal } from './french.js';

const $ = (id) => document.getElementById(id);

function amount(bytes) {
  if (bytes >= 1024 * 1024) return `${decimal(bytes / (1024 * 1024))} Mo`;
  return `${decimal(Math.max(bytes, bytes ? 1024 : 0) / 1024)} Ko`;
}

export function showLoading(what) {
  $('loading-what').textContent = what;
  $('loading-amount').textContent = '';
  $('loading-bar').removeAttribute('value');
}

export function showProgress(received, total) {
  const bar = $('loading-bar');
  if (total > 0) {
    bar.max = total;
    bar.value = Math.min(received, total);
    $('loading-amount').textContent = `${amount(received)} reçus sur ${amount(total)}`;
  } else {
    bar.removeAttribute('value');
    $('loading-amount').textContent = `${amount(received)} reçus`;
  }
}
