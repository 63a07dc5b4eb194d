'use strict';

// The bar "Schritt für Schritt": the last run's steps one at a time, as the desktop's step
// panel shows them. The steps, their pictures, their log lines and what a click on the picture
// picks all come from the core; the bar only asks and shows.
const kPlayInterval = 1000;  // one step per second

class StepBar {
  constructor(main) {
    this.main = main;
    this.program = main.program;
    const $ = (id) => document.getElementById(id);
    this.bar = $('Schritte');
    this.position = $('stepPosition');
    this.caption = $('stepCaption');
    this.slider = $('stepSlider');
    this.play = $('stepPlay');
    this.moves = [$('stepFirst'), $('stepBack'), $('stepForward'), $('stepLast')];
    this.steps = [];
    this.chosen = 0;  // 0: none, the whole picture
    this.timer = null;

    $('stepClose').addEventListener('click', () => this.close());
    $('stepFirst').addEventListener('click', () => this.choose(1));
    $('stepBack').addEventListener('click', () => this.choose(this.chosen - 1));
    $('stepForward').addEventListener('click', () => this.choose(this.chosen + 1));
    $('stepLast').addEventListener('click', () => this.choose(this.steps.length));
    this.play.addEventListener('click', () => this.togglePlaying());
    this.slider.addEventListener('input', () => this.choose(Number(this.slider.value)));
    // The buttons take the focus on a click but the bar's keys stay the bar's: Space on a
    // focused button would otherwise press that button.
    this.bar.addEventListener('keydown', (event) => this.key(event));
    // A tap or click on a virtual point or a leg chooses its step.
    main.picture.canvas.addEventListener('click', (event) => this.pick(event));
  }

  isOpen() {
    return !this.bar.hidden;
  }

  open() {
    this.bar.hidden = false;
    this.setRun();
    this.bar.scrollIntoView({ block: 'nearest' });
    this.bar.focus({ preventScroll: true });
    this.choose(1);
  }

  close() {
    if (!this.isOpen()) return;
    this.stop();
    this.bar.hidden = true;
    this.showWhole();
    this.main.log.markLines(-1, 0);
  }

  // A new run (or the cleared picture): its steps, none chosen; the run drew the whole picture.
  afterRun() {
    if (!this.isOpen()) return;
    this.stop();
    this.setRun();
  }

  setRun() {
    this.steps = this.program.steps();
    this.chosen = 0;
    this.slider.max = String(Math.max(1, this.steps.length));
    this.main.log.markLines(-1, 0);
    this.update();
  }

  // The picture was drawn again at a new size: the chosen step drawn again on it.
  redrawn() {
    if (this.isOpen() && this.chosen > 0) this.main.picture.replay(list(this.program.stepPicture(this.chosen)));
  }

  choose(k) {
    if (!this.steps.length) return;
    this.chosen = Math.min(this.steps.length, Math.max(1, k));
    this.main.picture.replay(list(this.program.stepPicture(this.chosen)));
    const lines = this.program.stepLines(this.chosen);
    this.main.log.markLines(lines.first, lines.count);
    this.update();
  }

  showWhole() {
    if (this.steps.length && this.main.showsFigure) this.main.picture.replay(list(this.program.wholePicture()));
  }

  update() {
    const any = this.steps.length > 0;
    for (const button of [...this.moves, this.play]) button.disabled = !any;
    this.slider.disabled = !any;
    if (!any) {
      this.position.textContent = '';
      this.caption.textContent = 'Noch keine Konstruktion: erst „Zeichnen“ wählen.';
      return;
    }
    if (this.chosen === 0) {
      this.position.textContent = `${this.steps.length} Schritte`;
      this.caption.textContent = 'Die ganze Konstruktion';
      return;
    }
    this.slider.value = String(this.chosen);
    this.slider.setAttribute('aria-valuetext', `Schritt ${this.chosen} von ${this.steps.length}`);
    this.position.textContent = `Schritt ${this.chosen} von ${this.steps.length}:`;
    this.caption.textContent = this.steps[this.chosen - 1].caption;
  }

  playing() {
    return this.timer !== null;
  }

  togglePlaying() {
    if (this.playing()) {
      this.stop();
      return;
    }
    if (!this.steps.length) return;
    if (this.chosen === 0 || this.chosen >= this.steps.length) this.choose(1);  // from the start
    this.timer = setInterval(() => {
      if (this.chosen >= this.steps.length) this.stop();
      else this.choose(this.chosen + 1);
    }, kPlayInterval);
    this.play.textContent = 'Anhalten';
    this.play.setAttribute('aria-pressed', 'true');
  }

  stop() {
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
    this.play.textContent = 'Abspielen';
    this.play.setAttribute('aria-pressed', 'false');
  }

  key(event) {
    if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    // The slider moves by its own arrow keys; Space and the step keys are the bar's.
    const actions = {
      ArrowLeft: () => this.choose(this.chosen - 1),
      ArrowRight: () => this.choose(this.chosen + 1),
      Home: () => this.choose(1),
      End: () => this.choose(this.steps.length),
      ' ': () => this.togglePlaying(),
    };
    const action = actions[event.key];
    if (!action || event.target.id === 'stepClose') return;
    event.preventDefault();
    action();
  }

  pick(event) {
    if (!this.isOpen() || !this.steps.length || this.main.figureDrag.moved) return;
    const rect = this.main.picture.canvas.getBoundingClientRect();
    const x = Math.floor(event.clientX - rect.left), y = Math.floor(event.clientY - rect.top);
    const k = this.program.stepAt(this.chosen || this.steps.length, x, y);
    if (k > 0) this.choose(k);
  }
}
