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
'use strict';

// User units to a pixel, as drawing.js draws them.
const kTwipsPerPixel = 15;

const kZooms = [0.25, 0.33, 0.5, 0.67, 0.8, 1, 1.25, 1.5, 2, 3, 4];

// Around a line, for its head (drawn at its natural size, some 200 twips)
// and the strokes: a control this near the view is put in.
const kNearTwips = 400;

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
    this.svg.dataset.vista = this.region.map((v) => v.toFixed(1)).join(' ');
    this.svg.dataset.controles = String(inside.length);
    this.lastRender = {controles: inside.length, ms: performance.now() - started};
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
