// Fullscreen for the program: the browser's own, on the element that holds
// the canvas, the menu and the ended notice (#window), so that the menu
// shows and works there as it does windowed. Where the browser has no
// fullscreen for elements (an iPhone's), the element fills the page's
// viewport instead. Either way the canvas's new size reaches the program
// through glut_window.js. The browser's answer comes later than the
// program's wish, and the browser may end fullscreen itself (its own Esc,
// which the page never sees) or refuse it: the page follows the program's
// latest wish once the browser has answered, and a fullscreen that ended
// without the program asking is reported to it
// (velmoraFullscreenEndedOutside), whose next toggle goes in again. Where
// the browser refuses fullscreen (a setting, a policy, a request it does
// not take for the user's), the element fills the viewport as where
// element fullscreen is missing, and the program's next toggle leaves that.
var LibraryVelmoraFullscreen = {
  $VelmoraFullscreen__deps: ['$VelmoraCalls'],
  $VelmoraFullscreen: {
    wanted: false,        // the program's latest wish
    endedOutside: false,  // fullscreen ended (or was refused) without the program asking

    // What goes fullscreen: the element that holds the canvas (the page's
    // #window), with the menu beside the canvas.
    element: function() {
      return Module['canvas'].parentNode;
    },

    inFullscreen: function() {
      return document.fullscreenElement === VelmoraFullscreen.element();
    },

    // Where the browser has no element fullscreen, the page's own: the
    // element over the whole viewport (the page's style for .filled).
    filled: function() {
      return VelmoraFullscreen.element().classList.contains('filled');
    },

    // The browser ended fullscreen itself.
    endedByTheBrowser: function() {
      if (!VelmoraFullscreen.wanted) return;
      VelmoraFullscreen.wanted = false;
      VelmoraFullscreen.endedOutside = true;
    },

    // The browser would not go fullscreen (its fullscreenerror, or the
    // request's promise rejected: either or both come).
    refused: function() {
      if (!VelmoraFullscreen.wanted || !VelmoraCalls.running() || VelmoraFullscreen.inFullscreen()) return;
      VelmoraFullscreen.element().classList.add('filled');
    },

    onFullscreenchange: function() {
      if (!VelmoraCalls.running()) return;
      if (VelmoraFullscreen.inFullscreen()) {
        // The program changed its mind while the browser made up its own.
        if (!VelmoraFullscreen.wanted) document.exitFullscreen();
      } else {
        VelmoraFullscreen.endedByTheBrowser();
      }
    },

    // Out of fullscreen, or of filling the viewport, whatever the program's
    // wish: the page's "Start again".
    leave: function() {
      VelmoraFullscreen.wanted = false;
      VelmoraFullscreen.endedOutside = false;
      VelmoraFullscreen.element().classList.remove('filled');
      if (VelmoraFullscreen.inFullscreen()) document.exitFullscreen();
    }
  },

  glutFullScreen__deps: ['$VelmoraFullscreen'],
  glutFullScreen: function() {
    var element = VelmoraFullscreen.element();
    VelmoraFullscreen.wanted = true;
    VelmoraFullscreen.endedOutside = false;
    if (VelmoraFullscreen.inFullscreen() || VelmoraFullscreen.filled()) return;
    if (!element.requestFullscreen) {
      element.classList.add('filled');
      return;
    }
    var request = element.requestFullscreen();
    if (request && request.catch) request.catch(VelmoraFullscreen.refused);
  },

  glutLeaveFullScreen__deps: ['$VelmoraFullscreen'],
  glutLeaveFullScreen: function() {
    VelmoraFullscreen.leave();
  },

  velmoraFullscreenEndedOutside__deps: ['$VelmoraFullscreen'],
  velmoraFullscreenEndedOutside: function() {
    return VelmoraFullscreen.endedOutside ? 1 : 0;
  }
};

mergeInto(LibraryManager.library, LibraryVelmoraFullscreen);
