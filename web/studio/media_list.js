// The media the teacher gives: pictures, clips and sounds, chosen or
// dropped, each kept by its name as given (the source names it so), listed
// with its size and a button to take it away. A file given again under the
// same name replaces the earlier one. The names quizmake's own files take
// in its folder are refused, so that no media stands in for them.
import { quoted } from './french.js';

// The browser holds every file in memory; beyond this a file is refused.
const MaxFileBytes = 512 * 1024 * 1024;

export function sizeText(bytes) {
  if (bytes < 1024) return `${bytes} octet${bytes > 1 ? 's' : ''}`;
  if (bytes < 1024 * 1024) return `${(bytes / 1024).toLocaleString('fr-FR', { maximumFractionDigits: 1 })} Ko`;
  return `${(bytes / (1024 * 1024)).toLocaleString('fr-FR', { maximumFractionDigits: 1 })} Mo`;
}

export class MediaList {
  // list: the <ul>; reserved: names that are not media; onChange(problems)
  // after every change, with what was refused.
  constructor(list, reserved, onChange) {
    this.list = list;
    this.reserved = reserved.map((name) => name.toLowerCase());
    this.onChange = onChange;
    this.files = new Map();
  }

  // The files as [{ name, bytes }], in the order they were given.
  entries() {
    return [...this.files.entries()].map(([name, bytes]) => ({ name, bytes }));
  }

  async add(fileList) {
    const problems = [];
    for (const file of fileList) {
      if (!file.name || this.reserved.includes(file.name.toLowerCase())) {
        problems.push(`${quoted(file.name)} n'a pas été ajouté : ce nom est celui de la source ou du quiz. Renommez le fichier.`);
      } else if (file.size > MaxFileBytes) {
        problems.push(`${quoted(file.name)} n'a pas été ajouté : il est trop gros pour le navigateur (${sizeText(file.size)}).`);
      } else {
        try {
          this.files.set(file.name, new Uint8Array(await file.arrayBuffer()));
        } catch (error) {
          problems.push(`${quoted(file.name)} n'a pas pu être lu.`);
        }
      }
    }
    this.show();
    this.onChange(problems);
  }

  remove(name) {
    this.files.delete(name);
    this.show();
    this.onChange([]);
  }

  show() {
    this.list.textContent = '';
    for (const [name, bytes] of this.files) {
      const item = document.createElement('li');
      const label = document.createElement('span');
      label.className = 'media-name';
      label.textContent = name;
      const size = document.createElement('span');
      size.className = 'media-size';
      size.textContent = sizeText(bytes.length);
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = 'Retirer';
      button.setAttribute('aria-label', `Retirer ${name}`);
      button.addEventListener('click', () => {
        const index = [...this.list.children].indexOf(item);
        this.remove(name);
        // The focus goes to the next file's button, or back to the chooser.
        const rest = this.list.children;
        const target = rest.length ? rest[Math.min(index, rest.length - 1)].querySelector('button') : null;
        (target || document.getElementById('media-choose-button')).focus();
      });
      item.append(label, size, button);
      this.list.appendChild(item);
    }
    this.list.hidden = this.files.size === 0;
  }
}
