// The drawings in the page: each SVG (drawing.js, built in the worker) has
// its whole size, and holds only the controls that cross the part of it in
// view, and as much again around it; when the view, scrolled or zoomed,
// nears the edge of what was put in, the controls are found again. At
// k = 13 the DFA's drawing is 57,000 controls over 819,000 pixels; put in
// whole, it held the page's thread for some two seconds, and a screenful
// is a few hundred of them.
//
// Which controls cross a part: those whose box does, but for the stretched
// arrows, whose boxes are most of the drawing's width at k = 13 and whose
// lines cross little of them: one of those is in when a chord of its line
// (FIGURAS' points, mapped onto its box) is. The search runs over every
// control, in painting order, so the order stays the window's: some 2 ms at
// k = 13.
//
// Zoom: from 25 % to 400 %, by the buttons or Ctrl and the wheel, the point
// under the pointer (or the view's middle) kept where it is. The user units
// stay twips whatever the zoom; only the SVG's size in pixels changes.
//
// The downloads are of the whole drawing: the SVG with the fonts inside,
// and a PNG painted from it at 100 % (a canvas holds at most kMaxPngPixels).
//
// A lighting (a step of the construction or of a word's run, worked out by
// the module by the desktop's own rules: diagram/lighting.h) marks controls
// by their places: hidden, lit (filled, outlined) or in the lit ink. Each
// control keeps its mark, and only the elements in view are touched: their
// classes set (velmor.css), and under each lit one what the desktop paints
// under it (view/lit_painter.h): a filled circle with a thick outline, a
// box under a symbol, a band under an arrow. A label cut (the legend as far
// as the states found) is clipped to its width. The note ("acepta",
// "rechaza") stands in the frame's top-left corner.
'use strict';

// User units to a pixel, as drawing.js draws them.
const kTwipsPerPixel = 15;

const kZooms = [0.25, 0.33, 0.5, 0.67, 0.8, 1, 1.25, 1.5, 2, 3, 4];

// Around a line, for its head (drawn at its natural size, some 200 twips)
// and the strokes: a control this near the view is put in.
const kNearTwips = 400;

// A mark's class, by the module's number for it (diagram/lighting.h's Mark):
// plain, hidden, filled, outlined, inked.
const kMarkClasses = [null, 'oculto', 'luz', 'luz', 'luz'];
const kMarkNames = ['', 'oculto', 'lleno', 'contorno', 'tinta'];
const kSvg = 'http://www.w3.org/2000/svg';
// What the desktop's lit look measures, in twips at 100 % (15 to a pixel):
// the outline of a lit circle (3 px), the box around a lit symbol (2 px
// and 1 px beyond its label, 3 px round corners, 1 px outline).
const kLitOutline = 45;
const kBoxAround = [30, 15];
const kBoxCorner = 45;

// A PNG's pixels at most (a canvas past some 2^28 fails, and memory long
// before): 64 Mi, some 8000 by 8000.
const kMaxPngPixels = 1 << 26;
const kMaxPngSide = 16384;

const kFigures = Object.values(FIGURAS);

// Whether line `along` (fractions of a box) mapped onto box l, t, r, b has a
// chord whose bounds meet the rectangle x0, y0, x1, y1.
function lineMeets(along, l, t, r, b, x0, y0, x1, y1) {
  const w = r - l, h = b - t;
  let px = l + along[0] * w, py = t + along[1] * h;
  for (let k = 2; k < along.length; k += 2) {
    const qx = l + along[k] * w, qy = t + along[k + 1] * h;
    if (Math.min(px, qx) <= x1 && Math.max(px, qx) >= x0 &&
        Math.min(py, qy) <= y1 && Math.max(py, qy) >= y0) {
      return true;
    }
    px = qx;
    py = qy;
  }
  return false;
}

class DrawingView {
  // `frame` scrolls and holds the SVG; `zoomShown` shows the zoom.
  constructor(frame, zoomShown) {
    this.frame = frame;
    this.zoomShown = zoomShown;
    this.zoom = 1;
    this.drawing = null;
    this.region = null;
    this.inside = [];
    this.underlays = [];
    this.lighting = null;
    this.note = document.createElement('div');
    this.note.className = 'nota';
    this.note.hidden = true;
    frame.before(this.note);
    onScrolled(frame, () => this.render());
    frame.addEventListener('wheel', (e) => {
      if (!e.ctrlKey || !this.drawing) return;
      e.preventDefault();
      const box = frame.getBoundingClientRect();
      this.zoomBy(e.deltaY < 0 ? 1 : -1, e.clientX - box.left, e.clientY - box.top);
    }, {passive: false});
    this.showZoom();
  }

  // A diagram's answer from the worker: its SVG, or the line that says why
  // there is none.
  show(answer) {
    this.region = null;
    this.inside = [];
    this.underlays = [];
    this.marks = null;
    this.firstPiece = null;
    this.lighting = null;
    this.note.hidden = true;
    if (answer.status !== 0) {
      this.drawing = null;
      this.frame.textContent = answer.text;
      return;
    }
    this.drawing = answer.svg;
    const holder = document.createElement('div');
    holder.innerHTML = this.drawing.open + this.drawing.close;
    this.svg = holder.firstChild;
    this.group = this.svg.querySelector('svg > g');
    this.frame.replaceChildren(this.svg);
    this.resize();
    this.render();
  }

  resize() {
    const {width, height} = this.drawing;
    this.svg.setAttribute('width', String(width * this.zoom / kTwipsPerPixel));
    this.svg.setAttribute('height', String(height * this.zoom / kTwipsPerPixel));
    this.svg.dataset.aumento = String(this.zoom);
  }

  showZoom() {
    this.zoomShown.textContent = `${Math.round(this.zoom * 100)} %`;
  }

  // To `zoom`, the point at x, y of the frame (pixels) kept in place.
  setZoom(zoom, x = this.frame.clientWidth / 2, y = this.frame.clientHeight / 2) {
    if (!this.drawing || zoom === this.zoom) return;
    const scale = zoom / this.zoom;
    const left = (this.frame.scrollLeft + x) * scale - x;
    const top = (this.frame.scrollTop + y) * scale - y;
    this.zoom = zoom;
    this.showZoom();
    this.resize();
    this.frame.scrollLeft = left;
    this.frame.scrollTop = top;
    this.region = null;
    this.render();
  }

  // One step in or out of kZooms.
  zoomBy(steps, x, y) {
    const at = kZooms.findIndex((z) => z >= this.zoom - 1e-9);
    const next = kZooms[Math.min(kZooms.length - 1, Math.max(0, at + steps))];
    this.setZoom(next, x, y);
  }

  // The part in view, in twips.
  view() {
    const perPixel = kTwipsPerPixel / this.zoom;
    const x0 = this.frame.scrollLeft * perPixel, y0 = this.frame.scrollTop * perPixel;
    return [x0, y0, x0 + this.frame.clientWidth * perPixel, y0 + this.frame.clientHeight * perPixel];
  }

  render() {
    if (!this.drawing) return;
    const [x0, y0, x1, y1] = this.view();
    const r = this.region;
    if (r && x0 >= r[0] && y0 >= r[1] && x1 <= r[2] && y1 <= r[3]) return;
    // The view and half of it again on every side.
    const dx = (x1 - x0) / 2, dy = (y1 - y0) / 2;
    this.region = [x0 - dx, y0 - dy, x1 + dx, y1 + dy];
    const started = performance.now();
    const inside = this.controlsIn(...this.region);
    const {markup, starts} = this.drawing;
    const parts = [];
    for (let k = 0; k < inside.length;) {
      // Runs of controls next to one another, decoded at once.
      let end = k + 1;
      while (end < inside.length && inside[end] === inside[end - 1] + 1) ++end;
      parts.push(kDecoder.decode(markup.subarray(starts[inside[k]], starts[inside[end - 1] + 1])));
      k = end;
    }
    this.group.innerHTML = parts.join('');
    this.inside = inside;
    this.underlays = [];
    if (this.lighting) this.restyle();
    this.svg.dataset.vista = this.region.map((v) => v.toFixed(1)).join(' ');
    this.svg.dataset.controles = String(inside.length);
    this.lastRender = {controles: inside.length, ms: performance.now() - started};
  }

  // The first of the drawing's pieces (its elements' markup, drawing.js)
  // at place `place` or after it: a place's pieces are those from its first
  // to the next place's.
  pieceAt(place) {
    if (!this.firstPiece) {
      const {places} = this.drawing;
      const last = places.length ? places[places.length - 1] : 0;
      this.firstPiece = new Uint32Array(last + 2);
      let piece = places.length;
      for (let p = last + 1, i = places.length - 1; p >= 0; --p) {
        while (i >= 0 && places[i] >= p) piece = i--;
        this.firstPiece[p] = piece;
      }
    }
    return place < this.firstPiece.length ? this.firstPiece[place] : this.drawing.places.length;
  }

  // A lighting as the worker gives it ({marcas, corte, nota}), or null for
  // the drawing as built.
  light(lighting) {
    this.lighting = lighting;
    this.note.textContent = lighting ? lighting.nota : '';
    this.note.hidden = !lighting || lighting.nota === '';
    if (!this.drawing) return;
    if (lighting || this.marks) {
      this.marks ??= new Uint8Array(this.drawing.places.length);
      this.marks.fill(0);
      const runs = lighting ? lighting.marcas : [];
      for (let k = 0; k < runs.length; k += 3) {
        this.marks.fill(runs[k + 2], this.pieceAt(runs[k]), this.pieceAt(runs[k + 1]));
      }
    }
    const cut = lighting?.corte;
    if (cut) {
      const {boxes} = this.drawing;
      const first = this.pieceAt(cut.lugar);
      const rect = this.svg.querySelector(`[id="${this.drawing.id}-corte"] > rect`);
      rect.setAttribute('x', String(boxes[4 * first]));
      rect.setAttribute('y', String(boxes[4 * first + 1]));
      rect.setAttribute('width', String(Math.max(0, cut.ancho)));
      rect.setAttribute('height', String(boxes[4 * first + 3] - boxes[4 * first + 1]));
    }
    this.restyle();
  }

  // The marks and the cut on the elements in view, and what goes under the
  // lit ones.
  restyle() {
    for (const underlay of this.underlays) underlay.remove();
    this.underlays = [];
    const {places} = this.drawing;
    // The elements as rendered, one per piece in view (the underlays put
    // in below shift the live children).
    const elements = [...this.group.children];
    const cutPlace = this.lighting?.corte ? this.lighting.corte.lugar : -1;
    const clip = `url(#${this.drawing.id}-corte)`;
    let underPlace = -1;
    for (let k = 0; k < this.inside.length; ++k) {
      const piece = this.inside[k];
      const element = elements[k];
      const mark = this.marks ? this.marks[piece] : 0;
      const wanted = kMarkClasses[mark];
      if (element.getAttribute('class') !== wanted) {
        if (wanted) element.setAttribute('class', wanted);
        else element.removeAttribute('class');
      }
      if (places[piece] === cutPlace) element.setAttribute('clip-path', clip);
      else if (element.hasAttribute('clip-path')) element.removeAttribute('clip-path');
      if ((mark === 2 || mark === 3) && places[piece] !== underPlace) {
        underPlace = places[piece];
        for (const underlay of this.under(element, piece, mark)) {
          element.before(underlay);
          this.underlays.push(underlay);
        }
      }
    }
  }

  // What the desktop paints under a lit control (view/lit_painter.cc),
  // `element` the first of its pieces in view.
  under(element, piece, mark) {
    const {boxes, places} = this.drawing;
    const shape = (tag, attributes) => {
      const e = document.createElementNS(kSvg, tag);
      for (const [name, value] of Object.entries(attributes)) e.setAttribute(name, String(value));
      return e;
    };
    if (element.tagName === 'circle') {
      const [l, t, r, b] = boxes.subarray(4 * piece, 4 * piece + 4);
      const diameter = Math.min(r - l, b - t) - kLitOutline;
      if (diameter <= 0) return [];
      return [shape('circle', {cx: (l + r) / 2, cy: (t + b) / 2, r: diameter / 2,
                               class: mark === 2 ? 'bajo-lleno' : 'bajo-contorno'})];
    }
    if (element.tagName === 'svg') {
      // The band and the thick line, from the same pictures as the arrow.
      return ['banda', 'banda-linea'].map((kind) => {
        const band = element.cloneNode(true);
        band.removeAttribute('data-control');
        band.setAttribute('class', kind);
        return band;
      });
    }
    if (mark !== 2) return [];
    // A label: the box around all its pieces.
    const place = places[piece];
    let [l, t, r, b] = boxes.subarray(4 * piece, 4 * piece + 4);
    for (let i = this.pieceAt(place); i < this.pieceAt(place + 1); ++i) {
      l = Math.min(l, boxes[4 * i]);
      r = Math.max(r, boxes[4 * i + 2]);
    }
    const [dx, dy] = kBoxAround;
    return [shape('rect', {x: l - dx, y: t - dy, width: r - l + 2 * dx, height: b - t + 2 * dy,
                           rx: kBoxCorner, class: 'bajo-caja'})];
  }

  // The controls marked now, by the names the controls' listing gives them,
  // and the mark of each ("fig_estado 2\tlleno"), one per line in painting
  // order; then the cut ("corte\tCARACTERES") and the note: for the tests.
  litControls() {
    if (!this.drawing || !this.lighting) return '';
    const {places, markup, starts} = this.drawing;
    const lines = [];
    let place = -1;
    for (let i = 0; i < places.length; ++i) {
      if (!this.marks[i] || places[i] === place) continue;
      // A label's face has no name of its own: its text's is the label's.
      let named = i;
      while (named + 1 < places.length && places[named + 1] === places[i] &&
             !kDecoder.decode(markup.subarray(starts[named], starts[named + 1])).includes('data-control')) {
        ++named;
      }
      const name = kDecoder.decode(markup.subarray(starts[named], starts[named + 1]))
        .match(/data-control="([^"]*)"/)[1];
      place = places[i];
      lines.push(`${name}\t${kMarkNames[this.marks[i]]}`);
    }
    if (this.lighting.corte) lines.push(`corte\t${this.lighting.corte.caracteres}`);
    if (this.lighting.nota) lines.push(`nota\t${this.lighting.nota}`);
    return lines.join('\n');
  }

  // The controls, in painting order, that cross the rectangle (twips).
  controlsIn(x0, y0, x1, y1) {
    const {boxes, stretched} = this.drawing;
    const near = kNearTwips;
    const inside = [];
    for (let i = 0; i < stretched.length; ++i) {
      const l = boxes[4 * i], t = boxes[4 * i + 1], r = boxes[4 * i + 2], b = boxes[4 * i + 3];
      if (l - near > x1 || r + near < x0 || t - near > y1 || b + near < y0) continue;
      const figure = stretched[i];
      if (figure >= 0 &&
          !lineMeets(kFigures[figure].along, l, t, r, b, x0 - near, y0 - near, x1 + near, y1 + near)) {
        continue;
      }
      inside.push(i);
    }
    return inside;
  }

  // The whole drawing as an SVG file, its fonts inside, as a Blob.
  svgFile() {
    const fonts = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules])
      .filter((rule) => rule instanceof CSSFontFaceRule).map((rule) => rule.cssText).join('\n');
    const open = this.drawing.open.replace('<defs>', `<defs><style>${fonts}</style>`);
    return new Blob([open, this.drawing.markup, this.drawing.close], {type: 'image/svg+xml'});
  }

  // The whole drawing at 100 % as a PNG Blob; or a line that says why not.
  async pngFile() {
    const width = Math.ceil(this.drawing.width / kTwipsPerPixel);
    const height = Math.ceil(this.drawing.height / kTwipsPerPixel);
    if (width > kMaxPngSide || height > kMaxPngSide || width * height > kMaxPngPixels) {
      return `El dibujo mide ${width} × ${height} píxeles: es demasiado grande para una imagen ` +
             'PNG en el navegador. Descargue el SVG.';
    }
    const url = URL.createObjectURL(this.svgFile());
    try {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      canvas.getContext('2d').drawImage(image, 0, 0, width, height);
      return await new Promise((done) => canvas.toBlob(done, 'image/png'));
    } finally {
      URL.revokeObjectURL(url);
    }
  }
}
