'use strict';

// The picture takes the size its area gets from the layout (layout.css), in whole CSS pixels.
// When the layout changes it, the core's view gets the new size and the current figure is
// drawn again at that size, without a run in the log.
class PictureLayout {
  constructor(main) {
    this.main = main;
    this.area = main.picture.canvas.parentElement;
    this.fit();
    new ResizeObserver(() => this.fit()).observe(this.area);
  }

  fit() {
    const width = this.area.clientWidth, height = this.area.clientHeight;
    const picture = this.main.picture;
    if (width <= 0 || height <= 0 || (width === picture.width && height === picture.height)) return;
    const { program } = this.main;
    const run = this.main.lastRun;
    // Before the first run the view is chosen for the size; afterwards it is the user's.
    if (run === undefined) program.startView(width, height);
    else program.setPictureSize(width, height);
    let ops = null;
    if (run && this.main.showsFigure) {
      ops = program.drawLive(run);
    } else if (run) {
      ops = program.clearPicture();
    }
    picture.setSize(width, height, ops === null && run !== undefined);
    if (ops) picture.replay(list(ops));
    if (ops && this.main.stepBar) this.main.stepBar.redrawn();
  }
}
