// The page's worker: the module (velmorModule, the core compiled to
// WebAssembly) and the drawing of scenes (drawing.js), put before this
// script when the page is assembled, and the module's calls, off the page's
// thread so that a long conversion never freezes it.
//
// A request is {id, op, ...}; the answer {id, status, text, ms, moduleMs}:
// the module's status and text (module.cc), the milliseconds the answer
// took, and those of the module's call alone.
// A listing (the ops of kListings) comes as its bytes instead, with where
// its lines start (linesOf), moved to the page rather than copied: the
// 60-name benchmark's DFA listing is 42 MB. A call that aborts the module
// (memory run out) answers status 1 with the one line to show, and the next
// request finds a fresh module.
'use strict';

let core;

// Compiled and started at once (the module is built so), filling the
// object it is given.
function fresh() {
  core = {};
  velmorModule(core);
}

// Text for the module, copied into its memory; freed by the caller.
function bytesIn(bytes) {
  const at = core._malloc(bytes.length + 1);
  core.HEAPU8.set(bytes, at);
  core.HEAPU8[at + bytes.length] = 0;
  return at;
}

function bytesOut() {
  const at = core._velmor_text();
  return core.HEAPU8.slice(at, at + core._velmor_text_size());
}

function textOut() {
  const at = core._velmor_text();
  const size = core._velmor_text_size();
  return new TextDecoder().decode(core.HEAPU8.subarray(at, at + size));
}

// A listing's bytes as lines for the page's virtual lists (listing.js):
// where each line starts (one more entry: where the text ends, or where a
// last line without its line end would start), the most characters on a
// line and, for a table, the most characters in each tab-separated column.
function linesOf(bytes) {
  const starts = [0];
  const columns = [0];
  let widest = 0, line = 0, cell = 0, column = 0;
  for (let i = 0; i < bytes.length; ++i) {
    const b = bytes[i];
    if (b === 10) {
      starts.push(i + 1);
      widest = Math.max(widest, line);
      columns[column] = Math.max(columns[column], cell);
      line = cell = column = 0;
    } else if (b === 9) {
      columns[column] = Math.max(columns[column], cell);
      if (++column === columns.length) columns.push(0);
      cell = 0;
      ++line;
    } else if ((b & 0xc0) !== 0x80) {
      ++line;
      ++cell;
    }
  }
  if (starts[starts.length - 1] !== bytes.length) {
    starts.push(bytes.length);
    widest = Math.max(widest, line);
    columns[column] = Math.max(columns[column], cell);
  }
  return {bytes, starts: Uint32Array.from(starts), widest, columns};
}

// Diagrams as the page asks for them: 0 the NFA's, 1 the DFA's, 2 the
// minimal DFA's, with the ids of their SVG.
const kDrawings = [['afnd', 'afnd-dibujo'], ['afd', 'afd-dibujo'], ['minimo', 'minimo-dibujo']];

// A step's answer (module.cc's velmor_step and velmor_word_step): the line
// that says where the steps stand, the verdict at a word's end, and each
// drawing's lighting (module.cc, lit_lines): its marked runs of places
// (from, to, mark, from, to, mark...), its cut and its note.
function stepOf(text) {
  const step = {donde: '', veredicto: '', luces: [0, 1].map(() => ({marcas: [], corte: null, nota: ''}))};
  for (const line of text.split('\n')) {
    const [kind, ...f] = line.split('\t');
    if (kind === 'donde' || kind === 'veredicto') step[kind] = f.join('\t');
    else if (kind === 'marca') step.luces[f[0]].marcas.push(Number(f[1]), Number(f[2]), Number(f[3]));
    else if (kind === 'corte') {
      step.luces[f[0]].corte = {lugar: Number(f[1]), caracteres: Number(f[2]), ancho: Number(f[3])};
    } else if (kind === 'nota') step.luces[f[0]].nota = f.slice(1).join('\t');
  }
  return step;
}

const ops = {
  decode: (r) => withBytes([r.bytes], (b) => core._velmor_decode(b, r.bytes.length)),
  load: (r) => withBytes([r.bytes, new TextEncoder().encode(r.name)],
                         (b, n) => core._velmor_load(b, r.bytes.length, n)),
  problems: (r) => core._velmor_problems(r.editor ? 1 : 0),
  naming: (r) => core._velmor_naming(r.conjuntos ? 1 : 0),
  convert: () => core._velmor_convert(),
  steps: () => core._velmor_steps(),
  step: (r) => stepped(core._velmor_step(r.done)),
  wordRun: (r) => withBytes([new TextEncoder().encode(r.word)], (w) => core._velmor_word_run(w)),
  wordStep: (r) => stepped(core._velmor_word_step(r.read)),
  table: () => core._velmor_table(),
  minimize: () => core._velmor_minimize(),
  rounds: () => core._velmor_rounds(),
  words: (r) => withBytes([new TextEncoder().encode(r.words.join('\n'))],
                          (w) => core._velmor_words(w)),
  dot: (r) => core._velmor_dot(r.afd),
  tikz: (r) => core._velmor_tikz(r.afd),
  // One diagram, built once: its controls as velmor --controls lists them
  // (as bytes: 4 MB at k = 13) and its SVG (drawing.js).
  diagram: (r) => {
    const status = core._velmor_diagram(r.afd);
    if (status !== 0) return status;
    core._velmor_controls();
    const controls = bytesOut();
    core._velmor_scene();
    const [prefix, id] = kDrawings[r.afd];
    return {status: 0, text: '', controls, svg: svgOfScene(textOut(), `${prefix}-`, id)};
  },
  compare: (r) => {
    core._velmor_clear_files();
    for (const file of r.files) {
      withBytes([new TextEncoder().encode(file.name), file.bytes],
                (n, b) => core._velmor_add_file(n, b, file.bytes.length));
    }
    return withBytes([new TextEncoder().encode(r.files.map((f) => f.name).join('\n'))],
                     (names) => core._velmor_compare(names));
  },
};

// The ops whose successful answer is a listing.
const kListings = new Set(['load', 'convert', 'table', 'minimize', 'rounds', 'steps']);

function stepped(status) {
  return status === 0 ? {status, step: stepOf(textOut())} : status;
}

// Calls `f` with the pointers to `inputs` (Uint8Arrays) and frees them.
function withBytes(inputs, f) {
  const pointers = inputs.map(bytesIn);
  try {
    return f(...pointers);
  } finally {
    pointers.forEach((p) => core._free(p));
  }
}

// The buffers an answer moves to the page.
function moved(answer) {
  const buffers = [];
  if (answer.lines) buffers.push(answer.lines.bytes.buffer, answer.lines.starts.buffer);
  if (answer.controls) buffers.push(answer.controls.buffer);
  if (answer.svg) {
    const {markup, starts, boxes, stretched, places} = answer.svg;
    buffers.push(markup.buffer, starts.buffer, boxes.buffer, stretched.buffer, places.buffer);
  }
  return buffers;
}

self.onmessage = (event) => {
  const request = event.data;
  const start = performance.now();
  let answer;
  try {
    const result = ops[request.op](request);
    core.ms = performance.now() - start;
    if (typeof result !== 'number') {
      answer = result;
    } else if (result === 0 && kListings.has(request.op)) {
      answer = {status: 0, lines: linesOf(bytesOut())};
    } else {
      answer = {status: result, text: textOut()};
    }
  } catch (e) {
    fresh();
    answer = {status: 1, text: 'No hay memoria suficiente para este autómata en el navegador.'};
  }
  answer.id = request.id;
  answer.ms = performance.now() - start;
  answer.moduleMs = core.ms;
  self.postMessage(answer, moved(answer));
};

fresh();
