// The right-button menu, as an element of the page at the pointer, shown in
// place of freeglut's window: an entry chosen by a click (or by releasing the
// button that opened the menu on it) calls the program; Esc or a press
// elsewhere closes it, as freeglut's does, and reaches the program no further.
// Its entries call the program through VelmoraGlut.call (glut_calls.js, which
// depends on this file, and is always there with it).
var LibraryVelmoraMenu = {
  $VelmoraMenu: {
    menu: null,     // the page's menu element, once the program made its menu
    func: 0,        // the program's menu callback
    button: -1,     // the GLUT button the menu is attached to
    openedBy: -1,   // the button that opened it (-1: a long press)
    moved: false,   // the pointer moved since it opened

    isOpen: function() {
      return VelmoraMenu.menu !== null && !VelmoraMenu.menu.hidden;
    },

    open: function(clientX, clientY, button) {
      var menu = VelmoraMenu.menu;
      menu.style.left = clientX + 'px';
      menu.style.top = clientY + 'px';
      menu.hidden = false;
      VelmoraMenu.openedBy = button;
      VelmoraMenu.moved = false;
    },

    close: function() {
      VelmoraMenu.menu.hidden = true;
      VelmoraMenu.openedBy = -1;
    },

    // Releasing the menu's button on an entry, once the pointer has moved
    // there, chooses it.
    releaseOn: function(event) {
      if (event.button != VelmoraMenu.openedBy) return;
      VelmoraMenu.openedBy = -1;
      var entry = event.target && event.target.closest ? event.target.closest('[data-menu-value]') : null;
      if (entry && VelmoraMenu.menu.contains(entry) && VelmoraMenu.moved) VelmoraMenu.choose(entry);
    },

    choose: function(entry) {
      var value = Number(entry.getAttribute('data-menu-value'));
      VelmoraMenu.close();
      VelmoraGlut.call(GLUT.modifiers, function() {
        {{{ makeDynCall('vi', 'VelmoraMenu.func') }}}(value);
      });
    }
  },

  // One menu with its entries, as an element of the page.
  glutCreateMenu__deps: ['$VelmoraMenu', '$VelmoraGlut'],
  glutCreateMenu: function(func) {
    var menu = document.createElement('div');
    menu.className = 'glut-menu';
    menu.setAttribute('role', 'menu');
    menu.hidden = true;
    menu.addEventListener('click', function(event) {
      var entry = event.target.closest('[data-menu-value]');
      if (entry) VelmoraMenu.choose(entry);
    });
    menu.addEventListener('contextmenu', function(event) { event.preventDefault(); });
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
    VelmoraMenu.menu.appendChild(entry);
  },

  glutAttachMenu__deps: ['$VelmoraMenu'],
  glutAttachMenu: function(button) {
    VelmoraMenu.button = button;
  }
};

mergeInto(LibraryManager.library, LibraryVelmoraMenu);
