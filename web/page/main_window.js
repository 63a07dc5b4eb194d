'use strict';

// The main window: wires the controls to one program state of the core. All construction,
// number reading and view logic is the core's; this file only moves texts and clicks.

class MainWindow {
  constructor(program) {
    this.program = program;
    const $ = (id) => document.getElementById(id);
    this.eWinkel = $('eWinkel');
    this.eAnz = $('eAnz');
    this.cbvirtPkt = $('cbvirtPkt');
    this.cbHilfslinien = $('cbHilfslinien');
    this.rgItem1 = $('rgItem1');
    this.panels = [...$('StatusBar').children];
    this.count = 1;
    this.showsFigure = false;  // handles are grabbed only on a drawn figure

    const canvas = $('bild');
    this.picture = new Picture(canvas);
    program.setPictureSize(this.picture.width, this.picture.height);
    this.log = new LogPanel(program);
    this.options = new OptionsDialog(program);
    this.colors = new ColorDialog(program);
    this.colors.onClosed = () => this.draw();

    this.lastRun = undefined;  // the controls of the last run, for drawing it again at a new size
    this.layout = new PictureLayout(this);
    this.announcer = new Announcer(this);
    this.files = new SceneFiles(this);
    this.figureDrag = new FigureDrag(this);
    this.stepBar = new StepBar(this);

    const menuActions = {
      Zeichnen1: () => this.draw(),
      BildLschen1: () => this.clearPicture(),
      Optionen2: () => this.options.open(),
      Farbwahl1: () => this.colors.open(),
      Log1: () => this.log.show(),
      Logdrucken1: () => this.log.print(),
      Loglschen1: () => this.log.clear(),
      Schritte1: () => this.stepBar.open(),
    };
    for (const [id, action] of Object.entries(menuActions)) {
      $(id).addEventListener('click', () => {
        closeMenus();
        action();
      });
    }
    setUpMenus();

    $('bZeichnen').addEventListener('click', () => this.draw());
    $('bLoeschen').addEventListener('click', () => this.clearPicture());
    for (const button of $('Panel1').querySelectorAll('.nav')) {
      button.addEventListener('click', () => this.navigate(Number(button.dataset.step)));
    }

    // Auxiliary lines are never shown without the virtual images.
    this.cbvirtPkt.addEventListener('change', () => {
      this.cbHilfslinien.checked = this.cbvirtPkt.checked;
      this.cbHilfslinien.disabled = !this.cbvirtPkt.checked;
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

    canvas.addEventListener('mousemove', (event) => {
      const x = Math.floor(event.offsetX), y = Math.floor(event.offsetY);
      this.panels[5].textContent = this.program.mouseReadout(x, y);
    });
    // The panels' own surfaces and the status bar empty the read-out; their controls do not.
    for (const id of ['Panel1', 'Panel2', 'Panel3']) {
      $(id).addEventListener('mousemove', (event) => {
        if (event.target === event.currentTarget) this.panels[5].textContent = '';
      });
    }
    $('StatusBar').addEventListener('mousemove', () => { this.panels[5].textContent = ''; });

    window.addEventListener('resize', () => this.picture.fitToScreen());
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener('change', () => this.picture.fitToScreen());

    for (let panel = 0; panel <= 2; panel++) {
      this.panels[panel].textContent = program.statusText(panel);
    }
  }

  stepCount(delta) {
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
    };
  }

  // The controls show a scene's (an opened file's).
  showControls(controls) {
    this.eWinkel.value = controls.winkel;
    this.setCount(controls.anzahl);
    this.eAnz.value = String(controls.anzahl);
    this.cbvirtPkt.checked = controls.virtuellePunkte;
    this.cbHilfslinien.checked = controls.hilfslinien;
    this.cbHilfslinien.disabled = !controls.virtuellePunkte;
    const single = controls.strahlengaenge === 'einzeln' ? 1 : 0;
    document.querySelector(`input[name="strahlengang"][value="${single}"]`).checked = true;
  }

  draw() {
    const controls = this.controls();
    const result = this.program.draw(controls);
    this.lastRun = controls;
    this.announcer.afterRun(result);
    this.picture.replay(list(result.canvas));
    this.showsFigure = true;
    this.log.refresh();
    this.stepBar.afterRun();
    if (result.message) {
      const focus = result.focus ? document.getElementById(result.focus) : null;
      const hint = focus === this.eWinkel ? this.program.separatorHint(this.eWinkel.value) : '';
      MessageBox.show(result.message, focus, hint);
    }
  }

  clearPicture() {
    this.picture.replay(list(this.program.clearPicture()));
    this.showsFigure = false;
    this.stepBar.afterRun();
    this.announcer.cleared();
  }

  // The figure for the controls' current values, without log or message; a refused run keeps
  // the last picture.
  drawLive() {
    const ops = this.program.drawLive(this.controls());
    if (ops) this.picture.replay(list(ops));
  }

  navigate(step) {
    const result = this.program.navigate(step);
    if (result.panel >= 0) this.panels[result.panel].textContent = result.text;
    if (result.message) {
      MessageBox.show(result.message);
      return false;
    }
    this.draw();
    return true;
  }
}

// Menus open on click and close on a click elsewhere or Escape.
function setUpMenus() {
  for (const title of document.querySelectorAll('.menu-title')) {
    title.addEventListener('click', (event) => {
      const menu = title.parentElement;
      const wasOpen = menu.classList.contains('open');
      closeMenus();
      if (!wasOpen) {
        menu.classList.add('open');
        menu.querySelector('.menu-items button').focus();
      }
      event.stopPropagation();
    });
    title.addEventListener('mouseenter', () => {
      if (document.querySelector('.menu.open') && !title.parentElement.classList.contains('open')) {
        closeMenus();
        title.parentElement.classList.add('open');
      }
    });
  }
  // Up and Down move through an open menu's items.
  for (const items of document.querySelectorAll('.menu-items')) {
    items.addEventListener('keydown', (event) => {
      if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
      event.preventDefault();
      const buttons = [...items.querySelectorAll('button')];
      const i = buttons.indexOf(document.activeElement);
      const step = event.key === 'ArrowDown' ? 1 : buttons.length - 1;
      buttons[(i + step) % buttons.length].focus();
    });
  }
  document.addEventListener('click', closeMenus);
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') closeMenus();
    // Alt and the underlined letter open a menu.
    if (event.altKey && !event.ctrlKey) {
      const ids = { d: 'Datei1', x: 'Optionen1', f: 'Fenster1' };
      const id = ids[event.key.toLowerCase()];
      if (id) {
        event.preventDefault();
        document.getElementById(id).click();
      }
    }
  });
}

function closeMenus() {
  for (const menu of document.querySelectorAll('.menu.open')) {
    const hadFocus = menu.querySelector('.menu-items').contains(document.activeElement);
    menu.classList.remove('open');
    if (hadFocus) MenuFocus.restore(menu);
  }
}

// Start: one program state with the user's separator; the default figure is drawn at once.
async function start() {
  let program;
  try {
    performance.mark('spiegelung-scripts');
    const core = await createSpiegelung();
    performance.mark('spiegelung-core');
    program = new core.Program();
  } catch (error) {
    document.body.prepend(Object.assign(document.createElement('p'), {
      className: 'load-error',
      textContent: 'Das Programm konnte nicht geladen werden.',
    }));
    throw error;
  }
  program.setDecimal(kUserDecimal);  // read in the page's head
  const window_ = new MainWindow(program);
  window_.draw();
  performance.mark('spiegelung-drawn');  // load-to-figure time, read by the measurement
  window.spiegelung = { program, mainWindow: window_ };
  document.documentElement.dataset.ready = 'true';
  // On a touch screen a focused field would open the on-screen keyboard at once.
  if (!matchMedia('(pointer: coarse)').matches) window_.eAnz.focus({ preventScroll: true });
}

start();
