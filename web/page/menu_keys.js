'use strict';

// The menus by keyboard and for a screen reader: Left and Right move between the menus, Down
// on a title opens its menu, Home and End reach the first and last item; each title says
// whether its menu is open; when a menu closes, the focus goes back to where it was before
// the menu opened (a command that opens a dialog then takes it from there).
const MenuFocus = {
  before: null,

  remember() {
    const active = document.activeElement;
    if (active && active !== document.body && !active.closest('.menubar')) this.before = active;
  },

  // Called as a menu closes while the focus is inside it.
  restore(menu) {
    const target = this.before && this.before.isConnected ? this.before : menu.querySelector('.menu-title');
    target.focus({ preventScroll: true });
  },
};

function setUpMenuKeys() {
  const bar = document.getElementById('MainMenu1');
  const menus = [...bar.querySelectorAll('.menu')];
  // Before a click or Alt and a letter moves the focus into the menu bar.
  bar.addEventListener('pointerdown', () => MenuFocus.remember(), true);
  document.addEventListener('keydown', (event) => {
    if (event.altKey) MenuFocus.remember();
  }, true);
  // Tab into the menu bar: the field it came from.
  bar.addEventListener('focusin', (event) => {
    if (event.relatedTarget && !bar.contains(event.relatedTarget)) MenuFocus.before = event.relatedTarget;
  });

  const openAt = (index) => {
    const menu = menus[(index + menus.length) % menus.length];
    if (!menu.classList.contains('open')) menu.querySelector('.menu-title').click();
  };
  for (const [index, menu] of menus.entries()) {
    const title = menu.querySelector('.menu-title');
    title.setAttribute('aria-expanded', 'false');
    new MutationObserver(() => {
      title.setAttribute('aria-expanded', String(menu.classList.contains('open')));
    }).observe(menu, { attributes: true, attributeFilter: ['class'] });

    title.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowDown' && !menu.classList.contains('open')) {
        event.preventDefault();
        title.click();
      } else if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
        event.preventDefault();
        const next = menus[(index + (event.key === 'ArrowRight' ? 1 : -1) + menus.length) % menus.length];
        next.querySelector('.menu-title').focus();
      }
    });
    menu.querySelector('.menu-items').addEventListener('keydown', (event) => {
      const items = [...menu.querySelectorAll('.menu-items button')];
      if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
        event.preventDefault();
        openAt(index + (event.key === 'ArrowRight' ? 1 : -1));
      } else if (event.key === 'Home' || event.key === 'End') {
        event.preventDefault();
        items[event.key === 'Home' ? 0 : items.length - 1].focus();
      } else if (event.key === 'Tab') {
        closeMenus();
      }
    });
  }
}

setUpMenuKeys();
