// The bar "Schritt für Schritt": the last run's steps one at a time, as the desktop's step
// panel shows them. The steps, their pictures, their log lines, what a click on the picture
// picks and the player itself (the chosen step, the moves, the keys, playing, the texts) all
// come from the core; the bar passes on its buttons, keys and timer and shows the state.
import { list } from './core_values.js';

export class StepBar {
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
    this.state = this.program.stepState();
    this.timer = null;

    $('stepClose').addEventListener('click', () => this.close());
    for (const [id, action] of [['stepFirst', 'first'], ['stepBack', 'back'], ['stepForward', 'forward'],
                                ['stepLast', 'last'], ['stepPlay', 'play']]) {
      $(id).addEventListener('click', () => this.act(() => this.program.stepAction(action)));
    }
    this.slider.addEventListener('input', () => this.choose(Number(this.slider.value)));
    // The buttons take the focus on a click but the bar's keys stay the bar's: Space on a
    // focused button would otherwise press that button.
    this.bar.addEventListener('keydown', (event) => this.key(event));
    // A tap or click on a virtual point or a leg chooses its step.
    main.picture.canvas.addEventListener('click', (event) => this.pick(event));
  }

  get chosen() {
    return this.state.chosen;
  }

  isOpen() {
    return !this.bar.hidden;
  }

  open() {
    this.openAt(1);
  }

  // As the desktop's panel: a step beyond the run's last shows the last.
  openAt(k) {
    this.bar.hidden = false;
    this.setRun();
    this.bar.scrollIntoView({ block: 'nearest' });
    this.bar.focus({ preventScroll: true });
    this.choose(k);
  }

  close() {
    if (!this.isOpen()) return;
    this.act(() => this.program.stepAction('stop'));
    this.bar.hidden = true;
    this.showWhole();
    this.main.log.markLines(-1, 0);
  }

  // The step a saved scene keeps: the chosen one while the bar is open, else none.
  shownStep() {
    return this.isOpen() ? this.chosen : 0;
  }

  // A new run (or the cleared picture): its steps, none chosen; the run drew the whole picture.
  afterRun() {
    if (this.isOpen()) this.setRun();
  }

  setRun() {
    this.program.resetStepPlayer();
    this.state = this.program.stepState();
    this.followPlaying();
    this.slider.max = String(Math.max(1, this.state.count));
    this.main.log.markLines(-1, 0);
    this.update();
  }

  // The picture was drawn again at a new size: the chosen step drawn again on it.
  redrawn() {
    if (this.isOpen() && this.chosen > 0) this.main.picture.replay(list(this.program.stepPicture(this.chosen)));
  }

  choose(k) {
    this.act(() => this.program.chooseStep(k), true);
  }

  // One of the player's moves; a step chosen by the user is shown again even where it stays.
  act(move, isStep = false) {
    const before = this.chosen;
    move();
    this.state = this.program.stepState();
    if (this.chosen > 0 && (isStep || this.chosen !== before)) {
      this.main.picture.replay(list(this.program.stepPicture(this.chosen)));
      const lines = this.program.stepLines(this.chosen);
      this.main.log.markLines(lines.first, lines.count);
    }
    this.followPlaying();
    this.update();
  }

  // The timer beats while the player plays, and only then.
  followPlaying() {
    if (this.state.playing && this.timer === null) {
      this.timer = setInterval(() => this.act(() => this.program.stepAction('tick')), this.state.interval);
    } else if (!this.state.playing && this.timer !== null) {
      clearInterval(this.timer);
      this.timer = null;
    }
  }

  showWhole() {
    if (this.state.count && this.main.showsFigure) this.main.picture.replay(list(this.program.wholePicture()));
  }

  update() {
    const { count, chosen, playing } = this.state;
    for (const button of [...this.moves, this.play]) button.disabled = count === 0;
    this.slider.disabled = count === 0;
    this.position.textContent = this.state.position;
    this.caption.textContent = this.state.caption;
    this.play.textContent = this.state.play;
    this.play.setAttribute('aria-pressed', String(playing));
    if (chosen > 0) {
      this.slider.value = String(chosen);
      this.slider.setAttribute('aria-valuetext', this.state.position);
    }
  }

  key(event) {
    if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    if (event.key === 'Escape') {  // as on the desktop; the picture takes the keys
      event.preventDefault();
      this.close();
      this.main.picture.canvas.focus({ preventScroll: true });
      return;
    }
    // The slider moves by its own arrow keys; Space and the step keys are the player's.
    if (event.target.id === 'stepClose') return;
    this.act(() => {
      if (this.program.stepKey(event.key)) event.preventDefault();
    });
  }

  pick(event) {
    if (!this.isOpen() || !this.state.count || this.main.figureDrag.moved) return;
    const rect = this.main.picture.canvas.getBoundingClientRect();
    const x = Math.floor(event.clientX - rect.left), y = Math.floor(event.clientY - rect.top);
    const k = this.program.stepAt(this.chosen || this.state.count, x, y);
    if (k > 0) this.choose(k);
  }
}
