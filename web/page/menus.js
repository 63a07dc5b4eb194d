// The menu bar: menus open on click and close on a click elsewhere or Escape; Alt and the
// underlined letter open one. By keyboard and for a screen reader: Left and Right move between
// the menus, Down on a title opens its menu, Up, Down, Home and End move through its items;
// each title says whether its menu is open; in an open menu an item's underlined letter chooses
// it. When a menu closes, the focus goes back to where it was before the menu opened (a command
// that opens a dialog then takes it from there). The menus and their items, labels, letters
// and keys are the core's table (menuTable), the desktop's.

// A label's text with the letter after '&' underlined.
function labelNodes(label) {
  const amp = label.indexOf('&');
  if (amp < 0 || amp + 1 >= label.length) return [label];
  const u = document.createElement('u');
  u.textContent = label[amp + 1];
  return [label.slice(0, amp), u, label.slice(amp + 2)].filter((part) => part !== '');
}

// The table's keys ("Ctrl+Shift+Z") as ARIA names them ("Control+Shift+Z").
const ariaKeys = (keys) => keys.map((k) => k.split('+').map((p) => (p === 'Ctrl' ? 'Control' : p)).join('+')).join(' ');

// Whether a key event is the table's key ("Ctrl+Shift+S", "F1", "Ctrl+0").
function isKey(event, key) {
  const parts = key.split('+');
  const name = parts.pop();
  const pressed = event.key.length === 1 ? event.key.toUpperCase() : event.key;
  return pressed === name.toUpperCase() && (event.ctrlKey || event.metaKey) === parts.includes('Ctrl')
    && event.shiftKey === parts.includes('Shift') && event.altKey === parts.includes('Alt');
}

// Fills the empty menu bar `bar` from the core's table.
export function buildMenuBar(bar, table) {
  for (const { id, label } of table.menus) {
    const menu = document.createElement('div');
    menu.className = 'menu';
    const title = document.createElement('button');
    Object.assign(title, { type: 'button', id, className: 'menu-title' });
    title.setAttribute('aria-haspopup', 'menu');
    title.append(...labelNodes(label));
    const items = document.createElement('div');
    items.className = 'menu-items';
    items.setAttribute('role', 'menu');
    for (const item of table.items.filter((i) => i.menu === id)) {
      if (item.separator) {
        const line = document.createElement('div');
        line.className = 'menu-separator';
        line.setAttribute('role', 'separator');
        if (item.id) line.id = item.id;
        items.append(line);
        continue;
      }
      const button = document.createElement('button');
      Object.assign(button, { type: 'button', id: item.id });
      button.setAttribute('role', item.checkable ? 'menuitemcheckbox' : 'menuitem');
      if (item.checkable) button.setAttribute('aria-checked', 'false');
      if (item.keys.length > 0) button.setAttribute('aria-keyshortcuts', ariaKeys(item.keys));
      if (item.inTask) button.dataset.inTask = '';
      button.dataset.keys = item.keys.join(' ');
      button.append(...labelNodes(item.label));
      items.append(button);
    }
    menu.append(title, items);
    bar.append(menu);
  }
}

export class Menus {
  constructor() {
    this.bar = document.getElementById('MainMenu1');
    this.menus = [...this.bar.querySelectorAll('.menu')];
    this.before = null;  // where the focus was before it entered the menu bar

    this.ownKeys = new Set();  // items whose keys a part of the page handles itself
    // Alt and a menu's underlined letter open it.
    const altKeys = new Map(this.menus.map((menu) => {
      const title = menu.querySelector('.menu-title');
      return [title.querySelector('u')?.textContent.toLowerCase(), title];
    }));
    for (const [index, menu] of this.menus.entries()) this.setUpMenu(menu, index);
    document.addEventListener('click', () => this.close());
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') this.close();
      const title = event.altKey && !event.ctrlKey ? altKeys.get(event.key.toLowerCase()) : undefined;
      if (title) {
        event.preventDefault();
        title.click();
        return;
      }
      this.shortcut(event);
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

  // An item's key from the table chooses it, as a click would; not under a modal box or dialog,
  // and not for an item whose keys a part handles itself (see ownKeysOf).
  shortcut(event) {
    if (event.defaultPrevented || document.querySelector('dialog[open]')) return;
    const item = [...this.bar.querySelectorAll('[data-keys]')].find((b) =>
      !this.ownKeys.has(b.id) && b.dataset.keys.split(' ').some((key) => key && isKey(event, key)));
    if (!item) return;
    event.preventDefault();
    if (item.getAttribute('aria-disabled') === 'true') return;
    item.click();
  }

  // The items whose keys `id`'s part handles (undo.js: a text field keeps them).
  ownKeysOf(...ids) {
    for (const id of ids) this.ownKeys.add(id);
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
