// The small form for a quiz's common fields (title, author, explanation,
// kind): each change writes its field's line into the source, as a teacher
// would type it, and the form starts from what the source holds. Only the
// quiz's own fields are touched: the lines before the first table
// ("[[question]]"). quizmake reads the result and says what is wrong.

// A TOML basic string: the quotes and backslashes escaped, every control
// character written as \uXXXX (quizmake then names it as it would in a file).
export function tomlString(text) {
  const escaped = text.replace(/[\\"\u0000-\u001f\u007f]/g, (c) =>
    c === '\\' || c === '"' ? `\\${c}` : `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`);
  return `"${escaped}"`;
}

const fieldLine = (key) => new RegExp(`^(\\s*${key}\\s*=\\s*)("(?:[^"\\\\\\n]|\\\\.)*"|'[^'\\n]*')?(.*)$`);
const isTable = (line) => /^\s*\[/.test(line);

// The index of the quiz's own line for key, or -1, and where the quiz's own
// lines end (the first table, or the end).
function findField(lines, key) {
  const pattern = fieldLine(key);
  let end = lines.findIndex(isTable);
  if (end < 0) end = lines.length;
  for (let i = 0; i < end; ++i) if (pattern.test(lines[i])) return { at: i, end };
  return { at: -1, end };
}

// The source with key's line set to value: in place (keeping a comment after
// the value), or a new line at the end of the quiz's own lines.
export function setField(source, key, value) {
  const lines = source.split('\n');
  const { at, end } = findField(lines, key);
  const written = tomlString(value);
  if (at >= 0) {
    const match = lines[at].match(fieldLine(key));
    lines[at] = match[2] !== undefined ? `${match[1]}${written}${match[3]}` : `${match[1]}${written}`;
  } else {
    let insert = end;
    // Before the blank and comment lines that lead into the first table.
    while (insert > 0 && insert < lines.length && /^\s*(#.*)?$/.test(lines[insert - 1])) --insert;
    lines.splice(insert, 0, `${key} = ${written}`);
  }
  return lines.join('\n');
}

// The value of key's one-line basic string in the quiz's own lines, or ''.
export function fieldValue(source, key) {
  const lines = source.split('\n');
  const { at } = findField(lines, key);
  if (at < 0) return '';
  const match = lines[at].match(fieldLine(key));
  if (!match[2]) return '';
  if (match[2].startsWith("'")) return match[2].slice(1, -1);
  return match[2].slice(1, -1).replace(/\\(u[0-9a-fA-F]{4}|.)/g, (all, c) => {
    if (c.length === 5) return String.fromCharCode(parseInt(c.slice(1), 16));
    return { n: '\n', t: '\t', r: '\r', '"': '"', '\\': '\\' }[c] ?? all;
  });
}

export const FormFields = ['title', 'author', 'explanation', 'kind'];

// inputs: { title, author, explanation, kind } elements; source: the text
// area. onEdit runs after the form wrote into the source.
export function setUpSourceForm(inputs, source, onEdit) {
  const fill = () => {
    for (const key of FormFields) {
      if (document.activeElement !== inputs[key]) inputs[key].value = fieldValue(source.value, key);
    }
  };
  for (const key of FormFields) {
    inputs[key].addEventListener(key === 'kind' ? 'change' : 'input', () => {
      source.value = setField(source.value, key, inputs[key].value);
      onEdit();
    });
  }
  source.addEventListener('input', fill);
  fill();
}
