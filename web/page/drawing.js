// A diagram's scene (module.cc: the visible controls in painting order, in
// twips) as an SVG document (its frame, and an element per control), drawn the way the desktop paints the
// controls: circles as the largest circle in their box, outline only;
// labels from their top left, on the window's face unless transparent; the
// arrow pictures (FIGURAS: the six pictures of assets/, inlined when the
// page is assembled) stretched to their box or at their natural size, cut
// to the box, their heads at the natural size. The SVG keeps the model's twips as its user units, 15 to a
// pixel, so every element stands at the numbers of its control, and the
// controls paint in their order, later ones on top.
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
// the natural size, turned the way the mapped line runs at its end.
function arrow(id, figure, stretched, width, height) {
  const [frameWidth, frameHeight] = figure.frame;
  const [drawnWidth, drawnHeight] = stretched ? [width, height] : figure.natural;
  const sx = drawnWidth / frameWidth, sy = drawnHeight / frameHeight;
  const nx = figure.natural[0] / frameWidth, ny = figure.natural[1] / frameHeight;
  const [ex, ey] = figure.end;
  const [dx, dy] = figure.direction;
  const turn = (Math.atan2(dy * sy, dx * sx) - Math.atan2(dy * ny, dx * nx)) * 180 / Math.PI;
  return `<use href="#${id}-linea" transform="matrix(${sx} 0 0 ${sy} 0 0)"/>` +
         `<use href="#${id}-punta" transform="translate(${ex * sx} ${ey * sy}) rotate(${turn}) ` +
         `scale(${nx} ${ny}) translate(${-ex} ${-ey})"/>`;
}

// `prefix` keeps the pictures' ids apart when two drawings share a page.
function svgOfScene(scene, prefix, id) {
  const lines = scene.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  const [, caption, clientWidth, clientHeight, background] = lines[0].split('\t');
  const face = kFaces[background];
  const fonts = [];
  const body = [];
  let right = Number(clientWidth);
  let bottom = Number(clientHeight);
  for (const line of lines.slice(1)) {
    const fields = line.split('\t');
    if (fields[0] === 'fuente') {
      const [, family, points, bold, ascent] = fields;
      fonts.push({family, size: Number(points) * 20, bold: bold === '1', ascent: Number(ascent)});
      continue;
    }
    const [shape, name, index, l, t, w, h, picture, stretch, transparent, font, tooltip] = fields;
    const text = fields.slice(12).join('\t');
    const left = Number(l), top = Number(t), width = Number(w), height = Number(h);
    right = Math.max(right, left + width);
    bottom = Math.max(bottom, top + height);
    const control = `data-control="${escapeXml(name)} ${index}"`;
    const title = tooltip ? `<title>${escapeXml(tooltip)}</title>` : '';
    if (shape === 'circulo') {
      body.push(`<circle ${control} cx="${left + width / 2}" cy="${top + height / 2}" ` +
                `r="${Math.min(width, height) / 2}">${title}</circle>`);
    } else if (shape === 'etiqueta') {
      const f = fonts[Number(font)];
      if (transparent !== '1') {
        body.push(`<rect x="${left}" y="${top}" width="${width}" height="${height}" ` +
                  `fill="${face}" stroke="none"/>`);
      }
      body.push(`<text ${control} xml:space="preserve" x="${left}" y="${top + f.ascent}" font-family="${f.family}" ` +
                `font-size="${f.size}"${f.bold ? ' font-weight="bold"' : ''} fill="#000" stroke="none">` +
                `${escapeXml(text)}${title}</text>`);
    } else if (picture) {
      body.push(`<svg ${control} x="${left}" y="${top}" width="${width}" height="${height}" ` +
                `overflow="${stretch === '1' ? 'visible' : 'hidden'}">` +
                arrow(`${prefix}${picture}`, FIGURAS[picture], stretch === '1', width, height) +
                '</svg>');
    }
  }
  const pictures = Object.entries(FIGURAS).map(([name, f]) =>
    `<path id="${prefix}${name}-linea" d="${f.line}" fill="none" stroke="#000" stroke-width="1" ` +
    `vector-effect="non-scaling-stroke"/>` +
    `<polygon id="${prefix}${name}-punta" points="${f.head}" fill="#000" stroke="none"/>`);
  // The frame apart from the controls, which the page adds a slice at a time.
  return {
    open: `<svg xmlns="http://www.w3.org/2000/svg" id="${id}" ` +
          `width="${right / kTwipsPerPixel}" height="${bottom / kTwipsPerPixel}" ` +
          `viewBox="0 0 ${right} ${bottom}" style="white-space:pre">` +
          `<title>${escapeXml(caption)}</title><defs>${pictures.join('')}</defs>` +
          `<rect width="${right}" height="${bottom}" fill="${face}"/>` +
          `<g fill="none" stroke="#000" stroke-width="${kTwipsPerPixel}">`,
    controls: body,
    close: '</g></svg>',
  };
}
