// The page's one message box: errors (the reason a quiz can't be shown) and
// notices, one paragraph a line, with at most one button (an undo).
const box = () => document.getElementById('message');

// action: { label, run } for a button after the lines; it runs once.
export function showMessages(lines, kind, action) {
  const target = box();
  target.textContent = '';
  target.className = kind || '';
  // An error interrupts; a notice waits until the reader is free.
  target.setAttribute('role', kind === 'error' ? 'alert' : 'status');
  for (const line of lines) {
    const paragraph = document.createElement('p');
    paragraph.textContent = line;
    target.appendChild(paragraph);
  }
  if (action) {
    const button = document.createElement('button');
    button.type = 'button';
    button.id = 'message-action';
    button.textContent = action.label;
    button.addEventListener('click', () => {
      button.disabled = true;
      action.run();
    }, { once: true });
    target.appendChild(button);
  }
  target.hidden = lines.length === 0;
}

export function clearMessages() {
  showMessages([]);
}
