// The browser's font is cut to the characters the game writes with (web/CMakeLists.txt):
// this finds every character of every text the browser build can show in the cut font's
// character map, and names the file and line of each one missing. The texts are the
// string literals of the sources the browser build compiles (escapes decoded, adjacent
// literals joined) and the strings of the packaged assets, with the digits and the minus
// sign that numbers are written with at run time.
//   node font_glyphs.mjs FONT.ttf SOURCE_ROOT
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {describe, it} from 'node:test';

// What the browser build compiles of src/ (web/CMakeLists.txt): the game layers, the
// program, and the engine without the desktop's backends.
const kCompiled = ['app', 'framework', 'board', 'gameplay', 'ui', 'persistence', 'sound', 'services', 'engine', 'main.cpp'];
const kNotCompiled = ['engine/sdl', 'engine/headless'];
const kRunTime = '0123456789-';

// The code points a TrueType font maps (cmap formats 4 and 12, Unicode subtables).
export function mappedCodePoints(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const tables = view.getUint16(4);
  let cmap = -1;
  for (let i = 0; i < tables; ++i) {
    const record = 12 + 16 * i;
    if (String.fromCharCode(...bytes.subarray(record, record + 4)) == 'cmap') cmap = view.getUint32(record + 8);
  }
  if (cmap < 0) throw new Error('the font has no character map');
  const mapped = new Set();
  const subtables = view.getUint16(cmap + 2);
  for (let i = 0; i < subtables; ++i) {
    const platform = view.getUint16(cmap + 4 + 8 * i);
    const encoding = view.getUint16(cmap + 6 + 8 * i);
    if (!(platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))) continue;
    const at = cmap + view.getUint32(cmap + 8 + 8 * i);
    const format = view.getUint16(at);
    if (format == 4) {
      const segments = view.getUint16(at + 6) / 2;
      const ends = at + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments, offsets = deltas + 2 * segments;
      for (let s = 0; s < segments; ++s) {
        const first = view.getUint16(starts + 2 * s), last = view.getUint16(ends + 2 * s);
        const delta = view.getUint16(deltas + 2 * s), offset = view.getUint16(offsets + 2 * s);
        for (let c = first; c <= last && c != 0xFFFF; ++c) {
          let glyph = (c + delta) & 0xFFFF;
          if (offset != 0) {
            const indexed = view.getUint16(offsets + 2 * s + offset + 2 * (c - first));
            glyph = indexed == 0 ? 0 : (indexed + delta) & 0xFFFF;
          }
          if (glyph != 0) mapped.add(c);
        }
      }
    } else if (format == 12) {
      const groups = view.getUint32(at + 12);
      for (let g = 0; g < groups; ++g) {
        const first = view.getUint32(at + 16 + 12 * g), last = view.getUint32(at + 20 + 12 * g);
        const glyph = view.getUint32(at + 24 + 12 * g);
        for (let c = first; c <= last; ++c) if (glyph + (c - first) != 0) mapped.add(c);
      }
    }
  }
  return mapped;
}

// The string literals of C++ source text, each as {text, line}: escapes decoded to their
// bytes, adjacent literals joined before the bytes are read as UTF-8, comments and
// character literals passed over.
export function stringLiterals(source) {
  const found = [];
  let bytes = null;
  let line = 1, startLine = 1;
  const flush = () => {
    if (bytes) found.push({text: new TextDecoder('utf-8', {fatal: true}).decode(Uint8Array.from(bytes)), line: startLine});
    bytes = null;
  };
  const utf8 = (code) => [...new TextEncoder().encode(String.fromCodePoint(code))];
  const simple = {n: 10, t: 9, r: 13, a: 7, b: 8, f: 12, v: 11, '\\': 92, '"': 34, "'": 39, '?': 63};
  let i = 0;
  while (i < source.length) {
    const c = source[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (/\s/.test(c)) {
      ++i;
    } else if (source.startsWith('//', i)) {
      while (i < source.length && source[i] != '\n') ++i;
    } else if (source.startsWith('/*', i)) {
      const end = source.indexOf('*/', i + 2);
      const stop = end < 0 ? source.length : end + 2;
      line += (source.slice(i, stop).match(/\n/g) || []).length;
      i = stop;
    } else if (/^(u8|u|U|L)?R"/.test(source.slice(i, i + 4)) && !/\w/.test(source[i - 1] || '')) {
      const open = source.indexOf('"', i) + 1;
      const paren = source.indexOf('(', open);
      const close = ')' + source.slice(open, paren) + '"';
      const end = source.indexOf(close, paren);
      const body = source.slice(paren + 1, end);
      if (!bytes) { bytes = []; startLine = line; }
      bytes.push(...new TextEncoder().encode(body));
      line += (source.slice(i, end + close.length).match(/\n/g) || []).length;
      i = end + close.length;
    } else if (c == '"' || (/^(u8|u|U|L)"/.test(source.slice(i, i + 3)) && !/\w/.test(source[i - 1] || ''))) {
      i = source.indexOf('"', i) + 1;
      if (!bytes) { bytes = []; startLine = line; }
      while (i < source.length && source[i] != '"') {
        if (source[i] != '\\') {
          const code = source.codePointAt(i);
          bytes.push(...utf8(code));
          i += code > 0xFFFF ? 2 : 1;
          continue;
        }
        const e = source[i + 1];
        if (e == 'x') {
          const hex = /^[0-9a-fA-F]+/.exec(source.slice(i + 2))[0];
          bytes.push(parseInt(hex, 16) & 0xFF);
          i += 2 + hex.length;
        } else if (/[0-7]/.test(e)) {
          const octal = /^[0-7]{1,3}/.exec(source.slice(i + 1))[0];
          bytes.push(parseInt(octal, 8) & 0xFF);
          i += 1 + octal.length;
        } else if (e == 'u' || e == 'U') {
          const digits = e == 'u' ? 4 : 8;
          bytes.push(...utf8(parseInt(source.slice(i + 2, i + 2 + digits), 16)));
          i += 2 + digits;
        } else if (e == '\n') {
          ++line;
          i += 2;
        } else {
          bytes.push(simple[e] ?? e.charCodeAt(0));
          i += 2;
        }
      }
      ++i;
    } else if (c == "'" && !/^[0-9]/.test(/[\w']*$/.exec(source.slice(Math.max(0, i - 64), i))[0])) {
      // A character literal (a digit separator such as 1'000 is none).
      flush();
      ++i;
      while (i < source.length && source[i] != "'") i += source[i] == '\\' ? 2 : 1;
      ++i;
    } else {
      flush();
      ++i;
    }
  }
  flush();
  return found;
}

function sourceFiles(root) {
  const files = [];
  const walk = (at) => {
    const relative = path.relative(path.join(root, 'src'), at);
    if (kNotCompiled.includes(relative)) return;
    if (fs.statSync(at).isDirectory()) {
      for (const name of fs.readdirSync(at).sort()) walk(path.join(at, name));
    } else if (/\.(cpp|h)$/.test(at)) {
      files.push(at);
    }
  };
  for (const part of kCompiled) walk(path.join(root, 'src', part));
  return files;
}

// The strings of the packaged assets: JSON with // notes, read as the literals above.
function assetStrings(root) {
  const found = [];
  for (const name of fs.readdirSync(path.join(root, 'assets')).filter((n) => n.endsWith('.json')).sort()) {
    const file = path.join(root, 'assets', name);
    for (const literal of stringLiterals(fs.readFileSync(file, 'utf8'))) found.push({...literal, file});
  }
  return found;
}

// The translations of a .po file (every msgstr, each plural form), each as {text, line}.
export function translations(po) {
  const found = [];
  let current = null;
  po.split('\n').forEach((row, index) => {
    const start = /^msgstr(\[\d+\])? "(.*)"$/.exec(row);
    const more = /^"(.*)"$/.exec(row);
    if (start) {
      current = {text: JSON.parse(`"${start[2]}"`), line: index + 1};
      found.push(current);
    } else if (more && current) {
      current.text += JSON.parse(`"${more[1]}"`);
    } else {
      current = null;
    }
  });
  return found;
}

// Each character of the texts that the font lacks, once, with where it was first seen.
export function missingCharacters(texts, mapped) {
  const missing = new Map();
  for (const {text, file, line} of texts) {
    for (const ch of text) {
      const code = ch.codePointAt(0);
      if (code < 0x20 || code == 0x7F || mapped.has(code) || missing.has(code)) continue;
      missing.set(code, `U+${code.toString(16).toUpperCase().padStart(4, '0')} ${JSON.stringify(ch)} (${path.basename(file)}:${line})`);
    }
  }
  return [...missing.values()];
}

const [font, root] = process.argv.slice(2);

describe('the cut font of the browser build', () => {
  it('reads C++ literals as the compiler does', () => {
    const cases = [
      {source: 'f("\\xE2\\x86\\x92");', texts: ['\u2192']},
      {source: 'f("\\xC2" "\\xB7", u8"\\u00e9");', texts: ['\u00b7', '\u00e9']},
      {source: "// \"not\" a literal\nf('\"', 1'000, \"a\\\"b\"); /* \"x\" */", texts: ['a"b']},
      {source: 'R"(raw \\x41 "quoted")" L"w\\101"', texts: ['raw \\x41 "quoted"w\u0041']},
      {source: 'f("caf\u00e9 \\n");', texts: ['caf\u00e9 \n']},
    ];
    for (const {source, texts} of cases) assert.deepEqual(stringLiterals(source).map((l) => l.text), texts, source);
  });

  it('has a glyph for every character of the texts the browser build can show', () => {
    // The page draws a character the cut lacks with the CJK fonts beside it (the names of
    // the languages in their own script among them).
    const mapped = mappedCodePoints(fs.readFileSync(font));
    const own = mapped.size;
    const fonts = path.dirname(font);
    for (const file of fs.readdirSync(fonts).filter((f) => /^numrise-cjk-.*\.otf$/.test(f)))
      for (const code of mappedCodePoints(fs.readFileSync(path.join(fonts, file)))) mapped.add(code);
    const texts = [{text: kRunTime, file: 'numbers written at run time', line: 0}, ...assetStrings(root)];
    for (const file of sourceFiles(root)) {
      for (const literal of stringLiterals(fs.readFileSync(file, 'utf8'))) texts.push({...literal, file});
    }
    assert.ok(texts.length > 1000, `only ${texts.length} texts found under ${root}`);
    assert.deepEqual(missingCharacters(texts, mapped), [],
                     'characters the cut font lacks (add them to the cut in web/CMakeLists.txt)');
    // The cut is a cut: a font left whole would hold thousands.
    assert.ok(own < 400, `the font maps ${own} characters`);
  });

  it('has, with the CJK fonts beside it, a glyph for every character of every translation', () => {
    const mapped = mappedCodePoints(fs.readFileSync(font));
    const fonts = path.dirname(font);
    const cjk = fs.readdirSync(fonts).filter((f) => /^numrise-cjk-.*\.otf$/.test(f));
    assert.equal(cjk.length, 3, `the CJK fonts beside the cut: ${cjk.join(', ')}`);
    for (const file of cjk) for (const code of mappedCodePoints(fs.readFileSync(path.join(fonts, file)))) mapped.add(code);
    const texts = [];
    for (const po of fs.readdirSync(path.join(root, 'po')).filter((f) => f.endsWith('.po'))) {
      for (const literal of translations(fs.readFileSync(path.join(root, 'po', po), 'utf8')))
        texts.push({...literal, file: po});
    }
    assert.ok(texts.length > 500, `only ${texts.length} translations found`);
    assert.deepEqual(missingCharacters(texts, mapped), [], 'characters of the translations no font of the page has');
  });
});
