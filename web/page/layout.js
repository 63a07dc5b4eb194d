// The picture takes the size its area gets from the layout (style.css), in whole CSS pixels.
// When the layout changes it, the core's view gets the new size and the current figure is
// drawn again at that size, without a run in the log. The sizes come from a ResizeObserver,
// whose callbacks run after the browser's own layout: reading them forces none.
export class PictureLayout {
  constructor(main) {
    this.main = main;
    this.area = main.picture.canvas.parentElement;
    // Settles with the first size the layout gives; the first figure waits for it.
    this.sized = new Promise((resolve) => {
      new ResizeObserver(() => {
        this.fit();
        resolve();
      }).observe(this.area);
    });
  }

  fit() {
    const width = this.area.clientWidth, height = this.area.clientHeight;
    const picture = this.main.picture;
    if (width <= 0 || height <= 0 || (width === picture.width && height === picture.height)) {
      picture.fitToScreen();  // the first size may be the element's own
      return;
    }
    const { program } = this.main;
    const run = this.main.lastRun;
    // Before the first run the view is chosen for the size; afterwards it is the user's.
    if (run === undefined) {
      program.startView(width, height);
      this.main.showStatus([0, 1, 2]);  // the panels name the view chosen
    } else {
      program.setPictureSize(width, height);
    }
    if (this.main.exercise?.running) {
      picture.setSize(width, height);
      this.main.exercise.redraw();  // the program's figure comes back when the task ends
      return;
    }
    this.redrawFigure(width, height);
  }

  // The program's figure (or the cleared picture) at the picture's current size.
  redrawFigure(width = this.main.picture.width, height = this.main.picture.height) {
    const { program } = this.main;
    const picture = this.main.picture;
    const run = this.main.lastRun;
    let live = null;
    if (run && this.main.showsFigure) {
      live = program.drawLive(run);
    } else if (run) {
      live = { canvas: program.clearPicture(), imageCount: '' };
    }
    picture.setSize(width, height, live === null && run !== undefined);
    if (this.main.showLive(live)) this.main.stepBar?.redrawn();
  }
}
