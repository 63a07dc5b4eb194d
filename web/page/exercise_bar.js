// The exercise's bar over the picture: the kind, the task's number, the count for "Wie viele
// Bilder?", the buttons, the tasks solved, the question and the feedback (read out politely).
const $ = (id) => document.getElementById(id);

export class ExerciseBar {
  constructor(exercise) {
    this.bar = $('Aufgabe');
    this.kindChoice = $('cbAufgabenArt');
    this.number = $('lAufgabenNr');
    this.countLabel = $('lAnzahlBilder');
    this.countField = $('eAnzahlBilder');
    this.checkButton = $('bPruefen');
    this.solved = $('lGeloest');
    this.question = $('lFrage');
    this.feedback = $('lRueckmeldung');
    // "Marke entfernen": a finger has no Delete key and no right button.
    this.removeButton = document.createElement('button');
    this.removeButton.type = 'button';
    this.removeButton.id = 'bMarkeEntfernen';
    this.removeButton.textContent = 'Marke entfernen';
    this.removeButton.disabled = true;
    this.checkButton.before(this.removeButton);

    this.kindChoice.addEventListener('change', () => exercise.start(this.kind(), exercise.core.seed()));
    this.removeButton.addEventListener('click', () => exercise.removeChosen());
    this.checkButton.addEventListener('click', () => exercise.check());
    $('bNeueAufgabe').addEventListener('click', () => exercise.newTask());
    $('bAufgabeBeenden').addEventListener('click', () => exercise.end());
    this.texts = exercise.texts;
    this.solved.textContent = this.texts.solvedText(0);
  }

  show() {
    this.bar.hidden = false;
  }

  hide() {
    this.bar.hidden = true;
  }

  // A kind the list offers ('bild', 'alle', 'anzahl'); anything else leaves the choice.
  chooseKind(word) {
    if ([...this.kindChoice.options].some((o) => o.value === word)) this.kindChoice.value = word;
  }

  kind() {
    return this.kindChoice.value;
  }

  showTask(core) {
    this.kindChoice.value = core.kind();
    this.number.textContent = this.texts.taskNumberText(core.seed());
    this.question.textContent = core.question();
    const counting = core.kind() === 'anzahl';
    this.countLabel.hidden = !counting;
    this.countField.value = '0';
    this.checkButton.disabled = false;
    this.feedback.textContent = '';
  }

  // Offered only while a marker is chosen in a task not yet checked.
  showRemovable(removable) {
    this.removeButton.disabled = !removable;
  }

  showFeedback(text) {
    this.feedback.textContent = text;
  }

  // The core's feedback lines: the summary, the count's verdict and every hint.
  showCheck(result, solved) {
    this.feedback.textContent = result.lines.join('\n');
    this.checkButton.disabled = true;  // a checked task takes no more markers
    this.solved.textContent = this.texts.solvedText(solved);
  }
}
