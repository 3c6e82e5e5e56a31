// Mends for the GLUT that Emscripten ships, linked in beside it
// (--js-library): what it lacks (menus, glutLeaveFullScreen) and what it gets
// wrong, so that the program gets from the browser what freeglut gives it
// with X11. Each function here replaces Emscripten's of the same name.
//
// Emscripten's GLUT makes characters from keyCode ("#" arrives as "3", a
// layout's own characters are lost), drops letters with Ctrl or Alt, hands
// every motion callback the previous pointer position, and its fullscreen
// and input handlers call the program without catching its exit. Here:
//  - a key's character is the browser's `key`, with Ctrl's control
//    characters made as Xlib makes them (Ctrl+x is 24, Ctrl+3 is Esc);
//    Shift, Ctrl and Alt themselves arrive as GLUT's special keys with the
//    modifiers that were held before them, as X11 reports them; held keys
//    repeat but for the modifiers, as X11's autorepeat does;
//  - mouse buttons and motion carry the pointer's new position in canvas
//    pixels, a drag goes on outside the canvas (X11's implicit grab), and
//    the wheel is buttons 3 and 4, pressed and released, as freeglut reports it;
//  - on a touch screen a one-finger drag is a left-button drag and a long
//    press opens the menu; the page's Shift, Ctrl and Alt toggles
//    (elements with data-modifier) hold those modifiers for every event;
//  - fullscreen is the browser's own, on the canvas; its way back is the
//    browser's too, and a fullscreen the browser ends itself (its own Esc,
//    which the page never sees) is reported to the program;
//  - the right-button menu is an element of the page at the pointer: an
//    entry chosen by a click (or by releasing the button on it) calls the
//    program; Esc or a press elsewhere closes it, as freeglut's does.
var LibraryVelmoraGlut = {
  $VelmoraGlut__deps: ['$GLUT', '$runtimeKeepalivePop', 'exit', 'glutPostRedisplay'],
  $VelmoraGlut: {
    // GLUT's special-key numbers by the browser's key names.
    specialKeys: {
      'F1': 1, 'F2': 2, 'F3': 3, 'F4': 4, 'F5': 5, 'F6': 6,
      'F7': 7, 'F8': 8, 'F9': 9, 'F10': 10, 'F11': 11, 'F12': 12,
      'ArrowLeft': 100, 'ArrowUp': 101, 'ArrowRight': 102, 'ArrowDown': 103,
      'PageUp': 104, 'PageDown': 105, 'Home': 106, 'End': 107, 'Insert': 108,
      'NumLock': 109, 'Clear': 110
    },
    // The modifier keys, by the browser's key codes: GLUT's number and the
    // GLUT_ACTIVE_* bit that the key itself sets.
    modifierKeys: {
      'ShiftLeft': [112, 1], 'ShiftRight': [113, 1],
      'ControlLeft': [114, 2], 'ControlRight': [115, 2],
      'AltLeft': [116, 4]
    },
    // The keys that make a character with X11 though the browser names them.
    namedCharacters: {'Enter': 13, 'Tab': 9, 'Backspace': 8, 'Escape': 27, 'Delete': 127},
    // Browser keys left to the browser as well, after the program has them:
    // its function keys (reload, fullscreen, tools) and moving the focus.
    browserKeys: {'Tab': true, 'F1': true, 'F3': true, 'F5': true, 'F6': true, 'F7': true,
                  'F11': true, 'F12': true},

    buttonsHeld: 0,       // bit 1 << GLUT button of each button pressed on the canvas
    touch: null,          // the finger that acts as the left button
    longPressMs: 500,
    touchSlop: 4,         // CSS pixels a finger may wander before a press is a drag
    menu: null,           // the page's menu element, once the program made its menu
    menuFunc: 0,          // the program's menu callback
    menuButton: -1,       // the GLUT button the menu is attached to
    windowedWidth: 0,
    windowedHeight: 0,
    leaving: false,       // the program asked to leave fullscreen
    endedOutside: false,  // fullscreen ended (or was refused) without the program asking

    running: function() {
      return !ABORT && !runtimeExited;
    },

    toggleModifiers: function() {
      var bits = 0;
      var toggles = document.querySelectorAll('[data-modifier][aria-pressed="true"]');
      for (var i = 0; i < toggles.length; i++) bits |= Number(toggles[i].getAttribute('data-modifier'));
      return bits;
    },

    eventModifiers: function(event) {
      return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
             VelmoraGlut.toggleModifiers();
    },

    // Calls one of the program's callbacks as GLUT would, with the modifiers
    // that glutGetModifiers is to report. The program's exit (Esc,
    // "Quitter") ends the call by throwing its status: the runtime that the
    // platform held for the program is then let go and ended with that
    // status, which tells the page (Module.onExit).
    call: function(modifiers, invoke) {
      if (!VelmoraGlut.running()) return;
      GLUT.modifiers = modifiers;
      try {
        invoke();
      } catch (e) {
        if (!(e instanceof ExitStatus)) throw e;
        runtimeKeepalivePop();
        try {
          _exit(e.status);
        } catch (ended) {
          if (!(ended instanceof ExitStatus)) throw ended;
        }
      }
    },

    // Xlib's control characters: Ctrl with @ to ~ and space, and with the
    // digits 2 to 8 and the slash, as XLookupString makes them.
    controlCharacter: function(c) {
      if ((c >= 64 && c < 127) || c == 32) return c & 0x1f;
      if (c == 50) return 0;
      if (c >= 51 && c <= 55) return c - 24;
      if (c == 56) return 127;
      if (c == 47) return 31;
      return c;
    },

    canvasPoint: function(event) {
      var canvas = Module['canvas'];
      var rect = canvas.getBoundingClientRect();
      var sx = rect.width > 0 ? canvas.width / rect.width : 1;
      var sy = rect.height > 0 ? canvas.height / rect.height : 1;
      return [Math.floor((event.clientX - rect.left) * sx), Math.floor((event.clientY - rect.top) * sy)];
    },

    onKeydown: function(event) {
      if (!VelmoraGlut.running()) return;
      // Enter and Space on a focused button of the page (a toggle) are the button's.
      var target = event.target;
      if ((event.key == 'Enter' || event.key == ' ') && target && target.closest && target.closest('button')) return;
      if (VelmoraGlut.menuOpen()) {
        if (event.key == 'Escape') VelmoraGlut.closeMenu();
        event.preventDefault();
        return;
      }
      var modifiers = VelmoraGlut.eventModifiers(event);
      var modifier = VelmoraGlut.modifierKeys[event.code];
      if (modifier && (event.key == 'Shift' || event.key == 'Control' || event.key == 'Alt')) {
        if (event.repeat || !GLUT.specialFunc) return;
        var before = modifiers & ~modifier[1];
        VelmoraGlut.call(before, function() {
          {{{ makeDynCall('viii', 'GLUT.specialFunc') }}}(modifier[0], 0, 0);
        });
        return;
      }
      var special = VelmoraGlut.specialKeys[event.key];
      var character = null;
      if (special === undefined) {
        var named = VelmoraGlut.namedCharacters[event.key];
        if (named !== undefined) {
          character = named;
        } else {
          var chars = Array.from(event.key);
          if (chars.length != 1) return; // a key with no character, or a dead key
          character = chars[0].codePointAt(0);
          if (character > 255) return; // beyond Latin-1: X11 gives no character either
          if (modifiers & 2) character = VelmoraGlut.controlCharacter(character);
        }
      }
      // Shortcuts of the browser with Ctrl or the system key stay the
      // browser's; the program still hears the key.
      var browsersToo = VelmoraGlut.browserKeys[event.key] || event.metaKey ||
                        (character !== null && (modifiers & 2) && event.key.length == 1 &&
                         /[a-z]/i.test(event.key));
      if (!browsersToo) event.preventDefault();
      if (special !== undefined) {
        if (!GLUT.specialFunc) return;
        VelmoraGlut.call(modifiers, function() {
          {{{ makeDynCall('viii', 'GLUT.specialFunc') }}}(special, 0, 0);
        });
      } else if (GLUT.keyboardFunc) {
        VelmoraGlut.call(modifiers, function() {
          {{{ makeDynCall('viii', 'GLUT.keyboardFunc') }}}(character, 0, 0);
        });
      }
    },

    mouseButton: function(button, state, point, modifiers) {
      if (!GLUT.mouseFunc) return;
      VelmoraGlut.call(modifiers, function() {
        {{{ makeDynCall('viiii', 'GLUT.mouseFunc') }}}(button, state, point[0], point[1]);
      });
    },

    motion: function(point, modifiers) {
      if (!GLUT.motionFunc) return;
      VelmoraGlut.call(modifiers, function() {
        {{{ makeDynCall('vii', 'GLUT.motionFunc') }}}(point[0], point[1]);
      });
    },

    onMousedown: function(event) {
      if (!VelmoraGlut.running()) return;
      if (VelmoraGlut.menuOpen()) {
        if (!VelmoraGlut.menu.contains(event.target)) {
          VelmoraGlut.closeMenu();
          event.preventDefault();
        }
        return;
      }
      if (event.target != Module['canvas']) return;
      event.preventDefault();
      var point = VelmoraGlut.canvasPoint(event);
      if (event.button == VelmoraGlut.menuButton && VelmoraGlut.menuFunc) {
        VelmoraGlut.openMenu(event.clientX, event.clientY, event.button);
        return;
      }
      VelmoraGlut.buttonsHeld |= 1 << event.button;
      VelmoraGlut.mouseButton(event.button, 0, point, VelmoraGlut.eventModifiers(event));
    },

    onMouseup: function(event) {
      if (!VelmoraGlut.running()) return;
      if (VelmoraGlut.menuOpen()) {
        // Releasing the menu's button on an entry chooses it.
        if (event.button == VelmoraGlut.menuOpenedBy) {
          VelmoraGlut.menuOpenedBy = -1;
          var entry = event.target && event.target.closest ? event.target.closest('[data-menu-value]') : null;
          if (entry && VelmoraGlut.menu.contains(entry) && VelmoraGlut.menuMoved) VelmoraGlut.choose(entry);
        }
        return;
      }
      var bit = 1 << event.button;
      if (!(VelmoraGlut.buttonsHeld & bit)) return;
      VelmoraGlut.buttonsHeld &= ~bit;
      event.preventDefault();
      VelmoraGlut.mouseButton(event.button, 1, VelmoraGlut.canvasPoint(event), VelmoraGlut.eventModifiers(event));
    },

    onMousemove: function(event) {
      if (!VelmoraGlut.running()) return;
      if (VelmoraGlut.menuOpen()) {
        VelmoraGlut.menuMoved = true;
        return;
      }
      if (!VelmoraGlut.buttonsHeld) return;
      event.preventDefault();
      VelmoraGlut.motion(VelmoraGlut.canvasPoint(event), VelmoraGlut.eventModifiers(event));
    },

    onWheel: function(event) {
      if (!VelmoraGlut.running() || VelmoraGlut.menuOpen() || event.deltaY == 0) return;
      event.preventDefault();
      var button = event.deltaY < 0 ? 3 : 4;
      var point = VelmoraGlut.canvasPoint(event);
      var modifiers = VelmoraGlut.eventModifiers(event);
      VelmoraGlut.mouseButton(button, 0, point, modifiers);
      VelmoraGlut.mouseButton(button, 1, point, modifiers);
    },

    findTouch: function(list) {
      var touch = VelmoraGlut.touch;
      if (!touch) return null;
      for (var i = 0; i < list.length; i++) {
        if (list[i].identifier == touch.id) return list[i];
      }
      return null;
    },

    // A finger becomes the left button once it moves (pressed where it
    // came down) or lifts (a tap); held still, it opens the menu.
    pressTouch: function(touch) {
      if (touch.pressed) return;
      touch.pressed = true;
      clearTimeout(touch.timer);
      VelmoraGlut.mouseButton(0, 0, touch.start, touch.modifiers);
    },

    onTouchstart: function(event) {
      if (!VelmoraGlut.running() || event.target != Module['canvas']) return;
      event.preventDefault();
      if (VelmoraGlut.menuOpen()) {
        VelmoraGlut.closeMenu();
        return;
      }
      if (VelmoraGlut.touch) return; // a second finger changes nothing
      var finger = event.changedTouches[0];
      var touch = {
        id: finger.identifier, clientX: finger.clientX, clientY: finger.clientY,
        start: VelmoraGlut.canvasPoint(finger), modifiers: VelmoraGlut.eventModifiers(event),
        pressed: false, timer: 0
      };
      touch.timer = setTimeout(function() {
        if (VelmoraGlut.touch !== touch || touch.pressed) return;
        VelmoraGlut.touch = null;
        if (VelmoraGlut.menuFunc && VelmoraGlut.running()) VelmoraGlut.openMenu(touch.clientX, touch.clientY, -1);
      }, VelmoraGlut.longPressMs);
      VelmoraGlut.touch = touch;
    },

    onTouchmove: function(event) {
      var finger = VelmoraGlut.findTouch(event.changedTouches);
      if (!finger) return;
      event.preventDefault();
      var touch = VelmoraGlut.touch;
      if (!touch.pressed &&
          Math.abs(finger.clientX - touch.clientX) <= VelmoraGlut.touchSlop &&
          Math.abs(finger.clientY - touch.clientY) <= VelmoraGlut.touchSlop) return;
      VelmoraGlut.pressTouch(touch);
      VelmoraGlut.motion(VelmoraGlut.canvasPoint(finger), touch.modifiers);
    },

    onTouchend: function(event) {
      var finger = VelmoraGlut.findTouch(event.changedTouches);
      if (!finger) return;
      event.preventDefault();
      var touch = VelmoraGlut.touch;
      VelmoraGlut.pressTouch(touch);
      VelmoraGlut.touch = null;
      VelmoraGlut.mouseButton(0, 1, VelmoraGlut.canvasPoint(finger), touch.modifiers);
    },

    menuOpen: function() {
      return VelmoraGlut.menu !== null && !VelmoraGlut.menu.hidden;
    },

    menuOpenedBy: -1,
    menuMoved: false,

    openMenu: function(clientX, clientY, button) {
      var menu = VelmoraGlut.menu;
      menu.style.left = clientX + 'px';
      menu.style.top = clientY + 'px';
      menu.hidden = false;
      VelmoraGlut.menuOpenedBy = button;
      VelmoraGlut.menuMoved = false;
    },

    closeMenu: function() {
      VelmoraGlut.menu.hidden = true;
      VelmoraGlut.menuOpenedBy = -1;
    },

    choose: function(entry) {
      var value = Number(entry.getAttribute('data-menu-value'));
      VelmoraGlut.closeMenu();
      VelmoraGlut.call(GLUT.modifiers, function() {
        {{{ makeDynCall('vi', 'VelmoraGlut.menuFunc') }}}(value);
      });
    },

    // The canvas at the size it now shows, told to the program as a reshape.
    resizeCanvas: function(width, height) {
      var canvas = Module['canvas'];
      canvas.width = width;
      canvas.height = height;
      if (GLUT.reshapeFunc) {
        VelmoraGlut.call(GLUT.modifiers, function() {
          {{{ makeDynCall('vii', 'GLUT.reshapeFunc') }}}(width, height);
        });
      }
      _glutPostRedisplay();
    },

    onFullscreenchange: function() {
      if (!VelmoraGlut.running()) return;
      var canvas = Module['canvas'];
      if (document.fullscreenElement === canvas) {
        VelmoraGlut.resizeCanvas(canvas.clientWidth, canvas.clientHeight);
        return;
      }
      if (!VelmoraGlut.leaving) VelmoraGlut.endedOutside = true;
      VelmoraGlut.leaving = false;
      VelmoraGlut.resizeCanvas(VelmoraGlut.windowedWidth, VelmoraGlut.windowedHeight);
    },

    // A browser may settle the fullscreen canvas's size after telling the
    // page it is fullscreen (Firefox does), and the screen may change while
    // it is: the canvas follows what it shows.
    onResize: function() {
      if (!VelmoraGlut.running()) return;
      var canvas = Module['canvas'];
      if (document.fullscreenElement !== canvas) return;
      if (canvas.clientWidth != canvas.width || canvas.clientHeight != canvas.height)
        VelmoraGlut.resizeCanvas(canvas.clientWidth, canvas.clientHeight);
    }
  },

  // Emscripten's start-up without its input handlers: ours instead, on the
  // window (keys and the rest of a drag) and the canvas (presses, wheel, touch).
  glutInit__deps: ['$VelmoraGlut'],
  glutInit: function(argcp, argv) {
    GLUT.initTime = Date.now();
    var canvas = Module['canvas'];
    window.addEventListener('keydown', VelmoraGlut.onKeydown, true);
    window.addEventListener('mousedown', VelmoraGlut.onMousedown, true);
    window.addEventListener('mouseup', VelmoraGlut.onMouseup, true);
    window.addEventListener('mousemove', VelmoraGlut.onMousemove, true);
    canvas.addEventListener('wheel', VelmoraGlut.onWheel, {passive: false});
    canvas.addEventListener('touchstart', VelmoraGlut.onTouchstart, {passive: false});
    canvas.addEventListener('touchmove', VelmoraGlut.onTouchmove, {passive: false});
    canvas.addEventListener('touchend', VelmoraGlut.onTouchend, {passive: false});
    canvas.addEventListener('touchcancel', VelmoraGlut.onTouchend, {passive: false});
    canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    document.addEventListener('fullscreenchange', VelmoraGlut.onFullscreenchange);
    window.addEventListener('resize', VelmoraGlut.onResize);
    document.addEventListener('fullscreenerror', function() { VelmoraGlut.endedOutside = true; });
  },

  glutFullScreen__deps: ['$VelmoraGlut'],
  glutFullScreen: function() {
    var canvas = Module['canvas'];
    if (document.fullscreenElement === canvas) return;
    VelmoraGlut.windowedWidth = canvas.width;
    VelmoraGlut.windowedHeight = canvas.height;
    VelmoraGlut.endedOutside = false;
    VelmoraGlut.leaving = false;
    var request = canvas.requestFullscreen ? canvas.requestFullscreen() : null;
    if (request && request.catch) request.catch(function() { VelmoraGlut.endedOutside = true; });
  },

  glutLeaveFullScreen__deps: ['$VelmoraGlut'],
  glutLeaveFullScreen: function() {
    if (!document.fullscreenElement) return;
    VelmoraGlut.leaving = true;
    document.exitFullscreen();
  },

  velmoraFullscreenEndedOutside__deps: ['$VelmoraGlut'],
  velmoraFullscreenEndedOutside: function() {
    return VelmoraGlut.endedOutside ? 1 : 0;
  },

  // One menu with its entries, as an element of the page.
  glutCreateMenu__deps: ['$VelmoraGlut'],
  glutCreateMenu: function(func) {
    var menu = document.createElement('div');
    menu.className = 'glut-menu';
    menu.setAttribute('role', 'menu');
    menu.hidden = true;
    menu.addEventListener('click', function(event) {
      var entry = event.target.closest('[data-menu-value]');
      if (entry) VelmoraGlut.choose(entry);
    });
    menu.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    document.body.appendChild(menu);
    VelmoraGlut.menu = menu;
    VelmoraGlut.menuFunc = func;
    return 1;
  },

  glutAddMenuEntry__deps: ['$VelmoraGlut'],
  glutAddMenuEntry: function(label, value) {
    var entry = document.createElement('button');
    entry.type = 'button';
    entry.setAttribute('role', 'menuitem');
    entry.setAttribute('data-menu-value', String(value));
    entry.textContent = UTF8ToString(label);
    VelmoraGlut.menu.appendChild(entry);
  },

  glutAttachMenu__deps: ['$VelmoraGlut'],
  glutAttachMenu: function(button) {
    VelmoraGlut.menuButton = button;
  },

  // The program's runtime stays while the page shows it: glutMainLoop hands
  // the page back to the browser at once, and the program lives on in its
  // callbacks until it calls exit (see VelmoraGlut.call).
  velmoraHoldRuntime__deps: ['$runtimeKeepalivePush'],
  velmoraHoldRuntime: function() {
    runtimeKeepalivePush();
  }
};

mergeInto(LibraryManager.library, LibraryVelmoraGlut);
