// A diagram's scene (module.cc: the visible controls in painting order, in
// twips) as an SVG document (its frame, and an element per control), drawn
// the way the desktop paints the controls: circles as the largest circle in
// their box, outline only; labels from their top left, on the window's face
// unless transparent; the arrow pictures (FIGURAS: the six pictures of
// assets/, inlined when the page is assembled) stretched to their box or at
// their natural size, cut to the box, their heads at the natural size. The
// SVG keeps the model's twips as its user units, 15 to a pixel, so every
// element stands at the numbers of its control, and the controls paint in
// their order, later ones on top.
'use strict';

const kTwipsPerPixel = 15;

// The faces of the two windows: light grey, and the desktop's face colour.
const kFaces = {gris: '#c0c0c0', cara: '#efefef'};

function escapeXml(text) {
  return text.replace(/[&<>"]/g, (c) => ({'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'})[c]);
}

// An arrow picture in a box `width` x `height` as the desktop draws it
// (view/picture_painter.cc): its line mapped onto the box (stretched) or
// onto its natural size from the box's top left, and its head always at
// the natural size, turned the way the mapped line runs at its end. The
// line (class l) and the head (class p) take their ink from the <use>, so
// that a lit arrow is drawn in the lit ink and its band from the same
// pictures (velmor.css, drawing_view.js).
function arrow(id, figure, stretched, width, height) {
  const [frameWidth, frameHeight] = figure.frame;
  const [drawnWidth, drawnHeight] = stretched ? [width, height] : figure.natural;
  const sx = drawnWidth / frameWidth, sy = drawnHeight / frameHeight;
  const nx = figure.natural[0] / frameWidth, ny = figure.natural[1] / frameHeight;
  const [ex, ey] = figure.end;
  const [dx, dy] = figure.direction;
  const turn = (Math.atan2(dy * sy, dx * sx) - Math.atan2(dy * ny, dx * nx)) * 180 / Math.PI;
  return `<use class="l" href="#${id}-linea" stroke-width="1" ` +
         `transform="matrix(${sx} 0 0 ${sy} 0 0)"/>` +
         `<use class="p" href="#${id}-punta" fill="#000" stroke="none" ` +
         `transform="translate(${ex * sx} ${ey * sy}) rotate(${turn}) ` +
         `scale(${nx} ${ny}) translate(${-ex} ${-ey})"/>`;
}

// `prefix` keeps the pictures' ids apart when two drawings share a page.
// The answer is the frame (open, close) and, for each control in painting
// order, its markup and where it stands, for the page to put in only those
// in view (page/drawing_view.js): `markup` all the controls' markup one
// after the other, as UTF-8, control i from starts[i] to starts[i + 1];
// boxes[4i..4i+3] its left, top, right and bottom in twips; stretched[i]
// the index in FIGURAS of a stretched picture (its line crosses its box,
// and may cross little of it), -1 for any other control; places[i] its
// control's place in the window's painting order, what a lighting names it
// by. A label is two controls when its face is painted (its rectangle, its
// text), and its text one per run of a long caption. The defs hold a clip,
// #<id>-corte, for a label drawn only as far as a cut (the legend while the
// construction is stepped).
function svgOfScene(scene, prefix, id) {
  const lines = scene.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  const [, caption, clientWidth, clientHeight, background] = lines[0].split('\t');
  const face = kFaces[background];
  const figureIndex = Object.fromEntries(Object.keys(FIGURAS).map((name, i) => [name, i]));
  const fonts = [];
  const body = [];
  const boxes = [];
  const stretched = [];
  const places = [];
  let right = Number(clientWidth);
  let bottom = Number(clientHeight);
  let place = 0;
  const put = (markup, l, t, r, b, figure = -1) => {
    body.push(markup);
    boxes.push(l, t, r, b);
    stretched.push(figure);
    places.push(place);
  };
  for (let at = 1; at < lines.length; ++at) {
    const fields = lines[at].split('\t');
    if (fields[0] === 'fuente') {
      const [, family, points, bold, ascent] = fields;
      fonts.push({family, size: Number(points) * 20, bold: bold === '1', ascent: Number(ascent)});
      continue;
    }
    const [shape, placed, name, index, l, t, w, h, picture, stretch, transparent, font, tooltip] =
      fields;
    place = Number(placed);
    const text = fields.slice(13).join('\t');
    const left = Number(l), top = Number(t), width = Number(w), height = Number(h);
    right = Math.max(right, left + width);
    bottom = Math.max(bottom, top + height);
    const control = `data-control="${escapeXml(name)} ${index}"`;
    const title = tooltip ? `<title>${escapeXml(tooltip)}</title>` : '';
    if (shape === 'circulo') {
      put(`<circle ${control} cx="${left + width / 2}" cy="${top + height / 2}" ` +
          `r="${Math.min(width, height) / 2}">${title}</circle>`,
          left, top, left + width, top + height);
    } else if (shape === 'etiqueta') {
      const f = fonts[Number(font)];
      if (transparent !== '1') {
        put(`<rect x="${left}" y="${top}" width="${width}" height="${height}" ` +
            `fill="${face}" stroke="none"/>`, left, top, left + width, top + height);
      }
      // A long caption, run by run (module.cc), each run a control of the
      // same name: [first character, left in twips] from the label's.
      const runs = [];
      while (at + 1 < lines.length && lines[at + 1].startsWith('trozo\t')) {
        const [, start, offset] = lines[++at].split('\t');
        runs.push([Number(start), Number(offset)]);
      }
      if (runs.length === 0) runs.push([0, 0]);
      const characters = runs.length > 1 ? Array.from(text) : null;
      runs.forEach(([start, offset], k) => {
        const [end, next] = k + 1 < runs.length ? runs[k + 1] : [Infinity, width];
        const piece = characters ? characters.slice(start, end).join('') : text;
        put(`<text ${control} xml:space="preserve" x="${left + offset}" y="${top + f.ascent}" ` +
            `font-family="${f.family}" font-size="${f.size}"${f.bold ? ' font-weight="bold"' : ''} ` +
            `fill="#000" stroke="none">${escapeXml(piece)}${title}</text>`,
            left + offset, top, left + next, top + height);
      });
    } else if (picture) {
      put(`<svg ${control} x="${left}" y="${top}" width="${width}" height="${height}" ` +
          `overflow="${stretch === '1' ? 'visible' : 'hidden'}">` +
          arrow(`${prefix}${picture}`, FIGURAS[picture], stretch === '1', width, height) +
          '</svg>', left, top, left + width, top + height,
          stretch === '1' ? figureIndex[picture] : -1);
    }
  }
  const pictures = Object.entries(FIGURAS).map(([name, f]) =>
    `<path id="${prefix}${name}-linea" d="${f.line}" fill="none" ` +
    `vector-effect="non-scaling-stroke"/>` +
    `<polygon id="${prefix}${name}-punta" points="${f.head}" vector-effect="non-scaling-stroke"/>`);
  const encoder = new TextEncoder();
  const pieces = body.map((m) => encoder.encode(m));
  const starts = new Uint32Array(pieces.length + 1);
  for (let i = 0; i < pieces.length; ++i) starts[i + 1] = starts[i] + pieces[i].length;
  const markup = new Uint8Array(starts[pieces.length]);
  pieces.forEach((piece, i) => markup.set(piece, starts[i]));
  return {
    id,
    width: right,
    height: bottom,
    open: `<svg xmlns="http://www.w3.org/2000/svg" id="${id}" ` +
          `width="${right / kTwipsPerPixel}" height="${bottom / kTwipsPerPixel}" ` +
          `viewBox="0 0 ${right} ${bottom}" style="white-space:pre">` +
          `<title>${escapeXml(caption)}</title><defs>${pictures.join('')}` +
          `<clipPath id="${id}-corte"><rect/></clipPath></defs>` +
          `<rect width="${right}" height="${bottom}" fill="${face}"/>` +
          `<g fill="none" stroke="#000" stroke-width="${kTwipsPerPixel}">`,
    close: '</g></svg>',
    markup,
    starts,
    boxes: new Float64Array(boxes),
    stretched: new Int8Array(stretched),
    places: Uint32Array.from(places),
  };
}
