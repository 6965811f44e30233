// A zip archive of whole files, stored as they are (no compression): the
// source and its media for a teacher to keep or send. Names are written in
// UTF-8 (flag bit 11); the archive stays within the classic format's
// 32-bit sizes and 65535 entries.

// The whole archive is held in memory: well under the format's 4 GB.
export const ZipLimitBytes = 1024 * 1024 * 1024;
const MaxEntries = 65535;

const crcTable = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

export function crc32(bytes) {
  let crc = 0xffffffff;
  for (let i = 0; i < bytes.length; ++i) crc = crcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

// The MS-DOS time and date the format stores (two-second steps, from 1980).
function dosTime(date) {
  const year = Math.max(1980, date.getFullYear());
  return {
    time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
    date: ((year - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(),
  };
}

// entries: [{ name, bytes: Uint8Array }]. Returns the archive's bytes, or
// null when it would exceed the format's or this page's bounds.
export function zipFiles(entries, date = new Date()) {
  if (entries.length > MaxEntries) return null;
  const encoder = new TextEncoder();
  const stamp = dosTime(date);
  const parts = entries.map((entry) => ({ name: encoder.encode(entry.name), bytes: entry.bytes, crc: crc32(entry.bytes) }));
  let size = 22;
  for (const part of parts) size += 30 + 46 + 2 * part.name.length + part.bytes.length;
  if (size > ZipLimitBytes || parts.some((part) => part.name.length > 0xffff)) return null;

  const out = new Uint8Array(size);
  const view = new DataView(out.buffer);
  let at = 0;
  const u16 = (value) => { view.setUint16(at, value, true); at += 2; };
  const u32 = (value) => { view.setUint32(at, value, true); at += 4; };
  const put = (bytes) => { out.set(bytes, at); at += bytes.length; };
  // The fields a local header and a central entry share, from the version needed on.
  const common = (part) => {
    u16(20); u16(0x0800); u16(0); u16(stamp.time); u16(stamp.date);
    u32(part.crc); u32(part.bytes.length); u32(part.bytes.length); u16(part.name.length); u16(0);
  };
  for (const part of parts) {
    part.offset = at;
    u32(0x04034b50);
    common(part);
    put(part.name);
    put(part.bytes);
  }
  const directory = at;
  for (const part of parts) {
    u32(0x02014b50);
    u16(20);
    common(part);
    u16(0); u16(0); u16(0); u32(0); u32(part.offset);
    put(part.name);
  }
  const directorySize = at - directory;
  u32(0x06054b50); u16(0); u16(0); u16(parts.length); u16(parts.length);
  u32(directorySize); u32(directory); u16(0);
  return out;
}
