// The toolbar's actions: a row of buttons in the wide layout, behind one
// "Menu" button in the narrow one, where a row would not fit.
const $ = (id) => document.getElementById(id);

export function closeMenu() {
  $('menu').closest('.toolbar').classList.remove('open');
  $('menu').setAttribute('aria-expanded', 'false');
}

export function setUpMenu() {
  const menu = $('menu'), toolbar = menu.closest('.toolbar');
  menu.addEventListener('click', () => {
    const open = !toolbar.classList.contains('open');
    toolbar.classList.toggle('open', open);
    menu.setAttribute('aria-expanded', String(open));
    if (open) $('actions').querySelector('button').focus();
  });
  $('actions').addEventListener('click', (event) => { if (event.target.closest('button')) closeMenu(); });
  toolbar.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || !toolbar.classList.contains('open')) return;
    closeMenu();
    menu.focus();
  });
  document.addEventListener('click', (event) => { if (!toolbar.contains(event.target)) closeMenu(); });
}

// The first control of the toolbar that shows: where Escape from the board goes.
export function focusToolbar() {
  const menu = $('menu');
  if (getComputedStyle(menu).display !== 'none') menu.focus();
  else $('actions').querySelector('button').focus();
}
