// Assembles velmor.html, one file that needs nothing else: the page's
// template (page/velmor.html) with its style, its scripts (in the order
// given, after the six arrow pictures of assets/), the bundled example in
// the editor, the fonts (subsets, as data), the icon and, for the worker,
// the module (its WebAssembly inside), the pictures and the drawing of
// scenes. Run by the build:
//   node assemble.cjs OUT TEMPLATE CSS WORKER DRAWING MODULE EXAMPLE ASSETS REGULAR BOLD PAGE...
'use strict';

const fs = require('fs');
const path = require('path');

const [out, template, css, worker, drawing, moduleScript, example, assets, regular, bold, ...page] =
  process.argv.slice(2);
const read = (file) => fs.readFileSync(file, 'utf8');

// Points along a line of M, L, Q and C (absolute), its curves cut into
// `pieces` chords each: at 48, a chord of the largest stretched arrow (a box
// of 12 million by 800,000 twips, at k = 13) stays within some 40 twips of
// its curve.
function pointsAlong(line, pieces = 48) {
  const tokens = line.match(/[MLQC]|-?[\d.]+/g);
  const points = [];
  let at = 0;
  const next = () => [Number(tokens[at++]), Number(tokens[at++])];
  let command = 'M';
  while (at < tokens.length) {
    if (/[MLQC]/.test(tokens[at])) command = tokens[at++];
    const from = points[points.length - 1];
    if (command === 'M' || command === 'L') {
      points.push(next());
    } else {
      const controls = command === 'Q' ? [next(), next()] : [next(), next(), next()];
      const [p0, ...rest] = [from, ...controls];
      for (let i = 1; i <= pieces; ++i) {
        const t = i / pieces;
        // de Casteljau: the curve's point at t.
        let row = [p0, ...rest];
        while (row.length > 1) {
          row = row.slice(1).map((p, j) => [row[j][0] + (p[0] - row[j][0]) * t,
                                            row[j][1] + (p[1] - row[j][1]) * t]);
        }
        points.push(row[0]);
      }
    }
  }
  return points;
}

// Each picture as the desktop draws it (view/picture_library.cc): its frame
// (viewBox), its line and its head, where the line ends and the way it
// runs there (from the last point before its end that differs from it),
// its natural size in twips (15 to a pixel of its width and height), and
// its line as points, x and y in turn, as fractions of the frame: where a
// stretched picture's line runs in its box, for the page to tell whether
// it crosses the part in view.
const figures = {};
for (const name of ['fig_line', 'fig_line_atras', 'fig_line_arriba', 'fig_line_abajo',
                    'fig_linemi', 'fig_line_entrada']) {
  const svg = read(path.join(assets, `${name}.svg`));
  const attribute = (element, a) => svg.match(new RegExp(`<${element}\\b[^>]*\\b${a}="([^"]*)"`))[1];
  const line = attribute('path', 'd');
  if (/[^MLQC\d.,\s-]/.test(line)) throw new Error(`${name}: a line of other than M, L, Q and C`);
  const numbers = line.match(/-?[\d.]+/g).map(Number);
  const points = [];
  for (let i = 0; i < numbers.length; i += 2) points.push([numbers[i], numbers[i + 1]]);
  const end = points[points.length - 1];
  const before = points.slice(0, -1).reverse().find(([x, y]) => x !== end[0] || y !== end[1]);
  figures[name] = {
    frame: attribute('svg', 'viewBox').split(/\s+/).slice(2).map(Number),
    natural: ['width', 'height'].map((a) => Math.round(Number(attribute('svg', a)) * 15)),
    line,
    head: attribute('polygon', 'points'),
    end,
    direction: before ? [end[0] - before[0], end[1] - before[1]] : [1, 0],
  };
  const [frameWidth, frameHeight] = figures[name].frame;
  figures[name].along = pointsAlong(line).flatMap(([x, y]) => [x / frameWidth, y / frameHeight]);
}

const fontFace = (file, weight) =>
  `@font-face { font-family: "DejaVu Sans"; font-weight: ${weight}; ` +
  `src: url(data:font/woff2;base64,${fs.readFileSync(file).toString('base64')}) format("woff2"); }`;

const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;');

const figuresScript = `const FIGURAS = ${JSON.stringify(figures)};`;
const workerScript = [read(moduleScript), figuresScript, read(drawing), read(worker)].join('\n');
const pieces = {
  '/*@FUENTES@*/': fontFace(regular, 'normal') + '\n' + fontFace(bold, 'bold'),
  '/*@ESTILO@*/': read(css),
  '/*@ICONO@*/': `data:image/svg+xml;base64,${fs.readFileSync(path.join(assets, 'icon.svg')).toString('base64')}`,
  '/*@EJEMPLO@*/': escapeHtml(read(example)),
  '/*@TRABAJADOR@*/': workerScript,
  '/*@PAGINA@*/': [figuresScript, ...page.map(read)].join('\n'),
};
for (const [marker, text] of Object.entries(pieces)) {
  if (marker !== '/*@EJEMPLO@*/' && /<\/script|<!--/i.test(text)) {
    throw new Error(`${marker} holds text that would end its script or style early`);
  }
}
let html = read(template);
for (const [marker, text] of Object.entries(pieces)) {
  if (!html.includes(marker)) throw new Error(`the template lacks ${marker}`);
  html = html.split(marker).join(text);
}
fs.writeFileSync(out, html);
