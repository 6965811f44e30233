// The studio opened from the disk (studio.html double-clicked in the kit's
// folder) gets none of its modules: browsers refuse them to a file:// page.
// This plain script still runs there, and says what to do instead.
'use strict';
if (window.location.protocol === 'file:') {
  const box = document.getElementById('messages');
  const paragraph = document.createElement('p');
  paragraph.className = 'refused';
  paragraph.textContent = "L'atelier doit être ouvert depuis un site web : ouvert depuis le disque "
    + "(un double-clic sur studio.html), le navigateur l'empêche de démarrer. Mettez le dossier "
    + "du lecteur sur l'espace web de l'école (voir le guide « Créer un quiz dans le navigateur » du kit).";
  box.replaceChildren(paragraph);
  box.className = 'failed';
  document.getElementById('make').disabled = true;
  document.getElementById('zip').disabled = true;
  document.body.dataset.state = 'error';
}
