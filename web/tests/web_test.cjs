// make web-test: velmor.html in a real browser, the system's chromium run
// headless by playwright-core (never a browser of its own), held to the
// desktop programs' own bytes. On the bundled examples, the fuzz corpus
// (encodings, line ends, failures), the 12-state NFA, k = 9 and random
// files, each opened through the page's file button as its bytes:
//   - the NFA listing, the DFA listing, the table, the minimal DFA's table
//     and rounds, and the word runs equal afnd2afd's (--nfa, plain,
//     --table, --minimize, --rounds, --word), a failure's line equals the
//     one afnd2afd writes (the lists hold the lines in view: their whole
//     texts are the test hook's, velmorPrueba.textos);
//   - the drawings' controls (the hook) equal `velmor --controls nfa|dfa`
//     (and dfa --before-conversion before it), and the whole SVG's
//     circles, labels and pictures stand where those controls say.
// Then: the checker's problems with malformed files, typed and opened,
// equal afnd2afd --check's lines and stand by their lines; the downloads of the
// example equal afnd2afd --dot, --tikz and the listings, its PNG is the
// drawing's size; "Comparar" on examples/clase equals afnd2afd --compare;
// zoom; at k = 13 and on the 60-name benchmark the lists and the drawing
// hold what is in view, at the lines and places the whole text and the
// controls say, and few elements.
// "Conjuntos como en los libros" on (the bundled examples, a set reached in
// two orders, k = 9): the listing, the table, the words, the downloads and
// the DFA's controls equal afnd2afd --conjuntos's and velmor --controls dfa
// --conjuntos; the choice is remembered, and turned on after a conversion
// converts again. "Paso a paso" (the example, the 12-state NFA, k = 9): the
// steps' table equals afnd2afd --steps, and at each step, of the
// construction and of words, what each drawing has lit, hidden and cut
// equals what the desktop's lighting marks (tools/lit_controls), the
// elements in view carry those marks, and the verdict is --word's. The page is served from 127.0.0.1
// (server.cjs) and opened from disk (file://); no console error, and no
// request after the page itself. Screenshots go to WEB_BUILD/capturas/.
// The figures it prints (the page ready, the conversion at k = 13 and of
// the 60 names, the longest task on the page's thread) are figures, not
// checks.
//   node web_test.cjs WEB_BUILD NATIVE_BUILD
'use strict';

const {chromium} = require('playwright-core');
const {spawnSync, execFileSync} = require('child_process');
const crypto = require('crypto');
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
const litControls = path.join(nativeBuild, 'tests', 'web', 'lit_controls');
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

// Run in the page: whether every visible control of drawing `which` (its
// controls as the hook lists them) stands where it says, and every hidden
// one is absent; the problems found. In the whole SVG, as downloaded; or,
// for `part`, in the SVG in the page, which holds the part in view: a
// control may be absent, but not a circle or a label wholly in view.
async function placementProblems([which, part]) {
  const view = velmorPrueba.dibujos[which];
  const controls = velmorPrueba.controles[which];
  const svg = part ? view.svg : new DOMParser().parseFromString(
    await view.svgFile().text(), 'image/svg+xml').documentElement;
  const inView = part ? view.view() : null;
  if (!svg) return ['no hay dibujo'];
  const caption = (e) => (e.firstChild?.nodeType === Node.TEXT_NODE ? e.firstChild.nodeValue : '');
  const problems = [];
  const near = (a, b) => Math.abs(Number(a) - b) < 1e-3;
  const within = (l, t, w, h) => inView && l >= inView[0] && t >= inView[1] &&
                                 l + w <= inView[2] && t + h <= inView[3];
  for (const line of controls.split('\n')) {
    if (line === '') continue;
    const f = line.split('\t');
    if (f[0] === 'Referencia') {
      // The legend, drawn run by run when long.
      const runs = [...svg.querySelectorAll('[data-control="Referencia -1"]')];
      if (!inView && runs.map(caption).join('') !== f.slice(1).join('\t')) {
        problems.push('la leyenda');
      }
      continue;
    }
    const [name, index, visible] = f;
    const [left, top, width, height] = f.slice(3, 7).map(Number);
    const text = f.slice(7).join('\t');
    const e = svg.querySelector(`[data-control="${name} ${index}"]`);
    if (visible === '0') {
      if (e) problems.push(`${name} ${index} está oculto y se dibuja`);
      continue;
    }
    if (!e) {
      if (!inView || (!name.startsWith('fig_line') && within(left, top, width, height))) {
        problems.push(`${name} ${index} no se dibuja`);
      }
      continue;
    }
    const at = (a) => e.getAttribute(a);
    let ok;
    if (e.tagName === 'circle') {
      ok = near(at('cx'), left + width / 2) && near(at('cy'), top + height / 2) &&
           near(at('r'), Math.min(width, height) / 2);
    } else if (e.tagName === 'text') {
      ok = near(at('x'), left) && Number(at('y')) > top && Number(at('y')) < top + height &&
           caption(e) === text;
    } else {
      ok = near(at('x'), left) && near(at('y'), top) && near(at('width'), width) &&
           near(at('height'), height);
    }
    if (!ok) problems.push(`${name} ${index} no está donde dice: ${e.outerHTML.slice(0, 160)}`);
  }
  return problems;
}

// The controls of drawing `which` equal `want`, and the whole drawing (the
// SVG as downloaded) stands where they say.
async function checkDrawing(tab, which, want, what) {
  const controls = await tab.evaluate((w) => velmorPrueba.controles[w], which);
  if (!expectEqual(controls, want, `${what}: controles del ${which.toUpperCase()}`)) return;
  const problems = await tab.evaluate(placementProblems, [which, false]);
  check(problems.length === 0, `${what}: el SVG del ${which.toUpperCase()}: ${problems.slice(0, 3).join('; ')}`);
}

// The part of drawing `which` in the page stands where its controls say,
// and holds every circle and label of the part in view.
async function checkDrawingInView(tab, which, what) {
  const problems = await tab.evaluate(placementProblems, [which, true]);
  const elements = await tab.evaluate((w) => velmorPrueba.dibujos[w].svg.querySelectorAll('*').length,
                                      which);
  check(problems.length === 0, `${what}: ${problems.slice(0, 3).join('; ')}`);
  return elements;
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

// `words` typed into «Probar palabras» and run.
async function tryWordsOnPage(tab, words) {
  const tried = await tab.evaluate(() => velmorPrueba.pruebas);
  await tab.fill('#palabras', words.join(' '));
  await tab.click('#probar');
  await waitFor(tab, (n) => velmorPrueba.pruebas > n && velmorPrueba.trabajos === 0, tried);
}

const text = (tab, selector) => tab.$eval(selector, (e) => e.textContent);
const whole = (tab, name) => tab.evaluate((n) => velmorPrueba.textos[n], name);
// The lines list `id` holds stand at their places in `want`: from its
// data-primera on, each whole or, when long, the columns from its
// data-desde. Returns how many lines it holds.
async function checkListWindow(tab, id, want, what) {
  const {first, shown} = await tab.$eval(`#${id}`, (pre) => {
    const lines = [];
    for (const node of pre.childNodes) {
      if (node.nodeType === Node.ELEMENT_NODE) {
        lines.push({text: node.textContent.replace(/\n$/, ''), from: Number(node.dataset.desde)});
      } else {
        for (const line of node.nodeValue.split('\n').slice(0, -1)) lines.push({text: line, from: -1});
      }
    }
    return {first: Number(pre.dataset.primera), shown: lines};
  });
  const lines = want.split('\n');
  shown.forEach(({text: got, from}, k) => {
    const line = lines[first + k];
    const expected = from < 0 ? line : line.slice(from, from + got.length);
    if (got !== expected || (from >= 0 && got.length === 0 && line.length > from)) {
      expectEqual(got, expected, `${what}: la línea ${first + k + 1}`);
    }
  });
  check(shown.length > 0 || want === '', `${what}: no muestra ninguna línea`);
  return shown.length;
}

// The rows table `id` holds stand at their places in `want`: its header
// row is the first line, its other rows the lines from its data-primera on,
// a field of more than 1000 characters cut there and ended by "…".
async function checkTableWindow(tab, id, want, what) {
  const {first, rows} = await tab.$eval(`#${id}`, (table) => ({
    first: Number(table.dataset.primera),
    rows: [...table.rows].map((tr) => [...tr.cells].map((c) => c.textContent).join('\t')),
  }));
  const lines = want.split('\n').map((line) => line.split('\t').map(
    (field) => (field.length > 1000 ? `${field.slice(0, 1000)}…` : field)).join('\t'));
  const expected = [lines[0], ...lines.slice(1 + first, first + rows.length)];
  expectEqual(rows.join('\n'), expected.join('\n'), what);
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
// What afnd2afd wrote on standard error besides the file's problems, which
// every mode tells before its work ("FILE:2:5: error: ...") and the page
// shows beside the editor.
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
  expectEqual(await whole(tab, 'afnd'), nfa.out, `${what}: el AFND leído`);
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
  expectEqual(await whole(tab, 'afd'), listing.out, `${what}: el AFD`);
  await checkListWindow(tab, 'afd', listing.out, `${what}: el AFD en la página`);
  const table = run(afnd2afd, ['--table', file]);
  expectEqual(await whole(tab, 'tabla'), table.out, `${what}: la tabla`);
  await checkTableWindow(tab, 'tabla', table.out, `${what}: la tabla en la página`);
  for (const [name, option] of [['minimo', '--minimize'], ['rondas', '--rounds']]) {
    const minimal = run(afnd2afd, [option, file]);
    if (minimal.status === 0) {
      expectEqual(await whole(tab, name), minimal.out, `${what}: ${option}`);
      if (name === 'minimo') await checkTableWindow(tab, 'tabla-minimo', minimal.out, `${what}: ${option} en la página`);
      else await checkListWindow(tab, 'rondas', minimal.out, `${what}: ${option} en la página`);
    }
    else expectEqual(await text(tab, '#rondas'), errorLine(minimal, file), `${what}: ${option} falla`);
  }
  const controlsDfa = run(velmor, ['--controls', 'dfa', file]);
  if (controlsDfa.status === 0) await checkDrawing(tab, 'afd', controlsDfa.out, what);

  const words = wordsFor(nfa.out);
  const runs = run(afnd2afd, words.flatMap((w) => ['--word', w]).concat([file]));
  await tryWordsOnPage(tab, words);
  expectEqual(await text(tab, '#recorridos'), runs.out + ownErr(runs), `${what}: las palabras`);
}

// A loaded machine may take its time; the button is named if it never comes.
// Chromium drops a download that comes right after ten others (the page
// hands it over, and no download starts): one that has not started after
// ten seconds is asked for once more.
async function download(tab, button) {
  const once = (timeout) => Promise.all([tab.waitForEvent('download', {timeout}),
                                         tab.click(`[data-descarga="${button}"]`)]);
  try {
    const [file] = await once(10000).catch(() => once(120000));
    return fs.readFileSync(await file.path());
  } catch (e) {
    const shown = await tab.evaluate(() => document.getElementById('aviso').textContent);
    throw new Error(`la descarga ${button} no llegó (aviso: "${shown}"): ${e.message}`);
  }
}

// The example's downloads: the texts are afnd2afd's, the PNGs as large as
// their drawings at 100 %, the SVGs whole with their fonts.
async function checkDownloads(tab, file) {
  for (const [button, args] of [['afd', [file]], ['tabla', ['--table', file]],
                                ['tabla-minimo', ['--minimize', file]],
                                ['rondas', ['--rounds', file]], ['afd-dot', ['--dot', 'dfa', file]],
                                ['afnd-dot', ['--dot', 'nfa', file]],
                                ['minimo-dot', ['--dot', 'min', file]],
                                ['afd-tikz', ['--tikz', 'dfa', file]],
                                ['minimo-tikz', ['--tikz', 'min', file]]]) {
    expectEqual((await download(tab, button)).toString('utf8'), run(afnd2afd, args).out,
                `la descarga ${button}`);
  }
  for (const which of ['afnd', 'afd', 'minimo']) {
    const png = await download(tab, `${which}-png`);
    fs.writeFileSync(path.join(shots, `${which}.png`), png);
    const want = await tab.evaluate((w) => {
      const {width, height} = velmorPrueba.dibujos[w].drawing;
      return [Math.ceil(width / 15), Math.ceil(height / 15)];
    }, which);
    const size = png.subarray(0, 8).toString('hex') === '89504e470d0a1a0a'
      ? [png.readUInt32BE(16), png.readUInt32BE(20)] : null;
    check(JSON.stringify(size) === JSON.stringify(want),
          `el PNG de ${which}: ${JSON.stringify(size)} en lugar de ${JSON.stringify(want)}`);
    const svg = (await download(tab, `${which}-svg`)).toString('utf8');
    check(svg.startsWith('<svg') && svg.includes('@font-face') && svg.endsWith('</svg>'),
          `el SVG de ${which}`);
  }
}

// afnd2afd --check's lines for `file`, named as the page names it (by its
// name alone).
function checkerLines(file) {
  return spawnSync(afnd2afd, ['--check', path.basename(file)], {cwd: path.dirname(file)})
    .stdout.toString('utf8');
}

// Malformed files, typed into the editor and opened: the module's
// problems are the checker's, the list shows one item per problem with the
// line a reader is shown, the line numbers mark them, and a click on an
// item selects its line.
async function checkProblems(tab, temp) {
  const malformed = path.join(temp, 'mal.txt');
  const lines = ['"A={a, b}"', '"E={q0,q1,q2}"', '"Eo={q0}"', '"F={q2}"', '"d(q0,a)={q0,q1}"',
                 '"d(q0,b)={q3}"', 'd(q1,b)={q2}', '"d(q00,a)={q2}"'];
  fs.writeFileSync(malformed, lines.join('\r\n') + '\r\n');
  const threeCharacters = path.join(temp, 'tres.txt');
  fs.writeFileSync(threeCharacters, '"A={a,b}"\n"E={q00,q01,q02}"\n"Eo={q00}"\n"F={q02}"\n' +
                                    '"d(q00,a)={q01}"\n');
  for (const [file, how] of [[malformed, 'tecleado'], [malformed, 'abierto'], [threeCharacters, 'abierto']]) {
    const what = `${path.basename(file)} (${how})`;
    if (how === 'tecleado') {
      const loads = await tab.evaluate(() => velmorPrueba.cargas);
      await openThroughButton(tab, path.join(source, 'examples', 'AFND.TXT'));
      // The page names typed text as the file it last opened.
      await tab.evaluate(() => { fileName = 'mal.txt'; });
      await tab.fill('#afnd', fs.readFileSync(file, 'utf8').replace(/\r/g, ''));
      await waitFor(tab, (n) => velmorPrueba.cargas > n + 1 && velmorPrueba.trabajos === 0, loads);
    } else {
      await openThroughButton(tab, file);
    }
    const want = checkerLines(file);
    check(want !== '', `${what}: el comprobador no encuentra nada`);
    const lines = await tab.evaluate(async () => (await ask('problems', {editor: true})).text);
    expectEqual(lines, want, `${what}: los problemas`);
    const shown = await tab.evaluate(() => ({
      items: [...document.querySelectorAll('#problemas li')].map((li) => [li.textContent, li.className, li.dataset.linea]),
      marked: [...document.querySelectorAll('#numeros .error, #numeros .aviso')].map((d) => d.textContent),
    }));
    const problems = want.split('\n').filter(Boolean).map((l) => {
      const [, line, column, kind, message] = l.match(/^[^:]*:(?:(\d+):)?(?:(\d+):)? (error|aviso): (.*)$/);
      return {line, column, kind, message};
    });
    expectEqual(JSON.stringify(shown.items.map(([t, k]) => [t, k])),
                JSON.stringify(problems.map((p) => [
                  (p.line ? `línea ${p.line}${p.column ? `, columna ${p.column}` : ''}: ` : '') + p.message,
                  p.kind])),
                `${what}: la lista de problemas`);
    const lined = [...new Set(problems.filter((p) => p.line).map((p) => p.line))];
    expectEqual(shown.marked.join(' '), lined.join(' '), `${what}: las líneas marcadas`);
    // A click on the last item with a line selects that line (or its column).
    const last = problems.filter((p) => p.line).pop();
    await tab.click(`#problemas li[data-linea="${last.line}"] >> nth=-1`);
    const selected = await tab.evaluate(() => {
      const area = document.getElementById('afnd');
      return area.value.slice(0, area.selectionStart).split('\n').length;
    });
    check(selected === Number(last.line), `${what}: el clic en el problema lleva a la línea ${selected}, no a la ${last.line}`);
    if (how === 'abierto' && file === malformed) {
      await tab.locator('#entrada').screenshot({path: path.join(shots, 'problemas.png')});
    }
  }
}

// "Comparar": the example and the class's files opened at once, the example
// chosen as the reference; its table is afnd2afd --compare's lines.
async function checkComparison(tab) {
  const clase = path.join(source, 'examples', 'clase');
  const names = fs.readdirSync(clase).sort();
  const done = await tab.evaluate(() => velmorPrueba.comparaciones);
  await tab.setInputFiles('#comparar-archivos', [path.join(source, 'examples', 'AFND.TXT'),
                                                 ...names.map((n) => path.join(clase, n))]);
  await waitFor(tab, (n) => velmorPrueba.comparaciones > n && velmorPrueba.trabajos === 0, done);
  await tab.selectOption('#referencia', 'AFND.TXT');
  await waitFor(tab, (n) => velmorPrueba.comparaciones > n + 1 && velmorPrueba.trabajos === 0, done);
  const rows = await tab.$$eval('#comparacion tbody tr', (trs) =>
    trs.map((tr) => [...tr.cells].map((c) => c.textContent).join('\t') + '\n').join(''));
  const graded = spawnSync(afnd2afd, ['--compare', '../AFND.TXT', ...names], {cwd: clase});
  expectEqual(rows, graded.stdout.toString().replace(/ de la carpeta [^ ]*clase/g, ''),
              'la comparación de examples/clase');
}

// The example's drawing zoomed by the buttons: the SVG's size follows, its
// user units stay twips, its circles stay where the controls say.
async function checkZoom(tab) {
  const size = () => tab.$eval('#afd-dibujo', (svg) =>
    [Number(svg.getAttribute('width')), svg.viewBox.baseVal.width, Number(svg.dataset.aumento)]);
  const [width, units] = await size();
  check(Math.abs(width - units / 15) < 1e-6, 'el dibujo del AFD al 100 %');
  for (const [button, zoom] of [['1', 1.25], ['1', 1.5], ['-1', 1.25], ['0', 1], ['-1', 0.8]]) {
    await tab.click(`section[data-dibujo="afd"] [data-zoom="${button}"]`);
    const [w, u, z] = await size();
    check(z === zoom && Math.abs(w - u * zoom / 15) < 1e-6 && u === units,
          `el zoom del AFD: ${z} y ${w} píxeles en lugar de ${zoom} y ${u * zoom / 15}`);
  }
  await checkDrawingInView(tab, 'afd', 'el AFD al 80 %');
  await tab.click('section[data-dibujo="afd"] [data-zoom="0"]');
}

// At k = 13 (the DFA's drawing: 57,000 controls) and on the 60-name
// benchmark (a DFA listing of 42 MB): the conversion's figures, the
// longest task on the page's thread, and the lists and drawings, scrolled
// and zoomed, showing what is in view where it stands.
async function checkLarge(tab, temp) {
  for (const [name, args] of [['k13.txt', ['kth', '13']], ['sesenta.txt', ['dense', '28']]]) {
    const file = path.join(temp, name);
    fs.writeFileSync(file, execFileSync(makeNfa, args));
    await openThroughButton(tab, file);
    await tab.evaluate(() => {
      window.longestTask = 0;
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) longestTask = Math.max(longestTask, e.duration);
      }).observe({type: 'longtask'});
    });
    await convertOnPage(tab);
    const times = await tab.evaluate(() => velmorPrueba.tiempos);
    const longest = await tab.evaluate(() => longestTask);
    const listing = run(afnd2afd, [file]).out;
    const digest = await tab.evaluate(async () => {
      const bytes = new TextEncoder().encode(velmorPrueba.textos.afd);
      return [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))]
        .map((b) => b.toString(16).padStart(2, '0')).join('');
    });
    check(digest === sha256(listing), `${name}: el AFD`);
    const longestText = longest === 0 ? 'ninguna tarea de la página de más de 50 ms'
                                      : `la tarea más larga de la página ${longest.toFixed(0)} ms`;
    console.log(`${name}: conversión ${times.conversion.modulo.toFixed(0)} ms en el módulo, ` +
                `${times.conversion.pagina.toFixed(0)} ms hasta mostrar el listado ` +
                `(${(listing.length / 1e6).toFixed(1)} MB); dibujo del AFD ` +
                `${times.dibujoAfd.trabajador.toFixed(0)} ms en el trabajador y ` +
                `${times.dibujoAfd.pagina.toFixed(0)} ms en la página; ${longestText}`);
    // The listing scrolled: to its middle, and across its long lines.
    for (const [top, left] of [[0.5, 0], [0, 0.5], [1, 0]]) {
      await tab.$eval('#afd-caja', (box, [t, l]) => {
        box.scrollTop = (box.scrollHeight - box.clientHeight) * t;
        box.scrollLeft = (box.scrollWidth - box.clientWidth) * l;
      }, [top, left]);
      await tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
      await checkListWindow(tab, 'afd', listing, `${name}: el AFD desplazado a ${top}, ${left}`);
    }
    // The drawing scrolled and zoomed: what is in the page stands where the
    // controls say, and is little.
    let most = 0;
    for (const [zoom, x, y] of [[1, 0, 0], [0.5, 0.5, 0], [2, 0.4, 0], [0.25, 0.3, 0], [1, 0.6, 0.003]]) {
      await tab.evaluate(([z, fx, fy]) => {
        const view = velmorPrueba.dibujos.afd;
        view.setZoom(z);
        view.frame.scrollLeft = (view.frame.scrollWidth - view.frame.clientWidth) * fx;
        view.frame.scrollTop = (view.frame.scrollHeight - view.frame.clientHeight) * fy;
        view.render();
      }, [zoom, x, y]);
      most = Math.max(most, await checkDrawingInView(tab, 'afd', `${name}: el AFD al ${zoom * 100} % en ${x}, ${y}`));
      if (name === 'k13.txt' && zoom === 2) {
        await tab.locator('section[data-dibujo="afd"]').screenshot({path: path.join(shots, 'k13.png')});
      }
    }
    check(most < 5000, `${name}: el dibujo del AFD tiene ${most} elementos en la página`);
    console.log(`${name}: a lo sumo ${most} elementos del dibujo del AFD en la página`);
    await tab.evaluate(() => velmorPrueba.dibujos.afd.setZoom(1));
    if (name === 'k13.txt') await stepLarge(tab, file);
  }
}

// At k = 13, the construction and a word stepped by the keys (forward,
// to the end, back to the start, and forward again from the middle):
// the longest step and the longest task of the page's thread, figures.
async function stepLarge(tab, file) {
  const started = Date.now();
  await tab.click('#construccion');
  await waitFor(tab, () => velmorPrueba.paso.tipo === 'pasos' && velmorPrueba.paso.mostrados > 0 &&
                           velmorPrueba.trabajos === 0);
  const opened = Date.now() - started;
  await tab.evaluate(() => { longestTask = 0; });
  let slowest = {modulo: 0, pagina: 0};
  const press = async (key, times = 1) => {
    await tab.focus('#paso-a-paso');
    for (let i = 0; i < times; ++i) {
      await tab.keyboard.press(key);
      await waitFor(tab, () => velmorPrueba.trabajos === 0);
      const {modulo, pagina} = await tab.evaluate(() => velmorPrueba.tiempos.paso);
      slowest = {modulo: Math.max(slowest.modulo, modulo), pagina: Math.max(slowest.pagina, pagina)};
    }
  };
  await press('ArrowRight', 10);
  await press('End');
  await press('ArrowLeft', 3);
  await press('Home');
  await tab.evaluate(() => goToStep(8000));
  await press('ArrowRight', 5);
  const steps = run(afnd2afd, ['--steps', file]).out;
  expectEqual(await whole(tab, 'pasos'), steps, 'k13.txt: los pasos');
  await tab.fill('#palabra-paso', 'ab'.repeat(8));
  await tab.click('#probar-paso');
  await waitFor(tab, () => velmorPrueba.paso.tipo === 'palabra' && velmorPrueba.trabajos === 0);
  await press('ArrowRight', 16);
  const longest = await tab.evaluate(() => longestTask);
  console.log(`k13.txt: los pasos (${(steps.length / 1e6).toFixed(1)} MB) a la vista en ${opened} ms; ` +
              `un paso, a lo sumo ${slowest.modulo.toFixed(1)} ms en el módulo y ` +
              `${slowest.pagina.toFixed(1)} ms en la página; ` +
              (longest === 0 ? 'ninguna tarea de la página de más de 50 ms'
                             : `la tarea más larga de la página ${longest.toFixed(0)} ms`));
}

// "Conjuntos como en los libros": the page on the textbooks' construction
// is afnd2afd --conjuntos's, byte for byte, and velmor --controls dfa
// --conjuntos's; the choice outlives the page.
async function checkNaming(context, tab, temp) {
  const twoOrders = path.join(temp, 'dos-ordenes.txt');
  fs.writeFileSync(twoOrders, '"A={a,b}"\n"E={q0,q1,q2}"\n"Eo={q0}"\n"F={q2}"\n' +
                              '"d(q0,a)={q1,q2}"\n"d(q0,b)={q2,q1}"\n');
  // Turned on after the conversion: the page converts again.
  await openThroughButton(tab, twoOrders);
  await convertOnPage(tab);
  const before = await tab.evaluate(() => velmorPrueba.conversiones);
  await tab.check('#conjuntos');
  await waitFor(tab, (n) => velmorPrueba.conversiones > n && velmorPrueba.trabajos === 0, before);
  expectEqual(await whole(tab, 'afd'), run(afnd2afd, ['--conjuntos', twoOrders]).out,
              'dos-ordenes.txt: el AFD al marcar «Conjuntos como en los libros»');
  expectEqual(await text(tab, '#afd-dibujo-titulo'), 'Dibujo del AFD (conjuntos)',
              'el título del dibujo del AFD');
  const k9 = path.join(temp, 'k9.txt');
  for (const file of [path.join(source, 'examples', 'AFND.TXT'),
                      path.join(source, 'examples', 'flechas', 'AFND.TXT'), twoOrders, k9]) {
    const what = `${path.basename(path.dirname(file))}/${path.basename(file)} (conjuntos)`;
    await openThroughButton(tab, file);
    await convertOnPage(tab);
    const asSet = (...args) => run(afnd2afd, ['--conjuntos', ...args, file]).out;
    expectEqual(await whole(tab, 'afd'), asSet(), `${what}: el AFD`);
    expectEqual(await whole(tab, 'tabla'), asSet('--table'), `${what}: la tabla`);
    expectEqual(await whole(tab, 'minimo'), asSet('--minimize'), `${what}: --minimize`);
    await checkDrawing(tab, 'afd', run(velmor, ['--controls', 'dfa', '--conjuntos', file]).out, what);
    const words = wordsFor(run(afnd2afd, ['--nfa', file]).out);
    await tryWordsOnPage(tab, words);
    expectEqual(await text(tab, '#recorridos'), asSet(...words.flatMap((w) => ['--word', w])),
                `${what}: las palabras`);
    for (const [button, args] of [['afd', []], ['tabla', ['--table']], ['afd-dot', ['--dot', 'dfa']],
                                  ['afd-tikz', ['--tikz', 'dfa']], ['minimo-dot', ['--dot', 'min']],
                                  ['minimo-tikz', ['--tikz', 'min']]]) {
      const want = run(afnd2afd, ['--conjuntos', ...args, file]);
      if (want.status === 0) {
        expectEqual((await download(tab, button)).toString('utf8'), want.out, `${what}: la descarga ${button}`);
      } else {
        // Too large a picture for TikZ: the page says afnd2afd's line.
        await tab.click(`[data-descarga="${button}"]`);
        await waitFor(tab, () => velmorPrueba.trabajos === 0 && document.getElementById('aviso').textContent !== '');
        expectEqual(await text(tab, '#aviso'), errorLine(want, file), `${what}: la descarga ${button} falla`);
      }
    }
  }
  // Remembered: a page opened afresh starts with it on.
  const again = await openPage(context, tab.url());
  check(await again.isChecked('#conjuntos'), '«Conjuntos como en los libros» no se recuerda');
  await again.close();
  await tab.uncheck('#conjuntos');
  await waitFor(tab, () => velmorPrueba.trabajos === 0);
  expectEqual(await text(tab, '#afd-dibujo-titulo'), 'Dibujo del AFD', 'el título sin conjuntos');
  await convertOnPage(tab);
  expectEqual(await whole(tab, 'afd'), run(afnd2afd, [k9]).out, 'k9.txt: el AFD sin conjuntos');
}

// The desktop's lighting of `args` (lit_controls), step by step: for each
// step, its lines for the NFA's drawing and the DFA's.
function desktopLights(args) {
  const r = run(litControls, args);
  if (!check(r.status === 0, `lit_controls ${args.join(' ')}: ${r.err}`)) return new Map();
  const steps = new Map();
  let lines = null;
  for (const line of r.out.split('\n')) {
    if (line.startsWith('paso ')) {
      lines = {afnd: [], afd: []};
      steps.set(Number(line.slice(5)), lines);
    } else if (line !== '') {
      const [drawing, ...rest] = line.split('\t');
      lines[drawing].push(rest.join('\t'));
    }
  }
  return steps;
}

// Run in the page: whether the elements in view of drawing `which` carry
// the marks its controls have (a class for each, an underlay under each lit
// circle, the clip on the cut label); the problems found.
function litInViewProblems(which) {
  const view = velmorPrueba.dibujos[which];
  if (!view.drawing) return [];
  const isUnder = (e) => /^(bajo|banda)/.test(e.getAttribute('class') ?? '');
  const elements = [...view.group.children];
  const shown = elements.filter((e) => !isUnder(e));
  const problems = [];
  if (shown.length !== view.inside.length) problems.push(`${shown.length} elementos para ${view.inside.length}`);
  const cut = view.lighting?.corte;
  shown.forEach((e, k) => {
    const piece = view.inside[k];
    const mark = view.marks ? view.marks[piece] : 0;
    if ((e.getAttribute('class') ?? null) !== kMarkClasses[mark]) {
      problems.push(`${e.getAttribute('data-control')}: clase ${e.getAttribute('class')}, marca ${mark}`);
    }
    const before = elements[elements.indexOf(e) - 1];
    if (e.tagName === 'circle' && mark === 2 && before?.getAttribute('class') !== 'bajo-lleno') {
      problems.push(`${e.getAttribute('data-control')}: sin su fondo`);
    }
    if (cut && (view.drawing.places[piece] === cut.lugar) !== e.hasAttribute('clip-path')) {
      problems.push(`${e.getAttribute('data-control')}: el corte`);
    }
  });
  return problems;
}

// Steps to `position` (by `key`, when given, on the section) and checks
// what both drawings have lit against the desktop's `want`.
async function checkLitStep(tab, position, want, what, key) {
  const [shown, already] = await tab.evaluate(
    (p) => [velmorPrueba.paso.mostrados, velmorPrueba.paso.posicion === p], position);
  if (key) {
    await tab.focus('#paso-a-paso');
    await tab.keyboard.press(key);
  } else {
    await tab.evaluate((p) => goToStep(p), position);
  }
  await waitFor(tab, ([n, p, at]) => (at || velmorPrueba.paso.mostrados > n) &&
                                     velmorPrueba.paso.posicion === p && velmorPrueba.trabajos === 0,
                [shown, position, already]);
  if (!check(want, `${what}: lit_controls no da el paso ${position}`)) return;
  for (const which of ['afnd', 'afd']) {
    const lit = await tab.evaluate((w) => velmorPrueba.luces(w), which);
    expectEqual(lit, want[which].join('\n'), `${what}, paso ${position}: lo resaltado en el ${which.toUpperCase()}`);
    const problems = await tab.evaluate(litInViewProblems, which);
    check(problems.length === 0, `${what}, paso ${position}: el ${which.toUpperCase()} en la página: ${problems.slice(0, 3).join('; ')}`);
  }
}

// "Paso a paso": the construction's table is afnd2afd --steps's, and at
// each step (every one; at k = 9 some, and by the keys) the drawings are
// lit as the desktop lights them; a word's run the same, ending in --word's
// verdict. Screenshots of a step and of a word's run.
async function checkSteps(tab, temp) {
  const example = path.join(source, 'examples', 'AFND.TXT');
  const cases = [[example, null, ['abab', 'abx', 'ε']],
                 [path.join(source, 'fuzz', 'corpus', 'doce-estados.txt'), null, ['abbab']],
                 [path.join(temp, 'k9.txt'), [0, 1, 2, 513, 1023], ['ab']]];
  for (const [file, sample, words] of cases) {
    const what = path.basename(file);
    await openThroughButton(tab, file);
    await tab.click('#construccion');
    await waitFor(tab, () => velmorPrueba.paso.tipo === 'pasos' && velmorPrueba.paso.mostrados > 0 &&
                             velmorPrueba.trabajos === 0);
    const steps = run(afnd2afd, ['--steps', file]).out;
    expectEqual(await whole(tab, 'pasos'), steps, `${what}: los pasos`);
    const last = steps.split('\n').length - 2;
    const lights = desktopLights(['--steps', file, ...(sample ?? [])]);
    for (const position of sample ?? [...Array(last + 1).keys()]) {
      await checkLitStep(tab, position, lights.get(position), what);
    }
    await checkTableWindow(tab, 'pasos', steps, `${what}: los pasos en la página`);
    // The keys, on the section.
    const ends = desktopLights(['--steps', file, '0', '1', String(last)]);
    for (const [key, position] of [['Home', 0], ['ArrowRight', 1], ['End', last], ['ArrowLeft', last - 1],
                                   ['Home', 0]]) {
      const want = ends.get(position) ?? desktopLights(['--steps', file, String(position)]).get(position);
      await checkLitStep(tab, position, want, `${what} (${key})`, key);
    }
    if (file === example) {
      await tab.evaluate(() => goToStep(4));
      await waitFor(tab, () => velmorPrueba.paso.posicion === 4 && velmorPrueba.trabajos === 0);
      await screenshotOfSteps(tab, path.join(shots, 'paso.png'));
    }
    expectEqual((await download(tab, 'pasos')).toString('utf8'), steps, `${what}: la descarga de los pasos`);

    for (const word of words) {
      await tab.fill('#palabra-paso', word);
      await tab.click('#probar-paso');
      await waitFor(tab, () => velmorPrueba.paso.tipo === 'palabra' && velmorPrueba.paso.mostrados > 0 &&
                               velmorPrueba.trabajos === 0);
      const wordLights = desktopLights(['--word', word, file]);
      const lastRead = await tab.evaluate(() => velmorPrueba.paso.ultimo);
      check(lastRead === wordLights.size - 1, `${what}, «${word}»: ${lastRead + 1} pasos en lugar de ${wordLights.size}`);
      for (let read = 0; read <= lastRead; ++read) {
        await checkLitStep(tab, read, wordLights.get(read), `${what}, «${word}»`, read > 0 ? 'ArrowRight' : null);
      }
      const [, nfa, dfa] = run(afnd2afd, ['--word', word, file]).out.split('\t');
      expectEqual(await text(tab, '#paso-veredicto'), `AFND: ${nfa} · AFD: ${dfa}` +
                  (word === 'abx' ? ' (el símbolo «x» no está en el alfabeto: la palabra se para ahí)' : ''),
                  `${what}, «${word}»: el veredicto`);
      if (file === example && word === 'abab') await screenshotOfSteps(tab, path.join(shots, 'palabra.png'));
    }
  }
}

// "Paso a paso" and both drawings below it, as one picture.
async function screenshotOfSteps(tab, file) {
  const box = await tab.evaluate(() => {
    const top = document.getElementById('paso-a-paso').getBoundingClientRect();
    const bottom = document.getElementById('dibujos').getBoundingClientRect();
    return {x: top.left + scrollX, y: top.top + scrollY, width: top.width,
            height: bottom.bottom - top.top};
  });
  await tab.screenshot({path: file, clip: box, fullPage: true});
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

    await checkProblems(tab, temp);
    await checkComparison(tab);
    await checkNaming(context, tab, temp);
    await checkSteps(tab, temp);

    // The example, converted and drawn, and the 12-state NFA.
    const example = path.join(source, 'examples', 'AFND.TXT');
    await openThroughButton(tab, example);
    await convertOnPage(tab);
    await tryWordsOnPage(tab, ['ab', 'aab', 'ε']);
    await checkDownloads(tab, example);
    await checkZoom(tab);
    await tab.screenshot({path: path.join(shots, 'ejemplo.png'), fullPage: true});
    await openThroughButton(tab, path.join(source, 'fuzz', 'corpus', 'doce-estados.txt'));
    await convertOnPage(tab);
    await tab.screenshot({path: path.join(shots, 'doce-estados.png'), fullPage: true});

    await checkLarge(tab, temp);
    await tab.close();
    // The page, and once more when opened afresh (checkNaming).
    expectEqual(server.requests.join(' '), '/velmor.html /velmor.html', 'las peticiones al servidor');

    // From disk.
    const fromDisk = await openPage(context, `file://${page}`);
    await convertOnPage(fromDisk);
    expectEqual(await whole(fromDisk, 'afd'), run(afnd2afd, [example]).out, 'file://: el AFD del ejemplo');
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
