// A page opened from the disk (index.html double-clicked in the kit's folder)
// gets none of the player's modules: browsers refuse them to a file://
// page, which would wait on "Démarrage du lecteur…" for ever. This plain
// script still runs there, and says what to do instead.
'use strict';
if (window.location.protocol === 'file:') {
  const box = document.getElementById('message');
  const paragraph = document.createElement('p');
  paragraph.textContent = "Le lecteur doit être ouvert depuis un site web : ouvert depuis le disque "
    + "(un double-clic sur index.html), le navigateur l'empêche de démarrer. Mettez le dossier "
    + "du lecteur sur l'espace web de l'école (voir le guide « Le lecteur web » du kit).";
  box.replaceChildren(paragraph);
  box.className = 'error';
  box.setAttribute('role', 'alert');
  box.hidden = false;
  document.body.dataset.state = 'error';
}
