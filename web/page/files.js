// Files, as on the desktop: scene files read and checked by the core (the same refusals with
// the same messages; nothing changes on a refusal), the picture as PNG (the pixels shown) or
// SVG (the same drawing operations), the picture on the clipboard, and a scene file dropped on
// the page. The browser saves through its downloads.
import { download } from './download.js';
import { failureReason } from './message_box.js';
import { pictureSvg } from './picture_svg.js';

export class SceneFiles {
  constructor(main) {
    this.main = main;
    const $ = (id) => document.getElementById(id);
    this.chooser = $('sceneChooser');
    this.pictureDialog = $('dlgBild');
    const actions = {
      SzeneOeffnen1: () => this.chooser.click(),
      SzeneSpeichern1: () => this.saveScene(),
      BildSpeichern1: () => this.pictureDialog.showModal(),
      BildKopieren1: () => this.copyPicture(),
    };
    for (const [id, action] of Object.entries(actions)) main.menus.bind(id, action);
    this.chooser.addEventListener('change', () => {
      const [file] = this.chooser.files;
      this.chooser.value = '';
      if (file) this.openScene(file);
    });
    $('bildPng').addEventListener('click', () => this.savePicture('png'));
    $('bildSvg').addEventListener('click', () => this.savePicture('svg'));
    $('bildAbbrechen').addEventListener('click', () => this.pictureDialog.close());

    // A scene file dropped anywhere on the page opens as through "Szene öffnen…".
    const carriesFiles = (event) => [...event.dataTransfer.types].includes('Files');
    document.addEventListener('dragover', (event) => {
      if (!carriesFiles(event)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
    });
    document.addEventListener('drop', (event) => {
      if (!carriesFiles(event)) return;
      event.preventDefault();
      const [file] = event.dataTransfer.files;
      if (file) this.openScene(file);
    });
  }

  async openScene(file) {
    const m = this.main;
    // The bytes as they are: the core checks the encoding, as on the desktop.
    let bytes;
    try {
      bytes = new Uint8Array(await file.slice(0, m.program.maxSceneFileBytes() + 1).arrayBuffer());
    } catch (error) {
      await m.messages.show(`Die Szene wurde nicht geöffnet: ${failureReason(error)}`);
      return;
    }
    const result = m.program.openScene(file.name, bytes);
    if (!result.ok) {
      await m.messages.show(result.message);
      return;
    }
    m.showOpenedScene(result);
  }

  saveScene() {
    const m = this.main;
    const text = m.program.sceneText(m.controls(), m.stepBar.shownStep());
    download(new Blob([text], { type: 'application/json' }), 'szene.spiegel');
  }

  pictureBlob() {
    return new Promise((resolve, reject) => {
      this.main.picture.canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('toBlob'))), 'image/png');
    });
  }

  async savePicture(type) {
    this.pictureDialog.close();
    const picture = this.main.picture;
    if (type === 'png') {
      let blob;
      try {
        blob = await this.pictureBlob();
      } catch (error) {
        await this.main.messages.show(`Das Bild wurde nicht gespeichert: ${failureReason(error)}`);
        return;
      }
      download(blob, 'bild.png');
      return;
    }
    const svg = pictureSvg(picture.shown, picture.width, picture.height);
    download(new Blob([svg], { type: 'image/svg+xml' }), 'bild.svg');
  }

  async copyPicture() {
    if (typeof ClipboardItem === 'undefined' || !navigator.clipboard?.write) {
      await this.main.messages.show('Das Bild wurde nicht kopiert: Dieser Browser kann keine Bilder in die Zwischenablage legen.');
      return;
    }
    try {
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': this.pictureBlob() })]);
    } catch (error) {
      await this.main.messages.show(`Das Bild wurde nicht kopiert: ${failureReason(error)}`);
    }
  }
}
