// Start-up of the GLUT mends (--js-library, one file per concern), and the
// only unit that names the others: it sets up every listener of the page and
// hands each event to the unit whose it is. Below it, each unit calls down
// into glut_calls.js, the one way into the program, and never back up:
// glut_keys.js makes keys what X11 makes them, glut_pointer.js the mouse and
// touch, glut_menu.js the menu, glut_window.js the window's size and the main
// loop, glut_fullscreen.js fullscreen. Each glut* function replaces
// Emscripten's of the same name, so that the program gets from the browser
// what freeglut gives it with X11.
//
// Emscripten's GLUT makes characters from keyCode ("#" arrives as "3", a
// layout's own characters are lost), drops letters with Ctrl or Alt, hands
// every motion callback the previous pointer position, and calls the program
// without catching its exit; its own handlers are therefore never set up.
var LibraryVelmoraStart = {
  $VelmoraStart__deps: ['$VelmoraCalls', '$VelmoraKeys', '$VelmoraPointer', '$VelmoraMenu',
                        '$VelmoraWindow', '$VelmoraFullscreen'],
  $VelmoraStart: {
    // While the program runs, the open menu has an event first; the other
    // unit gets it when the menu leaves it.
    menuFirst: function(menuHandler, otherHandler) {
      return function(event) {
        if (!VelmoraCalls.running()) return;
        if (!menuHandler(event)) otherHandler(event);
      };
    },

    // Whether a key belongs to the page's control that has the focus:
    // Enter and Space to a button (a toggle, a menu entry, the key row) or
    // the controls' summary, which they press or open; the arrows to the
    // window's corner, which they resize (page.html).
    ownedByTheFocusedControl: function(event) {
      var target = event.target;
      if (!target || !target.closest) return false;
      if ((event.key == 'Enter' || event.key == ' ') && target.closest('button, summary')) return true;
      return /^Arrow/.test(event.key) && target.closest('[data-window-corner]') !== null;
    },

    onKeydown: function(event) {
      if (!VelmoraCalls.running() || VelmoraStart.ownedByTheFocusedControl(event)) return;
      if (!VelmoraMenu.onKeydown(event)) VelmoraKeys.onKeydown(event);
    },

    // A drag's release cannot come while the page is hidden.
    onVisibilitychange: function() {
      if (document.visibilityState == 'hidden') VelmoraStart.releaseHeld();
    },

    releaseHeld: function() {
      if (VelmoraCalls.running()) VelmoraPointer.releaseAll();
    },

    // The page's "Start again" while the program runs: what is held let
    // go, the menu closed, out of fullscreen, and the program's view and
    // tessellation back as they start (velmoraStartAgain), drawn at the
    // window's size (the page has put its own size back first).
    startAgain: function() {
      if (!VelmoraCalls.running()) return;
      VelmoraPointer.releaseAll();
      if (VelmoraMenu.isOpen()) VelmoraMenu.close();
      VelmoraFullscreen.leave();
      VelmoraCalls.call(0, function() { _velmoraStartAgain(); });
      VelmoraWindow.fit(true);
    },

    // A release the open menu takes still ends the drag of that button
    // (one held since before the menu opened, the ContextMenu key's menu
    // say): the program gets it, where the pointer is.
    onMouseup: function(event) {
      if (!VelmoraCalls.running()) return;
      if (!VelmoraMenu.onMouseup(event) || VelmoraPointer.holds(event.button)) VelmoraPointer.onMouseup(event);
    },

    onClick: function(event) {
      if (!VelmoraCalls.running()) return;
      if (!VelmoraMenu.onClick(event)) VelmoraKeys.onKeyButton(event);
    }
  },

  // Ours in place of Emscripten's input handlers: on the window (keys and
  // the rest of a drag), the canvas (presses, wheel, touch) and the page
  // (the menu's entries, the key row, fullscreen's news).
  glutInit__deps: ['$VelmoraStart'],
  glutInit: function(argcp, argv) {
    GLUT.initTime = Date.now();
    var canvas = Module['canvas'];
    var menuFirst = VelmoraStart.menuFirst;
    var touch = {passive: false};
    window.addEventListener('keydown', VelmoraStart.onKeydown, true);
    window.addEventListener('mousedown', VelmoraPointer.keepThePage, true);
    window.addEventListener('mouseup', VelmoraPointer.keepThePage, true);
    window.addEventListener('auxclick', VelmoraPointer.keepThePage, true);
    window.addEventListener('mousedown', menuFirst(VelmoraMenu.onMousedown, VelmoraPointer.onMousedown), true);
    window.addEventListener('mouseup', VelmoraStart.onMouseup, true);
    window.addEventListener('mousemove', menuFirst(VelmoraMenu.onMousemove, VelmoraPointer.onMousemove), true);
    canvas.addEventListener('wheel', menuFirst(VelmoraMenu.onWheel, VelmoraPointer.onWheel), {passive: false});
    canvas.addEventListener('touchstart', menuFirst(VelmoraMenu.onTouchstart, VelmoraPointer.onTouchstart), touch);
    canvas.addEventListener('touchmove', VelmoraPointer.onTouchmove, touch);
    canvas.addEventListener('touchend', VelmoraPointer.onTouchend, touch);
    canvas.addEventListener('touchcancel', VelmoraPointer.onTouchend, touch);
    window.addEventListener('blur', VelmoraStart.releaseHeld);
    window.addEventListener('pointercancel', VelmoraStart.releaseHeld);
    document.addEventListener('visibilitychange', VelmoraStart.onVisibilitychange);
    Module['velmoraStartAgain'] = VelmoraStart.startAgain;
    Module['velmoraPicture'] = VelmoraWindow.picture;
    VelmoraPointer.onLongPress = function(clientX, clientY) { VelmoraMenu.open(clientX, clientY, -1); };
    document.addEventListener('contextmenu', VelmoraMenu.onContextmenu);
    document.addEventListener('click', VelmoraStart.onClick);
    document.addEventListener('fullscreenchange', VelmoraFullscreen.onFullscreenchange);
    document.addEventListener('fullscreenerror', VelmoraFullscreen.refused);
    canvas.addEventListener('webglcontextlost', VelmoraWindow.onContextLost);
  },

  // The program's window follows the canvas's size on the page from here on
  // (glut_window.js). Then the page goes back to the browser; the program
  // lives on in its callbacks (velmoraHoldRuntime).
  glutMainLoop__deps: ['$VelmoraStart'],
  glutMainLoop: function() {
    // A window without a context (glutCreateWindow failed) draws nothing:
    // the page says so.
    if (!Module.ctx) abort('no WebGL context for the window');
    if (typeof ResizeObserver != 'undefined')
      new ResizeObserver(VelmoraWindow.onResize).observe(Module['canvas']);
    // A resize of the browser's window may bring a new density with it
    // (zoom, another screen), which leaves the canvas's CSS size as it was.
    window.addEventListener('resize', VelmoraWindow.onResize);
    VelmoraWindow.start();
    throw 'unwind';
  },

  // The program's runtime stays while the page shows it: glutMainLoop hands
  // the page back to the browser at once, and the program lives on in its
  // callbacks until it calls exit (VelmoraCalls.call lets it go then).
  velmoraHoldRuntime__deps: ['$runtimeKeepalivePush'],
  velmoraHoldRuntime: function() {
    runtimeKeepalivePush();
  }
};

mergeInto(LibraryManager.library, LibraryVelmoraStart);
