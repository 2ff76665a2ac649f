// The page: the automaton in #afnd (typed, opened or dropped), and what the
// worker's module computes from it, shown as the desktop shows it. Nothing
// is computed here: the listings, the table, the minimal DFA, the runs, the
// checker's problems, the comparison, the pictures' texts and the drawings'
// controls all come from the core, in the worker. The page only shows them:
// the listings as virtual lists (listing.js), the drawings as SVG that hold
// what is in view (drawing_view.js), the problems beside the editor
// (editor.js).
//
// "Conjuntos como en los libros" (#conjuntos, remembered in the browser)
// names the DFA's states as afnd2afd --conjuntos does: everything built on
// the DFA is converted and drawn again. "Paso a paso" steps through the
// construction (its table growing a row per step, as afnd2afd --steps
// writes it) or through a word's run, both drawings lit at each step as
// the module says the desktop lights them (drawing_view.js).
//
// window.velmorPrueba is for the tests and for whoever scripts the page.
// The lists (#afnd-lista, #afd, #tabla, #tabla-minimo, #rondas, #pasos)
// hold only the lines in view, so their whole texts, as afnd2afd writes
// them, are velmorPrueba.textos; also there: the controls of each drawing
// as `velmor --controls` lists them, the drawings' views, what is lit in
// each (luces), the last runs and comparison, where the steps stand, and
// how long the calls took.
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
  pasos: new VirtualText($('pasos-caja'), $('pasos'), {table: true}),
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
  // The steps: which ('pasos', 'palabra' or null), the step shown, the
  // last one, and how many steps have been shown.
  paso: {tipo: null, posicion: 0, ultimo: 0, mostrados: 0},
  luces: (which) => drawings[which].litControls(),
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
  stopStepping();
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
// drawings of both, on the naming chosen.
function convert() {
  const mine = generation;
  stopStepping();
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

// The words of #palabras; an empty field splits into one empty word.
function tryWords() {
  const words = $('palabras').value.trim().split(/\s+/);
  const mine = generation;
  return track(async () => {
    const runs = await ask('words', {words});
    if (mine !== generation) return;
    ++prueba.pruebas;
    prueba.textos.recorridos = runs.text;
    $('recorridos').textContent = runs.text;
  });
}

// "Conjuntos como en los libros": kept in the browser, as the desktop
// keeps it in its settings; where the browser keeps nothing (a page opened
// from disk may not), chosen for the visit.
const kConjuntos = 'velmor.conjuntos';

function rememberedNaming() {
  try {
    return localStorage.getItem(kConjuntos) === '1';
  } catch {
    return false;
  }
}

function chooseNaming() {
  const asSet = $('conjuntos').checked;
  try {
    localStorage.setItem(kConjuntos, asSet ? '1' : '0');
  } catch {
    // Not kept: chosen for this visit.
  }
  const label = asSet ? ' (conjuntos)' : '';
  $('afd-titulo').textContent = `AFD${label}`;
  $('afd-dibujo-titulo').textContent = `Dibujo del AFD${label}`;
  stopStepping();
  return track(async () => {
    await ask('naming', {conjuntos: asSet});
    if (prueba.convertido) await convert();
  });
}

// "Paso a paso": the construction or a word's run, one at a time, from
// step 0 to `ultimo`. Moves asked for while a step is on its way wait for
// it, the latest one alone: a key held down never piles up steps.
const stepping = prueba.paso;
let wantedStep = 0;
let stepInFlight = false;

function stopStepping() {
  Object.assign(stepping, {tipo: null, posicion: 0, ultimo: 0});
  showStepsTable(false);
  lists.pasos.set(null);
  $('paso-donde').textContent = '';
  $('paso-veredicto').textContent = '';
  for (const which of ['afnd', 'afd']) drawings[which].light(null);
  showStepButtons();
}

function showStepButtons() {
  const {tipo, posicion, ultimo} = stepping;
  $('reiniciar').disabled = $('anterior').disabled = !tipo || posicion === 0;
  $('siguiente').disabled = $('hasta-el-final').disabled = !tipo || posicion === ultimo;
}

function goToStep(position) {
  if (!stepping.tipo) return;
  wantedStep = Math.max(0, Math.min(stepping.ultimo, position));
  if (stepInFlight) return;
  stepInFlight = true;
  const kind = stepping.tipo;
  track(async () => {
    try {
      while (stepping.tipo === kind && (wantedStep !== stepping.posicion || !stepping.mostrado)) {
        const at = wantedStep;
        const answer = kind === 'pasos' ? await ask('step', {done: at})
                                        : await ask('wordStep', {read: at});
        if (stepping.tipo !== kind) break;
        if (answer.status !== 0) {
          $('paso-aviso').textContent = answer.text;
          break;
        }
        const applied = performance.now();
        const {donde, veredicto, luces} = answer.step;
        stepping.posicion = at;
        stepping.mostrado = true;
        if (kind === 'pasos') lists.pasos.showRows(at);
        $('paso-donde').textContent = donde;
        $('paso-veredicto').textContent = veredicto;
        drawings.afnd.light(luces[0]);
        drawings.afd.light(luces[1]);
        ++stepping.mostrados;
        showStepButtons();
        prueba.tiempos.paso = {modulo: answer.moduleMs, trabajador: answer.ms,
                               pagina: performance.now() - applied};
      }
    } finally {
      stepInFlight = false;
    }
  });
}

// The steps' table and its download, shown for the construction alone.
function showStepsTable(shown) {
  $('pasos-caja').hidden = $('pasos-descarga').hidden = !shown;
}

// Starts the construction's steps (kind 'pasos') or a word's run
// ('palabra'), converted first when need be.
function startStepping(kind) {
  const mine = generation;
  const word = $('palabra-paso').value;
  return track(async () => {
    stopStepping();
    $('paso-aviso').textContent = '';
    if (!prueba.convertido) await convert();
    if (mine !== generation || !prueba.convertido) return;
    const answer = kind === 'pasos' ? await ask('steps') : await ask('wordRun', {word});
    if (mine !== generation) return;
    if (answer.status !== 0) {
      $('paso-aviso').textContent = answer.text;
      return;
    }
    if (kind === 'pasos') {
      showStepsTable(true);
      lists.pasos.set(answer.lines);
      stepping.ultimo = lists.pasos.count();
    } else {
      stepping.ultimo = Number(answer.text);
    }
    Object.assign(stepping, {tipo: kind, posicion: 0, mostrado: false});
    // The keys are the steps' from here on, as in the desktop's window.
    if (document.activeElement === $('palabra-paso')) $('paso-a-paso').focus();
    goToStep(0);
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
  'pasos': listingFile(lists.pasos, 'AFD-pasos.tsv', 'text/tab-separated-values'),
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
$('conjuntos').addEventListener('change', chooseNaming);
$('construccion').addEventListener('click', () => startStepping('pasos'));
$('probar-paso').addEventListener('click', () => startStepping('palabra'));
$('palabra-paso').addEventListener('keydown', (e) => {
  if (e.key === 'Enter') startStepping('palabra');
});
const kStepMoves = {
  'reiniciar': () => 0, 'anterior': () => stepping.posicion - 1,
  'siguiente': () => stepping.posicion + 1, 'hasta-el-final': () => stepping.ultimo,
};
for (const [id, to] of Object.entries(kStepMoves)) {
  $(id).addEventListener('click', () => goToStep(to()));
}
// Home, Left, Right and End move the steps wherever the focus is in the
// section, but in its word's field, which keeps them.
const kStepKeys = {Home: 'reiniciar', ArrowLeft: 'anterior', ArrowRight: 'siguiente',
                   End: 'hasta-el-final'};
$('paso-a-paso').addEventListener('keydown', (e) => {
  if (!(e.key in kStepKeys) || e.target.matches('input[type=text]') || !stepping.tipo) return;
  e.preventDefault();
  goToStep(kStepMoves[kStepKeys[e.key]]());
});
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

// The naming remembered, then the bundled example, as the text area holds
// it.
$('conjuntos').checked = rememberedNaming();
chooseNaming();
showStepButtons();
load(new TextEncoder().encode($('afnd').value), fileName).then(() => {
  prueba.tiempos.listo = performance.now();
  document.body.dataset.estado = 'listo';
});
