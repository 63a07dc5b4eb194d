// What a screen reader hears: the picture's text alternative, written by the core from the
// scene and the run, and a polite announcement of each run's result or message.
export class Announcer {
  constructor(main) {
    this.main = main;
    this.region = document.getElementById('announce');
  }

  afterRun(result) {
    const words = result.description;
    if (words) this.main.picture.canvas.setAttribute('aria-label', words);
    this.say(result.message || words);
  }

  cleared() {
    const words = this.main.program.describeCleared();
    this.main.picture.canvas.setAttribute('aria-label', words);
    this.say(words);
  }

  // The same text again is still news: a changed text is what a live region announces.
  say(text) {
    this.region.textContent = this.region.textContent === text ? `${text}\u00a0` : text;
  }
}
