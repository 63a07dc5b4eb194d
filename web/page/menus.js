// The menu bar: menus open on click and close on a click elsewhere or Escape; Alt and the
// underlined letter open one. By keyboard and for a screen reader: Left and Right move between
// the menus, Down on a title opens its menu, Up, Down, Home and End move through its items;
// each title says whether its menu is open; in an open menu an item's underlined letter chooses
// it. When a menu closes, the focus goes back to where it was before the menu opened (a command
// that opens a dialog then takes it from there).
const kAltKeys = { d: 'Datei1', b: 'Bearbeiten1', x: 'Optionen1', f: 'Fenster1', h: 'Hilfe1' };

export class Menus {
  constructor() {
    this.bar = document.getElementById('MainMenu1');
    this.menus = [...this.bar.querySelectorAll('.menu')];
    this.before = null;  // where the focus was before it entered the menu bar

    for (const [index, menu] of this.menus.entries()) this.setUpMenu(menu, index);
    document.addEventListener('click', () => this.close());
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') this.close();
      const id = event.altKey && !event.ctrlKey ? kAltKeys[event.key.toLowerCase()] : undefined;
      if (id) {
        event.preventDefault();
        document.getElementById(id).click();
      }
    });
    // Before a click or Alt and a letter moves the focus into the menu bar.
    this.bar.addEventListener('pointerdown', () => this.remember(), true);
    document.addEventListener('keydown', (event) => {
      if (event.altKey) this.remember();
    }, true);
    // Tab into the menu bar: the field it came from.
    this.bar.addEventListener('focusin', (event) => {
      if (event.relatedTarget && !this.bar.contains(event.relatedTarget)) this.before = event.relatedTarget;
    });
  }

  // A menu item's command: the menus close first.
  bind(id, action) {
    document.getElementById(id).addEventListener('click', () => {
      this.close();
      action();
    });
  }

  close() {
    for (const menu of this.bar.querySelectorAll('.menu.open')) {
      const hadFocus = menu.querySelector('.menu-items').contains(document.activeElement);
      menu.classList.remove('open');
      if (hadFocus) {
        const target = this.before && this.before.isConnected ? this.before : menu.querySelector('.menu-title');
        target.focus({ preventScroll: true });
      }
    }
  }

  remember() {
    const active = document.activeElement;
    if (active && active !== document.body && !active.closest('.menubar')) this.before = active;
  }

  openAt(index) {
    const menu = this.menus[(index + this.menus.length) % this.menus.length];
    if (!menu.classList.contains('open')) menu.querySelector('.menu-title').click();
  }

  setUpMenu(menu, index) {
    const title = menu.querySelector('.menu-title');
    const items = [...menu.querySelectorAll('.menu-items button')];
    title.setAttribute('aria-expanded', 'false');
    title.addEventListener('click', (event) => {
      const wasOpen = menu.classList.contains('open');
      this.close();
      if (!wasOpen) {
        menu.classList.add('open');
        items[0].focus();
      }
      event.stopPropagation();
    });
    title.addEventListener('mouseenter', () => {
      if (this.bar.querySelector('.menu.open') && !menu.classList.contains('open')) {
        this.close();
        menu.classList.add('open');
      }
    });
    new MutationObserver(() => {
      title.setAttribute('aria-expanded', String(menu.classList.contains('open')));
    }).observe(menu, { attributes: true, attributeFilter: ['class'] });

    title.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowDown' && !menu.classList.contains('open')) {
        event.preventDefault();
        title.click();
      } else if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
        event.preventDefault();
        const next = this.menus[(index + (event.key === 'ArrowRight' ? 1 : -1) + this.menus.length) % this.menus.length];
        next.querySelector('.menu-title').focus();
      }
    });
    menu.querySelector('.menu-items').addEventListener('keydown', (event) => {
      const i = items.indexOf(document.activeElement);
      switch (event.key) {
        case 'ArrowDown':
        case 'ArrowUp':
          items[(i + (event.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length].focus();
          break;
        case 'Home':
        case 'End':
          items[event.key === 'Home' ? 0 : items.length - 1].focus();
          break;
        case 'ArrowRight':
        case 'ArrowLeft':
          this.openAt(index + (event.key === 'ArrowRight' ? 1 : -1));
          break;
        case 'Tab':
          this.close();
          return;
        default: {
          // An item's underlined letter chooses it, as in the desktop's menus.
          if (event.altKey || event.ctrlKey || event.metaKey) return;
          const key = event.key.toLowerCase();
          const item = items.find((b) => b.querySelector('u')?.textContent.toLowerCase() === key);
          if (!item) return;
          item.click();
          break;
        }
      }
      event.preventDefault();
    });
  }
}
