// "Arbeitsblatt": one A4 page to hand out, made by the core from the page's scene at the step
// the step bar shows. "Arbeitsblatt drucken…" fills the print section from the core's parts and
// the shown picture's drawing operations (the print style sheet shows only it);
// "Arbeitsblatt als PDF…" downloads the core's PDF.
import { WorksheetDialog } from './dialogs.js';
import { download } from './download.js';
import { pictureSvg } from './picture_svg.js';

export class Worksheet {
  constructor(main) {
    this.main = main;
    this.dialog = new WorksheetDialog(main);
    this.section = document.getElementById('worksheet');
    main.menus.bind('ArbeitsblattDrucken1', () => this.dialog.open((r) => this.print(r)));
    main.menus.bind('ArbeitsblattPdf1', () => this.dialog.open((r) => this.savePdf(r)));
    // Another print (the log's) shows its own section again.
    window.addEventListener('afterprint', () => document.body.classList.remove('print-worksheet'));
  }

  args({ title, steps }) {
    const m = this.main;
    return [m.controls(), m.stepBar.shownStep(), title, steps];
  }

  async savePdf(request) {
    const result = this.main.program.worksheetPdf(...this.args(request));
    if (!result.ok) {
      await this.main.messages.show(result.message);
      return;
    }
    download(new Blob([result.bytes], { type: 'application/pdf' }), 'arbeitsblatt.pdf');
  }

  async print(request) {
    const sheet = this.main.program.worksheetContent(...this.args(request));
    if (!sheet.ok) {
      await this.main.messages.show(sheet.message);
      return;
    }
    this.fill(sheet);
    document.body.classList.add('print-worksheet');
    window.print();
  }

  fill(sheet) {
    const make = (tag, text, className) => {
      const e = document.createElement(tag);
      if (text !== undefined) e.textContent = text;
      if (className) e.className = className;
      return e;
    };
    const picture = this.main.picture;
    const figure = make('div', undefined, 'worksheet-figure');
    // The SVG file's text without its XML declaration, scaled to the column's width.
    figure.innerHTML = pictureSvg(picture.shown, picture.width, picture.height).replace(/^<\?xml[^>]*>\s*/, '');
    const svg = figure.querySelector('svg');
    svg.removeAttribute('width');
    svg.removeAttribute('height');
    svg.setAttribute('role', 'img');
    svg.setAttribute('aria-label', sheet.title);

    const table = make('table', undefined, 'worksheet-values');
    const body = make('tbody');
    for (const { label, text } of sheet.values) {
      const row = make('tr');
      row.append(make('th', label), make('td', text));
      body.append(row);
    }
    table.append(body);

    const parts = [make('h1', sheet.title),
      make('p', `${sheet.nameLabel} ______________________   ${sheet.dateLabel} ____________`, 'worksheet-name'),
      figure, table];
    if (sheet.captions.length > 0) {
      // As many captions as the core's page holds; its last line names the others.
      const list = make('ol', undefined, 'worksheet-steps');
      list.append(...sheet.captions.map((c) => make('li', c)));
      parts.push(list);
      if (sheet.rest) parts.push(make('p', sheet.rest, 'worksheet-rest'));
    } else {
      const notes = make('div', undefined, 'worksheet-notes');
      notes.append(make('h2', sheet.notesHeading), ...Array.from({ length: 8 }, () => make('div', undefined, 'worksheet-line')));
      parts.push(notes);
    }
    this.section.replaceChildren(...parts);
    // A list of steps leaves the figure less height, as on the core's PDF page.
    this.section.classList.toggle('with-steps', sheet.captions.length > 0);
  }
}
