// What the page shows while a quiz comes: what is loading and, for a
// download, how much has arrived (of how much, when that is known).
const $ = (id) => document.getElementById(id);
const size = new Intl.NumberFormat('fr-FR', { maximumFractionDigits: 1 });

function amount(bytes) {
  if (bytes >= 1024 * 1024) return `${size.format(bytes / (1024 * 1024))} Mo`;
  return `${size.format(Math.max(bytes, bytes ? 1024 : 0) / 1024)} Ko`;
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
