// Mends for the GLUT that Emscripten ships, linked in beside it
// (--js-library), one file per concern: this one calls the program and
// starts it up; glut_keys.js makes keys what X11 makes them, glut_pointer.js
// the mouse and touch, glut_menu.js the menu, glut_window.js the window's
// size and the main loop, glut_fullscreen.js fullscreen.
// Each glut* function here replaces Emscripten's of the same name, so that
// the program gets from the browser what freeglut gives it with X11.
//
// Emscripten's GLUT makes characters from keyCode ("#" arrives as "3", a
// layout's own characters are lost), drops letters with Ctrl or Alt, hands
// every motion callback the previous pointer position, and its fullscreen
// and input handlers call the program without catching its exit. Here every
// callback is called through VelmoraGlut.call, which ends the runtime with
// the status of the program's exit.
var LibraryVelmoraGlut = {
  $VelmoraGlut__deps: ['$GLUT', '$runtimeKeepalivePop', 'exit', '$VelmoraKeys', '$VelmoraMenu'],
  $VelmoraGlut: {
    running: function() {
      return !ABORT && !runtimeExited;
    },

    // The page's Shift, Ctrl and Alt toggles (elements with data-modifier)
    // hold those modifiers for every event.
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

    // Keys, as glut_keys.js makes them, to the keyboard or special callback;
    // held keys repeat but for the modifiers.
    onKeydown: function(event) {
      if (!VelmoraGlut.running()) return;
      // Enter and Space on a focused button of the page (a toggle) are the button's.
      var target = event.target;
      if ((event.key == 'Enter' || event.key == ' ') && target && target.closest && target.closest('button')) return;
      if (VelmoraMenu.isOpen()) {
        if (event.key == 'Escape') VelmoraMenu.close();
        event.preventDefault();
        return;
      }
      var modifiers = VelmoraGlut.eventModifiers(event);
      var glut = VelmoraKeys.glutKey(event.key, event.code, event.repeat, modifiers);
      if (!glut) return;
      if (glut.modifierKey === undefined && !VelmoraKeys.leftToBrowser(event.key, modifiers, event.metaKey))
        event.preventDefault();
      VelmoraGlut.key(glut, modifiers);
    },

    // One key, as glutKey made it, to the program's callback for it.
    key: function(glut, modifiers) {
      if (glut.modifierKey !== undefined) {
        if (!GLUT.specialFunc) return;
        VelmoraGlut.call(glut.modifiers, function() {
          {{{ makeDynCall('viii', 'GLUT.specialFunc') }}}(glut.modifierKey, 0, 0);
        });
      } else if (glut.special !== undefined) {
        if (!GLUT.specialFunc) return;
        VelmoraGlut.call(modifiers, function() {
          {{{ makeDynCall('viii', 'GLUT.specialFunc') }}}(glut.special, 0, 0);
        });
      } else if (GLUT.keyboardFunc) {
        VelmoraGlut.call(modifiers, function() {
          {{{ makeDynCall('viii', 'GLUT.keyboardFunc') }}}(glut.character, 0, 0);
        });
      }
    },

    // A button of the page's key row (an element with data-key, the
    // browser's name of the key, and data-code, its place) pressed on a
    // touch screen: the key as a keyboard sends it with the toggles'
    // modifiers held, a letter capital with Shift.
    onKeyButton: function(event) {
      var button = event.target.closest ? event.target.closest('[data-key]') : null;
      if (!button || !VelmoraGlut.running()) return;
      event.preventDefault();
      var modifiers = VelmoraGlut.toggleModifiers();
      var key = button.getAttribute('data-key');
      if (/^[a-z]$/.test(key) && (modifiers & 1)) key = key.toUpperCase();
      var glut = VelmoraKeys.glutKey(key, button.getAttribute('data-code') || '', false, modifiers);
      if (glut) VelmoraGlut.key(glut, modifiers);
    }
  },

  // Emscripten's start-up without its input handlers: ours instead, on the
  // window (keys and the rest of a drag) and the canvas (presses, wheel, touch).
  glutInit__deps: ['$VelmoraGlut', '$VelmoraPointer', '$VelmoraFullscreen'],
  glutInit: function(argcp, argv) {
    GLUT.initTime = Date.now();
    var canvas = Module['canvas'];
    window.addEventListener('keydown', VelmoraGlut.onKeydown, true);
    window.addEventListener('mousedown', VelmoraPointer.onMousedown, true);
    window.addEventListener('mouseup', VelmoraPointer.onMouseup, true);
    window.addEventListener('mousemove', VelmoraPointer.onMousemove, true);
    canvas.addEventListener('wheel', VelmoraPointer.onWheel, {passive: false});
    canvas.addEventListener('touchstart', VelmoraPointer.onTouchstart, {passive: false});
    canvas.addEventListener('touchmove', VelmoraPointer.onTouchmove, {passive: false});
    canvas.addEventListener('touchend', VelmoraPointer.onTouchend, {passive: false});
    canvas.addEventListener('touchcancel', VelmoraPointer.onTouchend, {passive: false});
    canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    document.addEventListener('click', VelmoraGlut.onKeyButton);
    document.addEventListener('fullscreenchange', VelmoraFullscreen.onFullscreenchange);
    document.addEventListener('fullscreenerror', VelmoraFullscreen.refused);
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
