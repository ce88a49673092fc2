// Writes FILE.gz and FILE.br beside each named file of a folder, at the highest level of
// each, for a host that serves a file's compressed copy to a browser that accepts it. A
// copy newer than its file is kept. The output is the same for the same file (no time
// stamp in the gzip header), so that a build that changed nothing changes no copy.
//   node precompress.mjs FOLDER FILE...
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [folder, ...names] = process.argv.slice(2);
const kinds = {
  '.gz': (bytes) => zlib.gzipSync(bytes, {level: zlib.constants.Z_BEST_COMPRESSION}),
  '.br': (bytes) => zlib.brotliCompressSync(bytes, {
    params: {[zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
             [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length},
  }),
};
let failed = false;
for (const name of names) {
  const file = path.join(folder, name);
  if (!fs.existsSync(file)) {
    console.error(`precompress: ${file} is missing`);
    failed = true;
    continue;
  }
  const made = fs.statSync(file).mtimeMs;
  let bytes = null;
  for (const [suffix, compress] of Object.entries(kinds)) {
    const copy = file + suffix;
    if (fs.existsSync(copy) && fs.statSync(copy).mtimeMs >= made) continue;
    bytes ??= fs.readFileSync(file);
    fs.writeFileSync(copy, compress(bytes));
  }
}
process.exit(failed ? 1 : 0);
