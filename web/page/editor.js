// The editor of the automaton: the text area #afnd (its lines never wrap,
// so a line of the file is a line of the area), its line numbers beside it
// (#numeros, only those in view: a file may have 32,767 records), and the
// checker's problems (io/checker.h, run by the module on every load): each
// marked at its line's number, its message on hovering it, and listed in
// #problemas in file order, where a click selects the line (at the column,
// when the problem has one). The problems come as the module writes them
// (velmor_problems): line, column, "error" or "aviso", and the line shown.
'use strict';

// The list shows this many problems at most, then how many more there are.
const kMaxProblemsListed = 500;

class Editor {
  constructor(area, numbers, list, summary) {
    this.area = area;
    this.numbers = numbers;
    this.list = list;
    this.summary = summary;
    this.marks = new Map();  // line -> {kind, text}
    this.lines = 1;
    this.shownFrom = -1;
    area.addEventListener('scroll', () => this.renderNumbers());
    new ResizeObserver(() => {
      this.shownFrom = -1;
      this.renderNumbers();
    }).observe(area);
    list.addEventListener('click', (e) => {
      const item = e.target.closest('li[data-linea]');
      if (item) this.goTo(Number(item.dataset.linea), Number(item.dataset.columna));
    });
    this.counted();
  }

  // After the text changed: its lines counted anew.
  counted() {
    const text = this.area.value;
    let lines = 1;
    for (let at = text.indexOf('\n'); at !== -1; at = text.indexOf('\n', at + 1)) ++lines;
    this.lines = lines;
    this.shownFrom = -1;
    this.renderNumbers();
  }

  // The module's problem lines; '' for none.
  showProblems(text) {
    const problems = text.split('\n').filter((l) => l !== '').map((line) => {
      const [number, column, kind, ...message] = line.split('\t');
      return {line: Number(number), column: Number(column), kind, text: message.join('\t')};
    });
    this.marks.clear();
    for (const p of problems) {
      const mark = this.marks.get(p.line);
      if (!mark) this.marks.set(p.line, {kind: p.kind, text: p.text});
      else {
        if (p.kind === 'error') mark.kind = 'error';
        mark.text += '\n' + p.text;
      }
    }
    const errors = problems.filter((p) => p.kind === 'error').length;
    const warnings = problems.length - errors;
    const count = (n, one, many) => `${n} ${n === 1 ? one : many}`;
    this.summary.textContent = problems.length === 0 ? '' :
      [errors ? count(errors, 'error', 'errores') : '',
       warnings ? count(warnings, 'aviso', 'avisos') : ''].filter(Boolean).join(' y ') +
      ' en el archivo:';
    this.list.replaceChildren(...problems.slice(0, kMaxProblemsListed).map((p) => {
      const item = document.createElement('li');
      item.className = p.kind;
      item.textContent = p.text;
      if (p.line > 0) {
        item.dataset.linea = String(p.line);
        item.dataset.columna = String(p.column);
        item.tabIndex = 0;
      }
      return item;
    }));
    if (problems.length > kMaxProblemsListed) {
      const rest = document.createElement('li');
      rest.className = 'resto';
      rest.textContent = `… y ${problems.length - kMaxProblemsListed} problemas más`;
      this.list.appendChild(rest);
    }
    this.shownFrom = -1;
    this.renderNumbers();
  }

  // The numbers of the lines in view, and their marks.
  renderNumbers() {
    const first = Math.floor(this.area.scrollTop / kLineHeight);
    const count = Math.min(this.lines - first, Math.ceil(this.area.clientHeight / kLineHeight) + 1);
    const column = this.numbers.firstChild;
    column.style.transform = `translateY(${first * kLineHeight - this.area.scrollTop}px)`;
    if (first === this.shownFrom && column.childElementCount === Math.max(0, count)) return;
    this.shownFrom = first;
    const rows = [];
    for (let line = first + 1; line <= first + count; ++line) {
      const row = document.createElement('div');
      row.textContent = String(line);
      const mark = this.marks.get(line);
      if (mark) {
        row.className = mark.kind;
        row.title = mark.text;
      }
      rows.push(row);
    }
    column.replaceChildren(...rows);
  }

  // Selects line `line` (from 1): the character at `column` (from 1), or
  // the whole line for column 0, and scrolls it into view.
  goTo(line, column) {
    const text = this.area.value;
    let start = 0;
    for (let n = 1; n < line && start !== -1; ++n) start = text.indexOf('\n', start) + 1 || -1;
    if (start === -1) return;
    let end = text.indexOf('\n', start);
    if (end === -1) end = text.length;
    if (column > 0) {
      // Columns count characters; the area's offsets, UTF-16 units.
      let at = start, n = 1;
      for (const c of text.slice(start, end)) {
        if (n++ === column) {
          start = at;
          end = at + c.length;
          break;
        }
        at += c.length;
      }
    }
    this.area.focus();
    this.area.setSelectionRange(start, end);
    this.area.scrollTop = Math.max(0, (line - 1) * kLineHeight - this.area.clientHeight / 3);
  }
}
