// The listings as virtual lists: a listing's bytes stay as the worker moved
// them (worker.js, linesOf), and only the lines in view, and as many again
// above and below, are decoded and put in the page, anew as it scrolls. The
// 60-name benchmark's DFA listing (42 MB, a million lines) scrolls as the
// example's does, and showing it costs the page no more than showing a
// screenful.
//
// The element of a list (#afd, #afnd-lista, #rondas: a <pre>) holds the
// lines in view, each with its line end, exactly as afnd2afd writes them:
// its textContent is the part of the listing shown, and its data-primera
// the number (from 0) of its first line. A line longer than kLongLine
// characters (at k = 13 the DFA's S= is 160,000, and a round of the
// minimal DFA 60,000: laid out whole, each held the page for a tenth of a
// second) holds only its columns in view, and as many again on each side,
// in a <span> whose data-desde is the first of them (from 0). The whole
// text is the test hook's (velmorPrueba.textos, page.js). A table (#tabla,
// #tabla-minimo) holds its header row and the rows in view, their cells
// the tab-separated fields, a field longer than kLongLine cut there and
// ended by "…". A table may show only its first rows (the steps done so
// far, #pasos: showRows), the last of them marked and kept in view.
'use strict';

// Every line and every row the same height, in pixels (velmor.css).
const kLineHeight = 17;

const kLongLine = 1000;

// `then` once a frame at most while `element` scrolls.
function onScrolled(element, then) {
  let queued = false;
  element.addEventListener('scroll', () => {
    if (queued) return;
    queued = true;
    requestAnimationFrame(() => {
      queued = false;
      then();
    });
  });
}

class VirtualText {
  // `box` scrolls; `shown` (inside it) holds the lines in view.
  constructor(box, shown, {table = false} = {}) {
    this.box = box;
    this.shown = shown;
    this.table = table;
    this.tall = document.createElement('div');
    this.tall.className = 'alto';
    box.prepend(this.tall);
    this.set(null);
    onScrolled(box, () => this.render());
  }

  // `lines` as linesOf gives them, or null for nothing.
  set(lines) {
    this.lines = lines;
    this.shownRows = Infinity;
    this.first = this.end = -1;
    this.fitHeight();
    this.tall.style.width = lines && !this.table ? `${lines.widest + 1}ch` : '0';
    if (this.table) {
      const columns = lines ? lines.columns : [];
      this.shown.replaceChildren();
      const group = this.shown.appendChild(document.createElement('colgroup'));
      for (const width of columns) {
        group.appendChild(document.createElement('col')).style.width =
          `calc(${Math.min(width, kLongLine + 1)}ch + 1.2em)`;
      }
      this.head = this.shown.createTHead().insertRow();
      this.body = this.shown.createTBody();
      this.shown.style.width = 'max-content';
    }
    this.box.scrollTop = 0;
    this.render();
  }

  fitHeight() {
    this.tall.style.height = `${(this.count() + (this.table ? 1 : 0)) * kLineHeight}px`;
  }

  // How many lines (for a table: rows below its header) are shown.
  count() {
    if (!this.lines) return 0;
    return Math.min(this.shownRows, this.lines.starts.length - 1 - (this.table ? 1 : 0));
  }

  // A table's first `rows` rows alone, the last marked and scrolled into
  // view.
  showRows(rows) {
    this.shownRows = rows;
    this.fitHeight();
    const bottom = (rows + 1) * kLineHeight;
    if (bottom > this.box.scrollTop + this.box.clientHeight) {
      this.box.scrollTop = bottom - this.box.clientHeight;
    } else if (rows > 0 && rows * kLineHeight < this.box.scrollTop + kLineHeight) {
      this.box.scrollTop = (rows - 1) * kLineHeight;
    }
    this.first = this.end = -1;
    this.render();
  }

  // Line `i` (from 0) of the whole text, without its line end.
  line(i) {
    const {bytes, starts} = this.lines;
    let end = starts[i + 1];
    if (end > starts[i] && bytes[end - 1] === 10) --end;
    return kDecoder.decode(bytes.subarray(starts[i], end));
  }

  // Columns `from` to `to` (UTF-16 units, from 0) of line `i`: only those
  // bytes decoded, for a line of megabytes (the 60 names' S= is 3 MB).
  columns(i, from, to) {
    const {bytes, starts} = this.lines;
    let end = starts[i + 1];
    if (end > starts[i] && bytes[end - 1] === 10) --end;
    let at = starts[i], units = 0, begin = -1;
    for (; at < end && units < to; ++at) {
      const b = bytes[at];
      if ((b & 0xc0) === 0x80) continue;
      if (units === from) begin = at;
      units += b >= 0xf0 ? 2 : 1;
    }
    while (at < end && (bytes[at] & 0xc0) === 0x80) ++at;
    return begin < 0 ? '' : kDecoder.decode(bytes.subarray(begin, at));
  }

  // The whole text, as the module wrote it.
  text() {
    return this.lines ? kDecoder.decode(this.lines.bytes) : '';
  }

  // The width of a character of the lists' font, in pixels.
  static characterWidth(element) {
    if (!VirtualText.character) {
      const probe = element.appendChild(document.createElement('span'));
      probe.textContent = '0'.repeat(100);
      VirtualText.character = probe.getBoundingClientRect().width / 100 || 8;
      probe.remove();
    }
    return VirtualText.character;
  }

  render() {
    const count = this.count();
    const inView = Math.ceil(this.box.clientHeight / kLineHeight) + 1;
    const top = Math.floor(this.box.scrollTop / kLineHeight);
    const character = VirtualText.characterWidth(this.shown);
    const across = Math.ceil(this.box.clientWidth / character) + 1;
    const left = Math.floor(this.box.scrollLeft / character);
    // Only once the view nears an edge of the lines put in, or of the
    // columns put in of a long line.
    if (this.first >= 0 && top >= this.first && top + inView <= this.end &&
        (top - this.first >= inView || this.first === 0) &&
        (this.end - top - inView >= inView || this.end === count) &&
        (!this.cut || (left >= this.from && left + across <= this.to))) {
      return;
    }
    const first = Math.max(0, top - inView);
    const end = Math.min(count, top + 2 * inView);
    this.first = first;
    this.end = end;
    if (this.table) {
      this.renderTable(first, end);
      return;
    }
    this.shown.style.top = `${first * kLineHeight}px`;
    this.shown.dataset.primera = String(first);
    this.from = Math.max(0, left - across);
    this.to = left + 2 * across;
    this.cut = false;
    if (!this.lines) {
      this.shown.textContent = '';
      return;
    }
    const pieces = [];
    const {bytes, starts} = this.lines;
    let run = first;  // lines not yet put in, up to the next long one
    const flush = (i) => {
      if (i > run) pieces.push(kDecoder.decode(bytes.subarray(starts[run], starts[i])));
    };
    for (let i = first; i < end; ++i) {
      if (starts[i + 1] - starts[i] <= kLongLine) continue;
      flush(i);
      run = i + 1;
      this.cut = true;
      // Columns as UTF-16 units: a name outside the BMP shifts its line by
      // a column.
      const span = document.createElement('span');
      span.dataset.desde = String(this.from);
      span.style.paddingLeft = `${this.from}ch`;
      span.textContent = `${this.columns(i, this.from, this.to)}\n`;
      pieces.push(span);
    }
    flush(end);
    this.shown.replaceChildren(...pieces);
  }

  renderTable(first, end) {
    const fill = (row, text, tag) => {
      for (const field of text.split('\t')) {
        row.appendChild(document.createElement(tag)).textContent =
          field.length > kLongLine ? `${field.slice(0, kLongLine)}…` : field;
      }
    };
    this.head.replaceChildren();
    this.body.replaceChildren();
    if (!this.lines || this.lines.starts.length < 2) return;
    fill(this.head, this.line(0), 'th');
    for (let i = first; i < end; ++i) {
      const row = this.body.insertRow();
      fill(row, this.line(i + 1), 'td');
      if (i + 1 === this.shownRows) row.className = 'actual';
    }
    // The header stands at the top of the box (sticky), the rows below it.
    this.shown.style.top = `${first * kLineHeight}px`;
    this.shown.dataset.primera = String(first);
  }
}

const kDecoder = new TextDecoder();
