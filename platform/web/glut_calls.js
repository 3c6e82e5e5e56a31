// The one way into the program from the page: each of the program's GLUT
// callbacks called as freeglut calls it with X11, with the modifiers that
// glutGetModifiers is to report, and the program's exit caught. The lowest
// unit of the GLUT mends (--js-library, one file per concern): the keys,
// pointer, menu, window and fullscreen units call down into this one, and
// glut_start.js, which sets up the page's listeners, is the only unit that
// names the others.
//
// Emscripten's GLUT calls the program without catching its exit. Here every
// callback is called through VelmoraCalls.call, which ends the runtime with
// the status of the program's exit.
var LibraryVelmoraCalls = {
  $VelmoraCalls__deps: ['$GLUT', '$runtimeKeepalivePop', 'exit'],
  $VelmoraCalls: {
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

    // GLUT_ACTIVE_* bits of an input event, with the toggles'.
    eventModifiers: function(event) {
      return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
             VelmoraCalls.toggleModifiers();
    },

    // Calls one of the program's callbacks as GLUT would, with the modifiers
    // that glutGetModifiers is to report. The program's exit (Esc,
    // "Quitter") ends the call by throwing its status: the runtime that the
    // platform held for the program is then let go and ended with that
    // status, which tells the page (Module.onExit).
    call: function(modifiers, invoke) {
      if (!VelmoraCalls.running()) return;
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

    // Positions are the program's window coordinates: [x, y] in device pixels.
    mouseButton: function(button, state, point, modifiers) {
      if (!GLUT.mouseFunc) return;
      VelmoraCalls.call(modifiers, function() {
        {{{ makeDynCall('viiii', 'GLUT.mouseFunc') }}}(button, state, point[0], point[1]);
      });
    },

    motion: function(point, modifiers) {
      if (!GLUT.motionFunc) return;
      VelmoraCalls.call(modifiers, function() {
        {{{ makeDynCall('vii', 'GLUT.motionFunc') }}}(point[0], point[1]);
      });
    },

    // One key, as glut_keys.js makes it ({modifierKey, modifiers},
    // {special} or {character}), to the program's callback for it.
    key: function(glut, modifiers) {
      if (glut.modifierKey !== undefined) {
        if (!GLUT.specialFunc) return;
        VelmoraCalls.call(glut.modifiers, function() {
          {{{ makeDynCall('viii', 'GLUT.specialFunc') }}}(glut.modifierKey, 0, 0);
        });
      } else if (glut.special !== undefined) {
        if (!GLUT.specialFunc) return;
        VelmoraCalls.call(modifiers, function() {
          {{{ makeDynCall('viii', 'GLUT.specialFunc') }}}(glut.special, 0, 0);
        });
      } else if (GLUT.keyboardFunc) {
        VelmoraCalls.call(modifiers, function() {
          {{{ makeDynCall('viii', 'GLUT.keyboardFunc') }}}(glut.character, 0, 0);
        });
      }
    },

    // The menu's callback with the chosen entry's value.
    menuEntry: function(func, value) {
      VelmoraCalls.call(GLUT.modifiers, function() {
        {{{ makeDynCall('vi', 'func') }}}(value);
      });
    },

    // A window size in device pixels.
    reshape: function(width, height) {
      if (!GLUT.reshapeFunc) return;
      VelmoraCalls.call(GLUT.modifiers, function() {
        {{{ makeDynCall('vii', 'GLUT.reshapeFunc') }}}(width, height);
      });
    },

    display: function() {
      if (!GLUT.displayFunc) return;
      VelmoraCalls.call(GLUT.modifiers, function() {
        {{{ makeDynCall('v', 'GLUT.displayFunc') }}}();
      });
    }
  }
};

mergeInto(LibraryManager.library, LibraryVelmoraCalls);
