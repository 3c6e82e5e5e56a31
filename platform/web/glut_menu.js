// The right-button menu, as an element of the page at the pointer, shown in
// place of freeglut's window: an entry chosen by a click (or by releasing the
// button that opened the menu on it) calls the program; Esc or a press
// elsewhere closes it, as freeglut's does, and reaches the program no further.
// From the keyboard, the ContextMenu key and Shift+F10 open it at the
// canvas's centre with the focus on its first entry; Enter or Space chooses
// the entry, and Esc gives the focus back where it was.
// While it is open the page's input is the menu's: glut_start.js hands each
// event here first, and on to the keys or the pointer only when the menu
// leaves it (each on* answers whether the menu took the event).
var LibraryVelmoraMenu = {
  $VelmoraMenu__deps: ['$VelmoraCalls'],
  $VelmoraMenu: {
    menu: null,     // the page's menu element, once the program made its menu
    func: 0,        // the program's menu callback
    button: -1,     // the GLUT button the menu is attached to
    openedBy: -1,   // the button that opened it (-1: a long press)
    moved: false,   // the pointer moved since it opened
    focusBefore: null, // what had the focus when the keyboard opened it

    isOpen: function() {
      return VelmoraMenu.menu !== null && !VelmoraMenu.menu.hidden;
    },

    // At a point of the page's viewport (CSS pixels), opened by a GLUT
    // button, or -1 for a long press or a key. It opens rightwards and
    // downwards from the point, as freeglut's does, and leftwards or upwards
    // where the viewport's edge would cut it, so that it is always whole.
    open: function(clientX, clientY, button) {
      if (!VelmoraMenu.func) return;
      var menu = VelmoraMenu.menu;
      menu.style.left = clientX + 'px';
      menu.style.top = clientY + 'px';
      menu.hidden = false;
      var size = menu.getBoundingClientRect();
      var view = document.documentElement;
      if (clientX + size.width > view.clientWidth) menu.style.left = Math.max(0, clientX - size.width) + 'px';
      if (clientY + size.height > view.clientHeight) menu.style.top = Math.max(0, clientY - size.height) + 'px';
      VelmoraMenu.openedBy = button;
      VelmoraMenu.moved = false;
    },

    // Opened from the keyboard: at the canvas's centre, the first entry focused.
    openFromKeyboard: function() {
      var shown = Module['canvas'].getBoundingClientRect();
      VelmoraMenu.focusBefore = document.activeElement;
      VelmoraMenu.open(shown.left + shown.width / 2, shown.top + shown.height / 2, -1);
      var entry = VelmoraMenu.menu.querySelector('[data-menu-value]');
      if (entry) entry.focus();
    },

    close: function() {
      var menu = VelmoraMenu.menu;
      // A hidden entry keeps the focus in some browsers: it goes back to
      // what had it (the page itself, if nothing did).
      if (menu.contains(document.activeElement)) document.activeElement.blur();
      menu.hidden = true;
      VelmoraMenu.openedBy = -1;
      var before = VelmoraMenu.focusBefore;
      VelmoraMenu.focusBefore = null;
      if (before && before !== document.body && before.focus && document.contains(before)) before.focus();
    },

    choose: function(entry) {
      var value = Number(entry.getAttribute('data-menu-value'));
      VelmoraMenu.close();
      VelmoraCalls.menuEntry(VelmoraMenu.func, value);
    },

    // A press elsewhere closes the open menu; the menu's button pressed on
    // the canvas opens it there.
    onMousedown: function(event) {
      if (VelmoraMenu.isOpen()) {
        if (!VelmoraMenu.menu.contains(event.target)) {
          VelmoraMenu.close();
          event.preventDefault();
        }
        return true;
      }
      if (event.target != Module['canvas'] || event.button != VelmoraMenu.button || !VelmoraMenu.func) return false;
      event.preventDefault();
      VelmoraMenu.open(event.clientX, event.clientY, event.button);
      return true;
    },

    // A click on an entry chooses it.
    onClick: function(event) {
      var entry = event.target.closest ? event.target.closest('[data-menu-value]') : null;
      if (!entry || !VelmoraMenu.menu || !VelmoraMenu.menu.contains(entry)) return false;
      VelmoraMenu.choose(entry);
      return true;
    },

    // The browser's own menu shows neither over the menu nor over the
    // canvas, nor for the key that opened this one.
    onContextmenu: function(event) {
      if (event.target == Module['canvas'] || VelmoraMenu.isOpen() ||
          (VelmoraMenu.menu && VelmoraMenu.menu.contains(event.target)))
        event.preventDefault();
    },

    // Releasing the menu's button on an entry, once the pointer has moved
    // there, chooses it.
    onMouseup: function(event) {
      if (!VelmoraMenu.isOpen()) return false;
      if (event.button != VelmoraMenu.openedBy) return true;
      VelmoraMenu.openedBy = -1;
      var entry = event.target && event.target.closest ? event.target.closest('[data-menu-value]') : null;
      if (entry && VelmoraMenu.menu.contains(entry) && VelmoraMenu.moved) VelmoraMenu.choose(entry);
      return true;
    },

    onMousemove: function() {
      if (!VelmoraMenu.isOpen()) return false;
      VelmoraMenu.moved = true;
      return true;
    },

    // The wheel does nothing while the menu is open.
    onWheel: function() {
      return VelmoraMenu.isOpen();
    },

    // A finger on the canvas closes the open menu.
    onTouchstart: function(event) {
      if (!VelmoraMenu.isOpen() || event.target != Module['canvas']) return false;
      if (event.cancelable) event.preventDefault();
      VelmoraMenu.close();
      return true;
    },

    // Esc closes the open menu; no key reaches the program while it is
    // open. The ContextMenu key and Shift+F10 open it; they are the page's
    // way to the menu, and reach the program no further.
    onKeydown: function(event) {
      if (!VelmoraMenu.isOpen()) {
        var opens = event.key == 'ContextMenu' ||
                    (event.key == 'F10' && event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey);
        if (!opens || !VelmoraMenu.func) return false;
        event.preventDefault();
        if (!event.repeat) VelmoraMenu.openFromKeyboard();
        return true;
      }
      if (event.key == 'Escape') VelmoraMenu.close();
      event.preventDefault();
      return true;
    }
  },

  // One menu with its entries, as an element of the page.
  glutCreateMenu__deps: ['$VelmoraMenu'],
  glutCreateMenu: function(func) {
    var menu = document.createElement('div');
    menu.className = 'glut-menu';
    menu.setAttribute('role', 'menu');
    menu.hidden = true;
    // Beside the canvas, in what goes fullscreen with it, so that it shows there too.
    Module['canvas'].parentNode.appendChild(menu);
    VelmoraMenu.menu = menu;
    VelmoraMenu.func = func;
    return 1;
  },

  glutAddMenuEntry__deps: ['$VelmoraMenu'],
  glutAddMenuEntry: function(label, value) {
    var entry = document.createElement('button');
    entry.type = 'button';
    entry.setAttribute('role', 'menuitem');
    entry.setAttribute('data-menu-value', String(value));
    entry.textContent = UTF8ToString(label);
    // The language of the program's words, where the page names it.
    if (Module['menuLanguage']) entry.lang = Module['menuLanguage'];
    VelmoraMenu.menu.appendChild(entry);
  },

  glutAttachMenu__deps: ['$VelmoraMenu'],
  glutAttachMenu: function(button) {
    VelmoraMenu.button = button;
  }
};

mergeInto(LibraryManager.library, LibraryVelmoraMenu);
