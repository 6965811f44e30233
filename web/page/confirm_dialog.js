// A question put to the student before something that replaces or wipes
// answers: a modal dialog with the page's words, never the browser's
// confirm box (English on some devices, and blocked on others).
const $ = (id) => document.getElementById(id);

// Resolves with true when the student confirms; Escape and the second
// button keep things as they are. lines: paragraphs of plain text.
export function askToConfirm({ title, lines, confirm, cancel }) {
  const dialog = $('confirm');
  $('confirm-title').textContent = title;
  const text = $('confirm-text');
  text.textContent = '';
  for (const line of lines) {
    const paragraph = document.createElement('p');
    paragraph.textContent = line;
    text.appendChild(paragraph);
  }
  $('confirm-yes').textContent = confirm;
  $('confirm-no').textContent = cancel;
  return new Promise((resolve) => {
    const finish = (answer) => {
      $('confirm-yes').onclick = null;
      $('confirm-no').onclick = null;
      dialog.onclose = null;
      if (dialog.open) dialog.close();
      resolve(answer);
    };
    $('confirm-yes').onclick = () => finish(true);
    $('confirm-no').onclick = () => finish(false);
    dialog.onclose = () => finish(false);
    dialog.showModal();
    // The safe choice has the focus, so that a stray Enter changes nothing.
    $('confirm-no').focus();
  });
}
