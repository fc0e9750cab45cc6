// Bundles the editor page into one script and one style sheet beside its index.html, and writes
// runtime-version.json with a hash of what it wrote. The same sources always give the same bytes.
import { build } from 'esbuild';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const outdir = process.argv[2] ?? join(here, 'dist');
mkdirSync(outdir, { recursive: true });

await build({
  absWorkingDir: here,
  entryPoints: { runtime: 'src/main.js' },
  outdir,
  bundle: true,
  minify: true,
  format: 'iife',
  target: ['chrome102'],
  charset: 'utf8',
  legalComments: 'eof',
  logLevel: 'warning',
});
copyFileSync(join(here, 'index.html'), join(outdir, 'index.html'));

const hash = createHash('sha256');
for (const name of ['index.html', 'runtime.js', 'runtime.css']) hash.update(readFileSync(join(outdir, name)));
const { version } = JSON.parse(readFileSync(join(here, 'package.json'), 'utf8'));
writeFileSync(join(outdir, 'runtime-version.json'),
  JSON.stringify({ version, hash: hash.digest('hex') }, null, 2) + '\n');
