// The page's worker: the module (velmorModule, the core compiled to
// WebAssembly) and the drawing of scenes (drawing.js), put before this
// script when the page is assembled, and the module's calls, off the page's thread so that a long conversion never freezes it.
//
// A request is {id, op, ...}; the answer {id, status, text, ms}: the
// module's status and text (module.cc) and the milliseconds the call took.
// A call that aborts the module (memory run out) answers status 1 with the
// one line to show, and the next request finds a fresh module.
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

function textIn(text) {
  return bytesIn(new TextEncoder().encode(text));
}

function textOut() {
  const at = core._velmor_text();
  const size = core._velmor_text_size();
  return new TextDecoder().decode(core.HEAPU8.subarray(at, at + size));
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

const ops = {
  decode: (r) => withBytes([r.bytes], (b) => core._velmor_decode(b, r.bytes.length)),
  load: (r) => withBytes([r.bytes, new TextEncoder().encode(r.name)],
                         (b, n) => core._velmor_load(b, r.bytes.length, n)),
  convert: () => core._velmor_convert(),
  table: () => core._velmor_table(),
  words: (r) => withBytes([new TextEncoder().encode(r.words.join('\n'))],
                          (w) => core._velmor_words(w)),
  dot: (r) => core._velmor_dot(r.afd ? 1 : 0),
  tikz: (r) => core._velmor_tikz(r.afd ? 1 : 0),
  // One diagram, built once: its controls as velmor --controls lists them
  // and its SVG (drawing.js).
  diagram: (r) => {
    const status = core._velmor_diagram(r.afd ? 1 : 0);
    if (status !== 0) return status;
    core._velmor_controls();
    const controls = textOut();
    core._velmor_scene();
    const which = r.afd ? 'afd' : 'afnd';
    return {status: 0, text: '', controls, svg: svgOfScene(textOut(), `${which}-`, `${which}-dibujo`)};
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

self.onmessage = (event) => {
  const request = event.data;
  const start = performance.now();
  let answer;
  try {
    const result = ops[request.op](request);
    answer = typeof result === 'number' ? {status: result, text: textOut()} : result;
  } catch (e) {
    fresh();
    answer = {status: 1, text: 'No hay memoria suficiente para este autómata en el navegador.',
              aborted: true};
  }
  answer.id = request.id;
  answer.ms = performance.now() - start;
  self.postMessage(answer);
};

fresh();
