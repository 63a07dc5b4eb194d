// The main window, the page's one context: it holds the core's program state and every part
// of the page, each of which gets the window and reaches the others through it. All
// construction, number reading and view logic is the core's; the page only moves texts and
// clicks. What the first figure needs is built at once; the rest (menus, log, dialogs, files,
// dragging, the step bar) is set up after the figure is drawn.
import { Announcer } from './announce.js';
import { list } from './core_values.js';
import { ColorDialog, OptionsDialog } from './dialogs.js';
import { FigureDrag } from './drag.js';
import { Exercise } from './exercise.js';
import { SceneFiles } from './files.js';
import { HelpDialogs } from './help.js';
import { PictureLayout } from './layout.js';
import { SceneLinks } from './link.js';
import { LogPanel } from './log_panel.js';
import { buildMenuBar, Menus } from './menus.js';
import { MessageBox } from './message_box.js';
import { takeDashDot } from './drawing_ops.js';
import { Picture } from './picture.js';
import { StepBar } from './step_bar.js';
import { UndoCommands } from './undo.js';
import { Worksheet } from './worksheet.js';

const $ = (id) => document.getElementById(id);

export class MainWindow {
  constructor(program, core) {
    this.program = program;
    this.core = core;
    this.eWinkel = $('eWinkel');
    this.eAnz = $('eAnz');
    this.cbvirtPkt = $('cbvirtPkt');
    this.cbHilfslinien = $('cbHilfslinien');
    this.rgItem1 = $('rgItem1');
    this.imageCount = $('bildZahl');
    this.panels = [...$('StatusBar').children];
    this.count = 1;
    this.showsFigure = false;  // handles are grabbed only on a drawn figure
    this.lastRun = undefined;  // the controls of the last run, for drawing it again at a new size

    // The menu bar from the core's table, before anything can reach it; its commands come later.
    buildMenuBar($('MainMenu1'), core.menuTable());
    takeDashDot(core);
    this.messages = new MessageBox();
    this.picture = new Picture($('bild'));
    program.setPictureSize(this.picture.width, this.picture.height);
    this.layout = new PictureLayout(this);
    this.announcer = new Announcer(this);
    this.showStatus([0, 1, 2]);
  }

  // The parts the first figure does not need, each set up in a task of its own.
  laterParts() {
    return [
      () => this.setUpControls(),
      () => { this.log = new LogPanel(this); },
      () => {
        this.options = new OptionsDialog(this);
        this.colors = new ColorDialog(this);
        this.colors.onClosed = () => this.draw();
        this.options.onClosed = () => this.sceneChanged();
      },
      () => { this.menus = new Menus(); },
      () => { this.files = new SceneFiles(this); },
      () => { this.figureDrag = new FigureDrag(this); },
      () => { this.stepBar = new StepBar(this); },
      () => { this.help = new HelpDialogs(); },
      () => { this.exercise = new Exercise(this, this.core); },
      () => { this.worksheet = new Worksheet(this); },
      () => this.bindMenus(),
      () => { this.undo = new UndoCommands(this); },
      // Last: a link's scene opens with every part of the page there.
      () => { this.links = new SceneLinks(this); },
    ];
  }

  setUpControls() {
    $('bZeichnen').addEventListener('click', () => this.draw());
    $('bLoeschen').addEventListener('click', () => this.clearPicture());
    for (const button of $('Panel1').querySelectorAll('.nav[data-step]')) {
      button.addEventListener('click', () => this.navigate(button.dataset.step));
    }
    $('bEinpassen').addEventListener('click', () => this.fitFigure());

    // Auxiliary lines are never shown without the virtual images.
    this.cbvirtPkt.addEventListener('change', () => {
      // The core's coupling: the auxiliary lines follow, and are offered only with the points.
      const controls = this.core.withVirtualPoints(this.controls(), this.cbvirtPkt.checked);
      this.cbHilfslinien.checked = controls.hilfslinien;
      this.cbHilfslinien.disabled = !this.core.auxiliaryLinesOffered(controls);
    });

    for (const button of $('udAnz').querySelectorAll('button')) {
      button.addEventListener('mousedown', (event) => event.preventDefault());  // focus stays
      button.addEventListener('click', () => this.stepCount(Number(button.dataset.delta)));
    }
    this.eAnz.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
        event.preventDefault();
        this.stepCount(event.key === 'ArrowUp' ? 1 : -1);
      }
    });
    // A typed whole number from 0 to 10 becomes the count; any other text leaves the last one.
    this.eAnz.addEventListener('input', () => {
      const count = this.program.readReflectionCount(this.eAnz.value);
      if (count !== null) this.setCount(count);
    });
    this.eAnz.addEventListener('blur', () => { this.eAnz.value = String(this.count); });

    this.picture.canvas.addEventListener('mousemove', (event) => {
      if (this.exercise?.running) return;  // the task's view is not the program's
      // The pixel a press there grabs (drag.js): offsetX rounds where clientX does not.
      const box = this.picture.canvas.getBoundingClientRect();
      const x = Math.floor(event.clientX - box.left), y = Math.floor(event.clientY - box.top);
      this.panels[5].textContent = this.program.mouseReadout(x, y);
    });
    // The panels' own surfaces and the status bar empty the read-out; their controls do not.
    for (const id of ['Panel1', 'Panel2', 'Panel3']) {
      $(id).addEventListener('mousemove', (event) => {
        if (event.target === event.currentTarget) this.panels[5].textContent = '';
      });
    }
    $('StatusBar').addEventListener('mousemove', () => { this.panels[5].textContent = ''; });

    // A changed field is a changed scene, for the history entry (link.js).
    for (const id of ['Panel2', 'Schritte']) {
      $(id).addEventListener('change', () => this.sceneChanged());
      // A check box's input comes before its change handler has set the others.
      $(id).addEventListener('input', (event) => {
        if (event.target.type === 'text' || event.target.type === 'range') this.sceneChanged();
      });
    }
    $('Schritte').addEventListener('click', () => this.sceneChanged());

    window.addEventListener('resize', () => this.picture.fitToScreen());
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener('change', () => this.picture.fitToScreen());
  }

  bindMenus() {
    const menuActions = {
      Zeichnen1: () => this.draw(),
      BildLschen1: () => this.clearPicture(),
      Optionen2: () => this.options.open(),
      Farbwahl1: () => this.colors.open(),
      FigurEinpassen1: () => this.fitFigure(),
      DickeLinien1: () => this.toggleOption('DickeLinien1'),
      AlleBilder1: () => this.toggleOption('AlleBilder1'),
      Log1: () => this.log.show(),
      Logdrucken1: () => this.log.print(),
      Loglschen1: () => this.log.clear(),
      Schritte1: () => this.stepBar.open(),
      Aufgabe1: () => this.exercise.toggle(),
      Kurzanleitung1: () => this.help.open('dlgHilfe'),
      Ueber1: () => this.help.open('dlgUeber'),
    };
    for (const [id, action] of Object.entries(menuActions)) this.menus.bind(id, action);
  }

  showStatus(panels) {
    for (const panel of panels) this.panels[panel].textContent = this.program.statusText(panel);
  }

  stepCount(delta) {
    if (this.eAnz.readOnly) return;  // locked by the link
    const next = this.program.stepReflectionCount(this.count, delta);
    if (next !== this.count) this.setCount(next);
    this.eAnz.value = String(this.count);
  }

  // Every change of the count renames the single-path item, so it always names the path that
  // a single-path run draws.
  setCount(value) {
    this.count = value;
    this.rgItem1.textContent = this.program.singlePathText(value);
  }

  // The run's controls as the core takes them, keyed as a scene file keys them.
  controls() {
    return {
      winkel: this.eWinkel.value,
      anzahl: this.count,
      virtuellePunkte: this.cbvirtPkt.checked,
      hilfslinien: this.cbHilfslinien.checked,
      strahlengaenge: document.querySelector('input[name="strahlengang"]:checked').value === '1' ? 'einzeln' : 'alle',
      dickeLinien: $('DickeLinien1').getAttribute('aria-checked') === 'true',
      alleBilder: $('AlleBilder1').getAttribute('aria-checked') === 'true',
    };
  }

  // The controls show a scene's (an opened file's).
  showControls(controls) {
    this.eWinkel.value = controls.winkel;
    this.setCount(controls.anzahl);
    this.eAnz.value = String(controls.anzahl);
    this.cbvirtPkt.checked = controls.virtuellePunkte;
    this.cbHilfslinien.checked = controls.hilfslinien;
    this.cbHilfslinien.disabled = !this.core.auxiliaryLinesOffered(controls);
    const single = controls.strahlengaenge === 'einzeln' ? 1 : 0;
    document.querySelector(`input[name="strahlengang"][value="${single}"]`).checked = true;
    $('DickeLinien1').setAttribute('aria-checked', String(controls.dickeLinien));
    $('AlleBilder1').setAttribute('aria-checked', String(controls.alleBilder));
  }

  // A scene the core opened (openScene, openLink): the controls, the option fields and the view
  // show it, a run draws it, at its step where it has one.
  showOpenedScene(result) {
    this.showControls(result.controls);
    this.options.showValues();
    this.showStatus([0, 1, 2]);
    this.draw();
    // As on the desktop: a refused run has no steps to show.
    if (result.schritt > 0 && this.program.steps().length > 0) this.stepBar.openAt(result.schritt);
    this.sceneChanged();
  }

  sceneChanged() {
    this.links?.record();
    this.undo?.update();
  }

  // After "Rückgängig" or "Wiederholen" took back a change of the scene: the controls and the
  // option fields show the program's, and a run draws it as "Zeichnen" does.
  showProgramScene() {
    const controls = this.program.controls();
    this.showControls(controls);
    this.options.showValues();
    this.draw(controls);
  }

  // "Dicke Linien", "Alle Bilder": a shown figure is drawn again at once, as the zoom buttons
  // draw it; a cleared picture takes the option at the next run.
  toggleOption(id) {
    const item = $(id);
    item.setAttribute('aria-checked', String(item.getAttribute('aria-checked') !== 'true'));
    if (this.showsFigure) this.draw();
    else this.sceneChanged();
  }

  // The core's count of images formed and seen, on the picture; hidden without one.
  showImageCount(text) {
    this.imageCount.textContent = text || '';
    this.imageCount.hidden = !text;
  }

  // A run of `controls`: the page's fields unless the program's own are given.
  draw(controls = this.controls()) {
    const result = this.program.draw(controls);
    this.lastRun = controls;
    this.announcer.afterRun(result);
    this.picture.replay(list(result.canvas));
    this.showImageCount(result.imageCount);
    this.showsFigure = true;
    this.log?.refresh();
    this.stepBar?.afterRun();
    this.sceneChanged();
    // A full log is told by the box once, then by the log panel's notice.
    const boxed = this.log ? this.log.afterRun(result.logFull) : true;
    if (result.message && boxed) {
      const focus = result.focus ? $(result.focus) : null;
      const hint = focus === this.eWinkel ? this.program.separatorHint(this.eWinkel.value) : '';
      this.messages.show(result.message, focus, hint);
    }
  }

  clearPicture() {
    this.picture.replay(list(this.program.clearPicture()));
    this.showImageCount('');
    this.showsFigure = false;
    this.stepBar?.afterRun();
    this.announcer.cleared();
  }

  // A live picture from the core (null: refused, the last picture stays).
  showLive(live) {
    if (!live) return false;
    this.picture.replay(list(live.canvas));
    this.showImageCount(live.imageCount);
    return true;
  }

  // The figure as large as it fits, centred: the way back from a far pan or zoom.
  fitFigure() {
    this.changeView(this.program.fitFigure());
  }

  // After a change of layout: the figure fitted where the view cuts it.
  fitCutFigure() {
    this.layout.fit();  // the picture's size under the new layout, not at the observer's turn
    const result = this.program.fitCutFigure();
    if (result) this.changeView(result);
  }

  // A zoom step about a picture pixel (the wheel's pointer, the fingers' midpoint).
  zoomAt(step, { x, y }) {
    return this.changeView(this.program.zoomAbout(step, x, y));
  }

  // After a change of scale and pan: the three panels and a run, or the message that refused it.
  changeView(result) {
    if (result.message) {
      this.messages.show(result.message);
      return false;
    }
    this.showStatus([0, 1, 2]);
    this.draw();
    return true;
  }

  navigate(step) {
    const result = this.program.navigate(step);
    if (result.panel >= 0) this.panels[result.panel].textContent = result.text;
    if (result.message) {
      this.messages.show(result.message);
      return false;
    }
    this.draw();
    return true;
  }
}
