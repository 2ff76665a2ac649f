// make web-test: velmor.html in a real browser, the system's chromium run
// headless by playwright-core (never a browser of its own), held to the
// desktop programs' own bytes. On the bundled examples, the fuzz corpus
// (encodings, line ends, failures), the 12-state NFA, k = 9 and random
// files, each opened through the page's file button as its bytes:
//   - the NFA listing, the DFA listing (#afd), the table (#tabla) and the
//     word runs (#recorridos) equal afnd2afd's (--nfa, plain, --table,
//     --word), a failure's line equals the one afnd2afd writes;
//   - the drawings' controls (the page's test hook) equal `velmor
//     --controls nfa|dfa` (and dfa --before-conversion before it), and the
//     SVG's circles, labels and pictures stand where those controls say;
//   - the downloads of the example equal afnd2afd --dot and --tikz, and
//     the module's comparison of examples/clase afnd2afd --compare.
// The page is served from 127.0.0.1 (server.cjs) and opened from disk
// (file://); no console error, and no request after the page itself.
// Screenshots go to WEB_BUILD/capturas/. The figures it prints (the page
// ready, the conversion at k = 13) are figures, not checks.
//   node web_test.cjs WEB_BUILD NATIVE_BUILD
'use strict';

const {chromium} = require('playwright-core');
const {spawnSync, execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {serve} = require('./server.cjs');

const [webBuild, nativeBuild] = process.argv.slice(2).map((p) => path.resolve(p));
const source = path.resolve(__dirname, '..', '..');
const page = path.join(webBuild, 'velmor.html');
const afnd2afd = path.join(nativeBuild, 'cli', 'afnd2afd');
const velmor = path.join(nativeBuild, 'app', 'velmor');
const makeNfa = path.join(nativeBuild, 'bench', 'engine', 'make_nfa');
const shots = path.join(webBuild, 'capturas');

let failures = 0;
function check(ok, what) {
  if (!ok) {
    ++failures;
    console.log(`FALLA: ${what}`);
  }
  return ok;
}

function expectEqual(got, want, what) {
  if (got === want) return true;
  let at = 0;
  while (at < got.length && got[at] === want[at]) ++at;
  return check(false, `${what}: distinto desde el carácter ${at}: ` +
                      `${JSON.stringify(got.slice(at, at + 80))} en lugar de ` +
                      `${JSON.stringify(want.slice(at, at + 80))}`);
}

// A program's output, its error line and status.
function run(program, args) {
  const r = spawnSync(program, args, {env: {...process.env, QT_QPA_PLATFORM: 'offscreen'},
                                      maxBuffer: 1 << 30});
  return {out: r.stdout.toString('utf8'), err: r.stderr.toString('utf8'), status: r.status};
}

// The files: examples, corpus, the 12-state NFA, k = 9 and random ones.
function cases() {
  const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-web-'));
  const made = (name, args) => {
    const file = path.join(temp, name);
    fs.writeFileSync(file, execFileSync(makeNfa, args));
    return file;
  };
  const files = [path.join(source, 'examples', 'AFND.TXT'),
                 path.join(source, 'examples', 'flechas', 'AFND.TXT')];
  for (const dir of ['examples/clase', 'fuzz/corpus']) {
    for (const name of fs.readdirSync(path.join(source, dir)).sort()) files.push(path.join(source, dir, name));
  }
  files.push(made('k9.txt', ['kth', '9']));
  for (const [n, seed] of [[5, 1], [8, 2], [12, 3], [16, 4]]) {
    files.push(made(`aleatorio-${n}-${seed}.txt`, ['random', String(n), String(seed)]));
  }
  return {files, temp};
}

// A few words over the first symbols of the alphabet, "ε" the empty one.
function wordsFor(nfaListing) {
  const first = nfaListing.split('\n')[0];
  const symbols = [...first.replace(/^A=\{/, '').replace(/\}$/, '')].filter((c) => c !== ',');
  const [a, b = a] = symbols;
  if (a === undefined || a === ' ') return ['ε'];
  return ['ε', a, a + b, b + a + a, a + b + b + a + b, b.repeat(3) + a];
}

async function waitFor(tab, condition, arg) {
  await tab.waitForFunction(condition, arg, {timeout: 120000});
}

// Whether every visible control of `controls` stands in the SVG `id` where
// it says, and every hidden one is absent; the problems found.
function placementProblems(controls, id) {
  const svg = document.getElementById(id);
  if (!svg) return [`no hay #${id}`];
  const problems = [];
  const near = (a, b) => Math.abs(Number(a) - b) < 1e-3;
  for (const line of controls.split('\n')) {
    if (line === '') continue;
    const f = line.split('\t');
    if (f[0] === 'Referencia') {
      const legend = svg.querySelector('[data-control="Referencia -1"]');
      if (!legend || legend.textContent !== f.slice(1).join('\t')) problems.push('la leyenda');
      continue;
    }
    const [name, index, visible] = f;
    const [left, top, width, height] = f.slice(3, 7).map(Number);
    const caption = f.slice(7).join('\t');
    const e = svg.querySelector(`[data-control="${name} ${index}"]`);
    if (visible === '0') {
      if (e) problems.push(`${name} ${index} está oculto y se dibuja`);
      continue;
    }
    if (!e) {
      problems.push(`${name} ${index} no se dibuja`);
      continue;
    }
    const at = (a) => e.getAttribute(a);
    let ok;
    if (e.tagName === 'circle') {
      ok = near(at('cx'), left + width / 2) && near(at('cy'), top + height / 2) &&
           near(at('r'), Math.min(width, height) / 2);
    } else if (e.tagName === 'text') {
      ok = near(at('x'), left) && Number(at('y')) > top && Number(at('y')) < top + height &&
           e.firstChild.nodeValue === caption;
    } else {
      ok = near(at('x'), left) && near(at('y'), top) && near(at('width'), width) &&
           near(at('height'), height);
    }
    if (!ok) problems.push(`${name} ${index} no está donde dice: ${e.outerHTML.slice(0, 160)}`);
  }
  return problems;
}

async function checkDrawing(tab, which, want, what) {
  const controls = await tab.evaluate((w) => velmorPrueba.controles[w], which);
  if (!expectEqual(controls, want, `${what}: controles del ${which.toUpperCase()}`)) return;
  const problems = await tab.evaluate(
    ([c, id, f]) => new Function(`return (${f})`)()(c, id),
    [controls, `${which}-dibujo`, placementProblems.toString()]);
  check(problems.length === 0, `${what}: el SVG del ${which.toUpperCase()}: ${problems.slice(0, 3).join('; ')}`);
}

async function openThroughButton(tab, file) {
  const loads = await tab.evaluate(() => velmorPrueba.cargas);
  await tab.setInputFiles('#archivo', {name: path.basename(file), mimeType: 'text/plain',
                                       buffer: fs.readFileSync(file)});
  await waitFor(tab, (n) => velmorPrueba.cargas > n && velmorPrueba.trabajos === 0, loads);
}

async function convertOnPage(tab) {
  const done = await tab.evaluate(() => velmorPrueba.conversiones);
  await tab.click('#convertir');
  await waitFor(tab, (n) => velmorPrueba.conversiones > n && velmorPrueba.trabajos === 0, done);
}

const text = (tab, selector) => tab.$eval(selector, (e) => e.textContent);
// What afnd2afd wrote on standard error besides the file's problems, which
// every mode tells before its work ("FILE:2:5: error: ...") and the page
// does not show.
const ownErr = (r) => r.err.split(/(?<=\n)/)
  .filter((line) => !/: (error|aviso): /.test(line) && !line.startsWith('… y ')).join('');
// afnd2afd's failure line for `file`, as the page words it: the page has
// the file's bytes and name, not its folder.
const errorLine = (r, file) =>
  ownErr(r).replace(/\n$/, '').replace(` de la carpeta ${path.dirname(file)}`, '');

async function checkCase(tab, file) {
  const what = path.relative(source, file).startsWith('..') ? path.basename(file)
                                                            : path.relative(source, file);
  const nfa = run(afnd2afd, ['--nfa', file]);
  await openThroughButton(tab, file);
  if (nfa.status !== 0) {
    expectEqual(await text(tab, '#aviso'), errorLine(nfa, file), `${what}: el aviso al abrirlo`);
    return;
  }
  expectEqual(await text(tab, '#afnd-lista'), nfa.out, `${what}: el AFND leído`);
  const controlsNfa = run(velmor, ['--controls', 'nfa', file]);
  if (controlsNfa.status === 0) await checkDrawing(tab, 'afnd', controlsNfa.out, what);
  const before = run(velmor, ['--controls', 'dfa', '--before-conversion', file]);
  if (before.status === 0) await checkDrawing(tab, 'afd', before.out, `${what} (sin convertir)`);

  const listing = run(afnd2afd, [file]);
  await convertOnPage(tab);
  if (listing.status !== 0) {
    expectEqual(await text(tab, '#aviso'), errorLine(listing, file), `${what}: el aviso al convertir`);
    return;
  }
  expectEqual(await text(tab, '#afd'), listing.out, `${what}: el AFD`);
  const table = run(afnd2afd, ['--table', file]);
  const rows = await tab.$$eval('#tabla tr', (trs) =>
    trs.map((tr) => [...tr.cells].map((c) => c.textContent).join('\t') + '\n').join(''));
  expectEqual(rows, table.out, `${what}: la tabla`);
  const controlsDfa = run(velmor, ['--controls', 'dfa', file]);
  if (controlsDfa.status === 0) await checkDrawing(tab, 'afd', controlsDfa.out, what);

  const words = wordsFor(nfa.out);
  const runs = run(afnd2afd, words.flatMap((w) => ['--word', w]).concat([file]));
  const tried = await tab.evaluate(() => velmorPrueba.pruebas);
  await tab.fill('#palabras', words.join(' '));
  await tab.click('#probar');
  await waitFor(tab, (n) => velmorPrueba.pruebas > n && velmorPrueba.trabajos === 0, tried);
  expectEqual(await text(tab, '#recorridos'), runs.out + ownErr(runs), `${what}: las palabras`);
}

async function checkDownloads(tab, file) {
  for (const [button, args] of [['afd', [file]], ['afd-dot', ['--dot', 'dfa', file]],
                                ['afnd-dot', ['--dot', 'nfa', file]],
                                ['afd-tikz', ['--tikz', 'dfa', file]]]) {
    const [download] = await Promise.all([tab.waitForEvent('download'),
                                          tab.click(`[data-descarga="${button}"]`)]);
    const got = fs.readFileSync(await download.path(), 'utf8');
    expectEqual(got, run(afnd2afd, args).out, `la descarga ${button}`);
  }
}

// Opens the page at `url` in a fresh tab that reports every console error
// and every request after the page itself.
async function openPage(context, url) {
  const tab = await context.newPage();
  tab.on('console', (m) => { if (m.type() === 'error') check(false, `consola: ${m.text()}`); });
  tab.on('pageerror', (e) => check(false, `error en la página: ${e.message}`));
  tab.on('request', (r) => {
    const u = r.url();
    if (u !== url && !u.startsWith('blob:') && !u.startsWith('data:')) check(false, `petición: ${u}`);
  });
  await tab.goto(url);
  await waitFor(tab, () => document.body.dataset.estado === 'listo');
  return tab;
}

async function main() {
  const browser = await chromium.launch({
    executablePath: execFileSync('sh', ['-c', 'command -v chromium']).toString().trim(),
    headless: true,
    // Playwright gives each launch a fresh profile of its own.
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu',
           '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const context = await browser.newContext({viewport: {width: 1200, height: 900}, acceptDownloads: true});
  fs.mkdirSync(shots, {recursive: true});
  const server = await serve(webBuild);
  const {files, temp} = cases();
  try {
    const tab = await openPage(context, `${server.url}velmor.html`);
    console.log(`página lista a los ${(await tab.evaluate(() => velmorPrueba.tiempos.listo)).toFixed(0)} ms`);
    for (const file of files) await checkCase(tab, file);

    // The module's comparison: the class's files against the example.
    const clase = path.join(source, 'examples', 'clase');
    const names = fs.readdirSync(clase).sort();
    const submitted = [{name: 'AFND.TXT', bytes: [...fs.readFileSync(path.join(source, 'examples', 'AFND.TXT'))]}]
      .concat(names.map((name) => ({name, bytes: [...fs.readFileSync(path.join(clase, name))]})));
    const compared = await tab.evaluate(async (given) =>
      ask('compare', {files: given.map((f) => ({name: f.name, bytes: new Uint8Array(f.bytes)}))}), submitted);
    const graded = spawnSync(afnd2afd, ['--compare', '../AFND.TXT', ...names], {cwd: clase});
    expectEqual(compared.text, graded.stdout.toString().replace(/ de la carpeta [^ ]*clase/g, ''),
                'la comparación de examples/clase');
    check(compared.status === graded.status, 'el estado de la comparación');

    // The example, converted and drawn, and the 12-state NFA.
    await openThroughButton(tab, path.join(source, 'examples', 'AFND.TXT'));
    await convertOnPage(tab);
    await tab.fill('#palabras', 'ab aab ε');
    await tab.click('#probar');
    await waitFor(tab, () => velmorPrueba.trabajos === 0);
    await checkDownloads(tab, path.join(source, 'examples', 'AFND.TXT'));
    await tab.screenshot({path: path.join(shots, 'ejemplo.png'), fullPage: true});
    await openThroughButton(tab, path.join(source, 'fuzz', 'corpus', 'doce-estados.txt'));
    await convertOnPage(tab);
    await tab.screenshot({path: path.join(shots, 'doce-estados.png'), fullPage: true});

    // k = 13: the conversion's time on the page, beside afnd2afd's.
    const k13 = path.join(temp, 'k13.txt');
    fs.writeFileSync(k13, execFileSync(makeNfa, ['kth', '13']));
    await openThroughButton(tab, k13);
    await tab.evaluate(() => {
      window.longestTask = 0;
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) longestTask = Math.max(longestTask, e.duration);
      }).observe({type: 'longtask'});
    });
    await convertOnPage(tab);
    const times = await tab.evaluate(() => velmorPrueba.tiempos);
    const longest = await tab.evaluate(() => longestTask);
    expectEqual(await text(tab, '#afd'), run(afnd2afd, [k13]).out, 'k = 13: el AFD');
    console.log(`k = 13: conversión ${times.conversion.modulo.toFixed(0)} ms en el módulo, ` +
                `${times.conversion.pagina.toFixed(0)} ms hasta mostrar el listado; ` +
                `dibujo del AFD ${times.dibujoAfd.trabajador.toFixed(0)} ms en el trabajador y ` +
                `${times.dibujoAfd.pagina.toFixed(0)} ms en la página, en tandas; ` +
                `la tarea más larga de la página ${longest.toFixed(0)} ms`);
    await tab.close();
    expectEqual(server.requests.join(' '), '/velmor.html', 'las peticiones al servidor');

    // From disk.
    const fromDisk = await openPage(context, `file://${page}`);
    await convertOnPage(fromDisk);
    expectEqual(await text(fromDisk, '#afd'), run(afnd2afd, [path.join(source, 'examples', 'AFND.TXT')]).out,
                'file://: el AFD del ejemplo');
  } finally {
    await server.close();
    await browser.close();
    fs.rmSync(temp, {recursive: true, force: true});
  }
  const size = fs.statSync(page).size;
  const gzipped = require('zlib').gzipSync(fs.readFileSync(page), {level: 9}).length;
  console.log(`velmor.html: ${(size / 1024).toFixed(0)} KiB, ${(gzipped / 1024).toFixed(0)} KiB con gzip`);
  console.log(failures === 0 ? `web-test: bien (${files.length} archivos)` : `web-test: ${failures} fallos`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
