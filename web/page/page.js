// The page: the automaton in #afnd (typed, opened or dropped), and what the
// worker's module computes from it, shown as the desktop shows it. Nothing
// is computed here: the listings, the table, the minimal DFA, the runs, the
// checker's problems, the comparison, the pictures' texts and the drawings'
// controls all come from the core, in the worker. The page only shows them:
// the listings as virtual lists (listing.js), the drawings as SVG that hold
// what is in view (drawing_view.js), the problems beside the editor
// (editor.js).
//
// window.velmorPrueba is for the tests and for whoever scripts the page.
// The lists (#afnd-lista, #afd, #tabla, #tabla-minimo, #rondas) hold only
// the lines in view, so their whole texts, as afnd2afd writes them, are
// velmorPrueba.textos; also there: the controls of each drawing as
// `velmor --controls` lists them, the drawings' views, the last runs and
// comparison, and how long the calls took.
'use strict';

const $ = (id) => document.getElementById(id);

const worker = new Worker(URL.createObjectURL(
  new Blob([$('trabajador').textContent], {type: 'text/javascript'})));
const waiting = new Map();
let lastId = 0;

// One call of the module, in the worker; answers in the order asked.
function ask(op, fields = {}) {
  const id = ++lastId;
  return new Promise((resolve) => {
    waiting.set(id, resolve);
    worker.postMessage({id, op, ...fields});
  });
}

worker.onmessage = (event) => {
  const resolve = waiting.get(event.data.id);
  waiting.delete(event.data.id);
  resolve(event.data);
};

const lists = {
  afnd: new VirtualText($('afnd-lista-caja'), $('afnd-lista')),
  afd: new VirtualText($('afd-caja'), $('afd')),
  tabla: new VirtualText($('tabla-caja'), $('tabla'), {table: true}),
  minimo: new VirtualText($('tabla-minimo-caja'), $('tabla-minimo'), {table: true}),
  rondas: new VirtualText($('rondas-caja'), $('rondas')),
};

// The drawings by the module's number for them (module.cc).
const kDiagrams = {afnd: 0, afd: 1, minimo: 2};
const drawings = {};
// Each drawing's buttons: zoom, and its downloads.
const kDrawingButtons = '<button type="button" data-zoom="-1" title="Alejar">−</button>' +
  '<span class="zoom"></span><button type="button" data-zoom="1" title="Acercar">+</button>' +
  '<button type="button" data-zoom="0">Tamaño normal</button><span class="separador"></span>' +
  ['PNG', 'SVG', 'DOT', 'TikZ'].map((f) =>
    `<button type="button" data-descarga="@-${f.toLowerCase()}">${f}</button>`).join('');
for (const section of document.querySelectorAll('section[data-dibujo]')) {
  const which = section.dataset.dibujo;
  section.querySelector('.botones').innerHTML = kDrawingButtons.replaceAll('@', which);
  drawings[which] = new DrawingView($(`${which}-marco`), section.querySelector('.zoom'));
  for (const button of section.querySelectorAll('[data-zoom]')) {
    button.addEventListener('click', () => {
      const step = Number(button.dataset.zoom);
      if (step === 0) drawings[which].setZoom(1);
      else drawings[which].zoomBy(step);
    });
  }
}

const editor = new Editor($('afnd'), $('numeros'), $('problemas'), $('problemas-resumen'));

const controls = {afnd: null, afd: null, minimo: null};
const prueba = {
  controles: {},
  textos: {recorridos: '', problemas: '', comparacion: ''},
  dibujos: drawings,
  tiempos: {},
  convertido: false,
  trabajos: 0,  // calls under way; 0 when the page shows everything asked
  // How many loads, conversions, word runs and comparisons the page has shown.
  cargas: 0,
  conversiones: 0,
  pruebas: 0,
  comparaciones: 0,
};
for (const which of Object.keys(controls)) {
  Object.defineProperty(prueba.controles, which,
                        {get: () => (controls[which] ? kDecoder.decode(controls[which]) : '')});
}
for (const [name, list] of Object.entries(lists)) {
  Object.defineProperty(prueba.textos, name, {get: () => list.text()});
}
window.velmorPrueba = prueba;

// What every view shows is of one automaton: a later load makes what an
// earlier one still computes stale.
let generation = 0;
let fileName = 'AFND.TXT';

function notice(text) {
  $('aviso').textContent = text;
}

async function track(work) {
  ++prueba.trabajos;
  try {
    return await work();
  } finally {
    --prueba.trabajos;
  }
}

async function showDiagram(which, mine) {
  const answer = await ask('diagram', {afd: kDiagrams[which]});
  if (mine !== generation) return null;
  controls[which] = answer.status === 0 ? answer.controls : null;
  drawings[which].show(answer);
  return answer;
}

// A listing's answer in its list; a failure's line in `where` (and the list
// emptied).
function showListing(list, answer, where = notice) {
  list.set(answer.status === 0 ? answer.lines : null);
  if (answer.status !== 0) where(answer.text);
}

function clearDfa() {
  prueba.convertido = false;
  prueba.textos.recorridos = '';
  for (const name of ['afd', 'tabla', 'minimo', 'rondas']) lists[name].set(null);
  $('recorridos').textContent = '';
  controls.minimo = null;
  drawings.minimo.show({status: 1, text: 'Pulse «AFND ==> AFD» para ver el AFD mínimo.'});
}

// Loads `bytes` (the file's, as they are): the NFA, the checker's problems
// and both drawings, the DFA's as it stands before the conversion.
function load(bytes, name) {
  const mine = ++generation;
  fileName = name;
  return track(async () => {
    const loaded = await ask('load', {bytes, name});
    if (mine !== generation) return;
    const problems = await ask('problems');
    if (mine !== generation) return;
    ++prueba.cargas;
    clearDfa();
    prueba.textos.problemas = problems.text;
    editor.showProblems(problems.text);
    notice(loaded.status === 0 ? '' : loaded.text);
    lists.afnd.set(loaded.status === 0 ? loaded.lines : null);
    if (loaded.status !== 0) {
      for (const which of ['afnd', 'afd']) {
        controls[which] = null;
        drawings[which].show({status: 1, text: ''});
      }
      return;
    }
    await showDiagram('afnd', mine);
    await showDiagram('afd', mine);
  });
}

// "AFND ==> AFD": the DFA listing, its table, the minimal DFA and the
// drawings of both.
//
// The steps of the construction (afnd2afd --steps) and the textbook's sets
// (afnd2afd --conjuntos, a checkbox "Conjuntos como en los libros" beside
// the button) go here once the core has them: each one more op of the
// worker and one more list or option of this conversion.
function convert() {
  const mine = generation;
  return track(async () => {
    const started = performance.now();
    const listing = await ask('convert');
    if (mine !== generation) return;
    prueba.tiempos.conversion = {modulo: listing.moduleMs, trabajador: listing.ms,
                                  pagina: performance.now() - started};
    ++prueba.conversiones;
    if (listing.status !== 0) {
      notice(listing.text);
      return;
    }
    prueba.convertido = true;
    lists.afd.set(listing.lines);
    const table = await ask('table');
    if (mine !== generation) return;
    showListing(lists.tabla, table);
    const afd = await showDiagram('afd', mine);
    if (!afd) return;
    prueba.tiempos.dibujoAfd = {trabajador: afd.ms, pagina: drawings.afd.lastRender?.ms ?? 0};
    const minimal = await ask('minimize');
    if (mine !== generation) return;
    showListing(lists.minimo, minimal);
    const rounds = await ask('rounds');
    if (mine !== generation) return;
    // Rounds past their budget are one line in their list's place; the
    // classes and the drawing stand.
    showListing(lists.rondas, rounds, (text) => { $('rondas').textContent = text; });
    if (!(await showDiagram('minimo', mine))) return;
    if ($('palabras').value.trim() !== '') await tryWords();
  });
}

function tryWords() {
  const words = $('palabras').value.trim().split(/\s+/);
  const mine = generation;
  return track(async () => {
    const runs = await ask('words', {words: words.length ? words : ['']});
    if (mine !== generation) return;
    ++prueba.pruebas;
    prueba.textos.recorridos = runs.text;
    $('recorridos').textContent = runs.text;
  });
}

async function openFile(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const shown = await ask('decode', {bytes});
  $('afnd').value = shown.text;
  editor.counted();
  await load(bytes, file.name);
}

// "Comparar": the files opened or dropped there, by name (a later one of a
// name replaces an earlier), one of them the reference.
const compared = new Map();

async function addToComparison(files) {
  for (const file of files) compared.set(file.name, new Uint8Array(await file.arrayBuffer()));
  const select = $('referencia');
  const chosen = select.value;
  const names = [...compared.keys()].sort();
  select.replaceChildren(...names.map((name) => new Option(name, name)));
  select.value = names.includes(chosen) ? chosen : names[0];
  await compare();
}

// The comparison's lines as a table, a line's fields in its cells, as
// afnd2afd --compare REFERENCIA ARCHIVO... writes them.
function compare() {
  const reference = $('referencia').value;
  const others = [...compared.keys()].sort().filter((name) => name !== reference);
  return track(async () => {
    const table = $('comparacion');
    $('comparar-aviso').textContent = '';
    table.replaceChildren();
    if (!reference || others.length === 0) {
      $('comparar-aviso').textContent = 'Falta la referencia o algún archivo.';
      return;
    }
    const files = [reference, ...others].map((name) => ({name, bytes: compared.get(name)}));
    const answer = await ask('compare', {files});
    ++prueba.comparaciones;
    prueba.textos.comparacion = answer.text;
    if (answer.status === 2) {
      $('comparar-aviso').textContent = answer.text;
      return;
    }
    const head = table.createTHead().insertRow();
    for (const title of ['Archivo', 'Resultado', 'Palabra', 'Referencia', 'Archivo']) {
      head.appendChild(document.createElement('th')).textContent = title;
    }
    const body = table.createTBody();
    for (const line of answer.text.split('\n').filter((l) => l !== '')) {
      const fields = line.split('\t');
      const row = body.insertRow();
      row.className = fields[1];
      for (const field of fields) row.insertCell().textContent = field;
    }
  });
}

// Downloads: what the module wrote, or the drawing as shown.
function save(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

const listingFile = (list, name, type) => () => {
  if (list.lines) save(new Blob([list.lines.bytes], {type}), name);
};
const downloads = {
  'afd': listingFile(lists.afd, 'AFD.txt', 'text/plain'),
  'tabla': listingFile(lists.tabla, 'AFD-tabla.tsv', 'text/tab-separated-values'),
  'tabla-minimo': listingFile(lists.minimo, 'AFD-minimo-tabla.tsv', 'text/tab-separated-values'),
  'rondas': listingFile(lists.rondas, 'AFD-minimo-rondas.tsv', 'text/tab-separated-values'),
};
const kFileNames = {afnd: 'AFND', afd: 'AFD', minimo: 'AFD-minimo'};
const kNotDrawnYet = 'El dibujo aún no está listo: vuelva a pulsar en un momento.';
for (const [which, base] of Object.entries(kFileNames)) {
  downloads[`${which}-svg`] = () => {
    if (!drawings[which].drawing) notice(kNotDrawnYet);
    else save(drawings[which].svgFile(), `${base}.svg`);
  };
  downloads[`${which}-png`] = async () => {
    if (!drawings[which].drawing) return notice(kNotDrawnYet);
    const png = await drawings[which].pngFile();
    if (typeof png === 'string') notice(png);
    else save(png, `${base}.png`);
  };
  for (const [format, ending] of [['dot', 'dot'], ['tikz', 'tex']]) {
    downloads[`${which}-${format}`] = async () => {
      const answer = await ask(format, {afd: kDiagrams[which]});
      if (answer.status !== 0) notice(answer.text);
      else save(new Blob([answer.text], {type: 'text/plain'}), `${base}.${ending}`);
    };
  }
}

let typing = 0;
$('afnd').addEventListener('input', () => {
  clearTimeout(typing);
  typing = setTimeout(() => {
    editor.counted();
    load(new TextEncoder().encode($('afnd').value), fileName);
  }, 250);
});
$('convertir').addEventListener('click', convert);
$('probar').addEventListener('click', tryWords);
$('palabras').addEventListener('keydown', (e) => { if (e.key === 'Enter') tryWords(); });
$('archivo').addEventListener('change', (e) => { if (e.target.files[0]) openFile(e.target.files[0]); });
$('comparar-archivos').addEventListener('change', (e) => addToComparison([...e.target.files]));
$('referencia').addEventListener('change', compare);
for (const button of document.querySelectorAll('[data-descarga]')) {
  button.addEventListener('click', () => downloads[button.dataset.descarga]());
}
// A file dropped on "Comparar" joins the comparison; anywhere else, it is
// opened in the editor.
document.addEventListener('dragover', (e) => {
  e.preventDefault();
  document.body.classList.add('arrastrando');
});
document.addEventListener('dragleave', () => document.body.classList.remove('arrastrando'));
document.addEventListener('drop', (e) => {
  e.preventDefault();
  document.body.classList.remove('arrastrando');
  const files = [...e.dataTransfer.files];
  if (files.length === 0) return;
  if (e.target.closest('#comparar')) addToComparison(files);
  else openFile(files[0]);
});

// The bundled example, as the text area holds it.
load(new TextEncoder().encode($('afnd').value), fileName).then(() => {
  prueba.tiempos.listo = performance.now();
  document.body.dataset.estado = 'listo';
});
