// The page: the automaton in #afnd (typed, opened or dropped), and what the
// worker's module computes from it, shown as the desktop shows it. Nothing
// is computed here: the listings, the table, the runs, the pictures' texts
// and the drawings' controls all come from the core, in the worker.
//
// window.velmorPrueba is for the tests and for whoever scripts the page:
// the controls of each drawing as `velmor --controls` lists them, the last
// texts shown, and how long the calls took.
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

const prueba = {
  controles: {afnd: '', afd: ''},
  textos: {afnd: '', afd: '', tabla: '', recorridos: ''},
  tiempos: {},
  convertido: false,
  trabajos: 0,  // calls under way; 0 when the page shows everything asked
  // How many loads, conversions and word runs the page has shown.
  cargas: 0,
  conversiones: 0,
  pruebas: 0,
};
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

function draw(which) {
  return ask('diagram', {afd: which === 'afd'});
}

// A large diagram goes into the page a slice of controls at a time, each
// in a task of its own, so that the page answers while it fills in (at
// k = 13 the AFD's 57,000 controls take a couple of seconds).
const kSlice = 4000;

async function showDrawing(which, answer, mine) {
  const frame = $(`${which}-marco`);
  if (answer.status !== 0) {
    frame.textContent = answer.text;
    prueba.controles[which] = '';
    return;
  }
  prueba.controles[which] = answer.controls;
  const {open, controls, close} = answer.svg;
  // Out of the layout while it fills in: laid out once, when whole.
  const fragment = document.createElement('div');
  fragment.innerHTML = open + controls.slice(0, kSlice).join('') + close;
  const group = fragment.querySelector('svg > g');
  for (let i = kSlice; i < controls.length; i += kSlice) {
    await new Promise((next) => setTimeout(next));
    if (mine !== generation) return;
    group.insertAdjacentHTML('beforeend', controls.slice(i, i + kSlice).join(''));
  }
  frame.replaceChildren(...fragment.childNodes);
}

function showTable(text) {
  const table = $('tabla');
  table.textContent = '';
  const rows = text.split('\n');
  if (rows[rows.length - 1] === '') rows.pop();
  rows.forEach((row, i) => {
    const tr = table.insertRow();
    for (const cell of row.split('\t')) {
      const td = document.createElement(i === 0 ? 'th' : 'td');
      td.textContent = cell;
      tr.appendChild(td);
    }
  });
}

function clearDfa() {
  prueba.convertido = false;
  prueba.textos.afd = prueba.textos.tabla = prueba.textos.recorridos = '';
  $('afd').textContent = '';
  $('tabla').textContent = '';
  $('recorridos').textContent = '';
}

// Loads `bytes` (the file's, as they are) and shows the NFA and both
// drawings, the DFA's as it stands before the conversion.
function load(bytes, name) {
  const mine = ++generation;
  fileName = name;
  return track(async () => {
    const loaded = await ask('load', {bytes, name});
    if (mine !== generation) return;
    ++prueba.cargas;
    clearDfa();
    if (loaded.status !== 0) {
      notice(loaded.text);
      $('afnd-lista').textContent = '';
      prueba.textos.afnd = '';
      return;
    }
    notice('');
    prueba.textos.afnd = loaded.text;
    $('afnd-lista').textContent = loaded.text;
    const [afnd, afd] = [await draw('afnd'), await draw('afd')];
    if (mine !== generation) return;
    await showDrawing('afnd', afnd, mine);
    await showDrawing('afd', afd, mine);
  });
}

function convert() {
  const mine = generation;
  return track(async () => {
    const started = performance.now();
    const listing = await ask('convert');
    if (mine !== generation) return;
    prueba.tiempos.conversion = {modulo: listing.ms, pagina: performance.now() - started};
    ++prueba.conversiones;
    if (listing.status !== 0) {
      notice(listing.text);
      return;
    }
    prueba.convertido = true;
    prueba.textos.afd = listing.text;
    $('afd').textContent = listing.text;
    const table = await ask('table');
    if (mine !== generation) return;
    prueba.textos.tabla = table.text;
    if (table.status === 0) showTable(table.text);
    const afd = await draw('afd');
    if (mine !== generation) return;
    const shown = performance.now();
    await showDrawing('afd', afd, mine);
    prueba.tiempos.dibujoAfd = {trabajador: afd.ms, pagina: performance.now() - shown};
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
  await load(bytes, file.name);
}

// Downloads: what the page shows, or what the module writes for it.
function save(text, name, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], {type}));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

const downloads = {
  'afd': () => save(prueba.textos.afd, 'AFD.txt', 'text/plain'),
  'tabla': () => save(prueba.textos.tabla, 'AFD-tabla.tsv', 'text/tab-separated-values'),
  'afnd-svg': () => save($('afnd-dibujo')?.outerHTML ?? '', 'AFND.svg', 'image/svg+xml'),
  'afd-svg': () => save($('afd-dibujo')?.outerHTML ?? '', 'AFD.svg', 'image/svg+xml'),
};
for (const which of ['afnd', 'afd']) {
  for (const [format, ending] of [['dot', 'dot'], ['tikz', 'tex']]) {
    downloads[`${which}-${format}`] = async () => {
      const answer = await ask(format, {afd: which === 'afd'});
      if (answer.status !== 0) notice(answer.text);
      else save(answer.text, `${which.toUpperCase()}.${ending}`, 'text/plain');
    };
  }
}

let typing = 0;
$('afnd').addEventListener('input', () => {
  clearTimeout(typing);
  typing = setTimeout(() => load(new TextEncoder().encode($('afnd').value), fileName), 250);
});
$('convertir').addEventListener('click', convert);
$('probar').addEventListener('click', tryWords);
$('palabras').addEventListener('keydown', (e) => { if (e.key === 'Enter') tryWords(); });
$('archivo').addEventListener('change', (e) => { if (e.target.files[0]) openFile(e.target.files[0]); });
for (const button of document.querySelectorAll('[data-descarga]')) {
  button.addEventListener('click', () => downloads[button.dataset.descarga]());
}
document.addEventListener('dragover', (e) => {
  e.preventDefault();
  document.body.classList.add('arrastrando');
});
document.addEventListener('dragleave', () => document.body.classList.remove('arrastrando'));
document.addEventListener('drop', (e) => {
  e.preventDefault();
  document.body.classList.remove('arrastrando');
  if (e.dataTransfer.files[0]) openFile(e.dataTransfer.files[0]);
});

// The bundled example, as the text area holds it.
load(new TextEncoder().encode($('afnd').value), fileName).then(() => {
  prueba.tiempos.listo = performance.now();
  document.body.dataset.estado = 'listo';
});
