// Scene links: "Link kopieren" puts the page's own address with the scene on the clipboard, and
// the address's '#' part opens a scene, the plain view and the locks, at the start and whenever
// it changes. Each history entry keeps the user's latest scene of it, so back and forward give
// the work back rather than the link's original. What a link holds and means is the core's
// (sceneLink, openLink); this file moves texts and keeps the history.
import { failureReason } from './message_box.js';

// Browsers refuse floods of history writes (WebKit throws after 100 in 30 s): at most one per
// this many milliseconds; the entry's latest scene waits in memory meanwhile.
const kWriteGap = 400;

let entries = 0;
const newEntryId = () => `${Date.now().toString(36)}.${(entries += 1)}.${Math.random().toString(36).slice(2, 8)}`;

export class SceneLinks {
  constructor(main) {
    this.main = main;
    const $ = (id) => document.getElementById(id);
    this.dialog = $('dlgLink');
    this.text = $('linkText');
    this.notice = $('linkNotice');
    this.address = $('linkAddress');
    $('linkOk').addEventListener('click', () => this.dialog.close());
    main.menus.bind('LinkKopieren1', () => this.copy());

    this.latest = new Map();  // history entry id: the latest scene text of that entry
    this.entry = null;        // the shown entry's id
    this.href = null;         // and its address
    this.locked = [];         // the controls the link made read-only
    this.timer = null;
    this.lastWrite = -Infinity;
    // Back and forward fire popstate, a new '#' part hashchange, a traversal to another '#'
    // part both: entryChanged handles an entry once.
    window.addEventListener('popstate', () => this.entryChanged());
    window.addEventListener('hashchange', () => this.entryChanged());
    window.addEventListener('pagehide', () => this.write());
    this.entryChanged();
  }

  // The link to what the page shows now: copied, or where the browser refuses, shown selected
  // for copying by hand. The dialog shows the address either way.
  copy() {
    const m = this.main;
    const link = m.program.sceneLink(location.href, m.controls(), m.stepBar.shownStep());
    let writing;
    try {
      // Called in the menu's click: browsers want the user's gesture for the clipboard.
      writing = navigator.clipboard?.writeText ? navigator.clipboard.writeText(link.address) : Promise.reject(null);
    } catch (error) {
      writing = Promise.reject(error);
    }
    writing.then(() => this.show(link, ''), (error) => this.show(link, error === null
      ? 'Dieser Browser lässt die Seite nicht in die Zwischenablage schreiben.'
      : `Der Link wurde nicht in die Zwischenablage gelegt: ${failureReason(error)}`));
  }

  show(link, refusal) {
    this.text.textContent = refusal ? `${refusal} Der Link unten ist markiert: Strg+C kopiert ihn.`
      : 'Der Link ist in der Zwischenablage.';
    this.notice.textContent = link.notice;
    this.notice.hidden = !link.notice;
    this.address.value = link.address;
    if (this.dialog.open) this.dialog.close();
    this.dialog.showModal();
    this.address.focus();
    this.address.select();
    this.address.scrollLeft = 0;
  }

  // The page's entry in the history changed (or the page started): its recorded scene, else
  // its link.
  entryChanged() {
    const state = history.state;
    const id = typeof state?.id === 'string' ? state.id : null;
    if (id !== null && id === this.entry && location.href === this.href) return;  // told twice
    clearTimeout(this.timer);
    this.timer = null;
    const saved = (id !== null && this.latest.get(id)) || (typeof state?.scene === 'string' ? state.scene : '');
    this.entry = id ?? newEntryId();
    this.href = location.href;
    // A reload keeps the entry: a scene that is already shown needs no second run.
    if (saved && saved === this.current()) {
      this.applyView(this.main.program.setLinkView(location.hash));
    } else if (saved && this.main.program.taskRuns()) {
      // A task opens no scene: the entry keeps its own for a later visit, and the core says why,
      // whether or not the entry's address holds a link.
      this.latest.set(this.entry, saved);
      this.main.messages.show(this.main.program.linkRefusalInTask());
      this.write();
      return;
    } else if (!saved || !this.restore(saved)) {
      this.openLink();
    }
    this.record();
    this.write();
  }

  openLink() {
    const m = this.main;
    const result = m.program.openLink(location.hash);
    if (result.scene && !result.ok) {
      m.messages.show(result.message);  // nothing changed
      return;
    }
    if (result.scene) m.showOpenedScene(result);
    this.applyView(result.view);
    // The link's view suits the screen it was copied on: in a platform's frame a figure the
    // view cuts is fitted, once, at the frame's size.
    if (result.scene && result.view.schlicht) m.fitCutFigure();
  }

  // A scene this page recorded; false when it does not open (a page of another version wrote
  // it), and the link opens instead.
  restore(text) {
    const m = this.main;
    const result = m.program.openScene('', text);
    if (!result.ok) return false;
    m.showOpenedScene(result);
    this.applyView(m.program.setLinkView(location.hash));
    return true;
  }

  // "ansicht=schlicht" and "sperre=…": the layout, the read-only controls and the words for a
  // screen reader; an unknown lock name is told.
  applyView(view) {
    const m = this.main;
    document.documentElement.classList.toggle('schlicht', view.schlicht);
    for (const id of this.locked) this.lock(document.getElementById(id), false);
    this.locked = [...view.locked];
    for (const id of this.locked) this.lock(document.getElementById(id), true);
    if (view.announcement) m.announcer.say(view.announcement);
    if (view.message) m.messages.show(view.message);
  }

  lock(field, on) {
    if (!field) return;
    const mark = (element, attribute) => {
      if (on) element.setAttribute(attribute, 'true');
      else element.removeAttribute(attribute);
    };
    field.readOnly = on;
    mark(field, 'aria-readonly');
    if (field.dataset.title === undefined) field.dataset.title = field.title;
    field.title = on ? 'Gesperrt' : field.dataset.title;
    // The count's arrows belong to its field.
    if (field === this.main.eAnz) {
      for (const button of document.querySelectorAll('#udAnz button')) {
        button.disabled = on;
        mark(button, 'aria-disabled');
      }
    }
  }

  // The scene as it is now, for the shown history entry (a run, a field, a step).
  record() {
    if (this.entry === null) return;
    const text = this.current();
    if (text === null) return;
    if (this.latest.get(this.entry) === text) return;
    this.latest.set(this.entry, text);
    if (this.timer !== null) return;
    const wait = this.lastWrite + kWriteGap - performance.now();
    if (wait <= 0) this.write();
    else this.timer = setTimeout(() => this.write(), wait);
  }

  // The scene file of what the page shows; null while the controls are between two states
  // (a check box's input before its change).
  current() {
    const m = this.main;
    try {
      return m.program.sceneText(m.controls(), m.stepBar?.shownStep() ?? 0);
    } catch {
      return null;
    }
  }

  // The entry's latest scene into the history, which outlives the page (a reload, a visit
  // elsewhere and back).
  write() {
    clearTimeout(this.timer);
    this.timer = null;
    if (this.entry === null) return;
    const scene = this.latest.get(this.entry) ?? '';
    if (history.state?.id === this.entry && history.state?.scene === scene) return;
    this.lastWrite = performance.now();
    try {
      history.replaceState({ id: this.entry, scene }, '');
    } catch {
      // Refused (too many writes): the entry keeps its scene in memory for this page.
    }
  }
}
