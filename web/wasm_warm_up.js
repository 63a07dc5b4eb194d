// V8 compiles a WebAssembly function on its first call, on the thread that makes the call. A
// module compiled from the same bytes as one already compiled is that module again, with its
// code, in every thread of the page. Started as a worker by the page (web/page/main.js) once
// the page's own compile is done, this script makes the calls of a first figure on its own
// thread and says when it is done: the page's first figure then finds the code compiled
// instead of compiling it in long tasks.
if (typeof WorkerGlobalScope !== 'undefined') {
  createSpiegelung().then((core) => {
    const program = new core.Program();
    program.setPictureSize(515, 391);
    program.startView(515, 391);
    for (let panel = 0; panel <= 2; panel++) program.statusText(panel);
    const controls = core.defaultControls();
    program.draw(controls);
    program.drawLive(controls);
    program.logLines();
    program.optionTexts();
    program.resetStepPlayer();
    program.stepState();
    program.stepPicture(1);
    program.handleAt(0, 0);
  }).catch((error) => {
    console.warn('Spiegelung: Vorbereitung im Hintergrund fehlgeschlagen', error);  // costs time only
  }).finally(() => postMessage('warm'));
}
