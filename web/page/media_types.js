// What a quiz's bytes are, told by their first bytes, and the quiz's colour
// as the page paints it.

// What OLE's picture loader decodes to a bitmap in the player: BMP, JPEG and
// GIF. Anything else leaves the box empty there, and so here.
export function pictureType(bytes) {
  if (!bytes || bytes.length < 4) return null;
  if (bytes[0] === 0x42 && bytes[1] === 0x4d) return 'image/bmp';
  if (bytes[0] === 0xff && bytes[1] === 0xd8) return 'image/jpeg';
  if (bytes[0] === 0x47 && bytes[1] === 0x49 && bytes[2] === 0x46 && bytes[3] === 0x38) return 'image/gif';
  return null;
}

// The container format of a clip, by its first bytes.
export function clipType(bytes) {
  const ascii = (from, to) => String.fromCharCode(...bytes.slice(from, to));
  if (bytes.length >= 12 && ascii(0, 4) === 'RIFF' && ascii(8, 12) === 'AVI ') return { type: 'video/x-msvideo', name: 'AVI' };
  if (bytes.length >= 12 && ascii(4, 8) === 'ftyp') return { type: 'video/mp4', name: 'MP4' };
  if (bytes.length >= 4 && bytes[0] === 0x1a && bytes[1] === 0x45 && bytes[2] === 0xdf && bytes[3] === 0xa3) return { type: 'video/webm', name: 'WebM' };
  if (bytes.length >= 4 && ascii(0, 4) === 'OggS') return { type: 'video/ogg', name: 'Ogg' };
  if (bytes.length >= 4 && bytes[0] === 0x00 && bytes[1] === 0x00 && bytes[2] === 0x01 && (bytes[3] & 0xf0) === 0xb0) return { type: 'video/mpeg', name: 'MPEG' };
  return { type: 'application/octet-stream', name: 'inconnu' };
}

const channels = (colourref) => [colourref & 0xff, (colourref >> 8) & 0xff, (colourref >> 16) & 0xff];

export function colourOf(colourref) {
  const [r, g, b] = channels(colourref);
  return `rgb(${r}, ${g}, ${b})`;
}

// Black, as the player writes on the quiz's colour, unless the colour is so
// dark that white reads better: a teacher may pick any colour.
export function inkOn(colourref) {
  const linear = (c) => (c / 255 <= 0.03928 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
  const [r, g, b] = channels(colourref).map(linear);
  const luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  return (luminance + 0.05) / 0.05 >= 1.05 / (luminance + 0.05) ? '#000' : '#fff';
}
