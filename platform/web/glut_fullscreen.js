// Fullscreen for the program: the browser's own, on the element that holds
// the canvas, the menu and the ended notice (#window), so that the menu
// shows and works there as it does windowed. Where the browser has no
// fullscreen for elements (an iPhone's), the element fills the page's
// viewport instead. Either way the canvas's new size reaches the program
// through glut_window.js. The browser's answer comes later than the
// program's wish, and the browser may end fullscreen itself (its own Esc,
// which the page never sees) or refuse it: the page asks the browser one
// thing at a time, and once it has answered, asks for the program's latest
// wish if that is not what the page is (so that a quick "#", "#", "#" ends
// fullscreen, and each toggle is one change of the wish whatever the
// browser's timing); a fullscreen that ended without the page asking is
// reported to the program (velmoraFullscreenEndedOutside), whose next toggle
// goes in again. Where the browser refuses fullscreen (a setting, a policy,
// a request it does not take for the user's), the element fills the
// viewport as where element fullscreen is missing, and the program's next
// toggle leaves that.
var LibraryVelmoraFullscreen = {
  $VelmoraFullscreen__deps: ['$VelmoraCalls'],
  $VelmoraFullscreen: {
    wanted: false,        // the program's latest wish
    endedOutside: false,  // fullscreen ended (or was refused) without the program asking
    asking: false,        // a request or an exit is with the browser, its answer to come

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

    // The page made what the program wishes, when the browser has answered
    // what the page last asked: fullscreen asked for (or the viewport
    // filled), or left. A request or an exit of the browser's answers
    // with a promise; one that does not (an old engine) is answered at once.
    follow: function() {
      if (VelmoraFullscreen.asking || !VelmoraCalls.running()) return;
      var element = VelmoraFullscreen.element();
      var answer = null;
      if (VelmoraFullscreen.wanted) {
        if (VelmoraFullscreen.inFullscreen() || VelmoraFullscreen.filled()) return;
        if (!element.requestFullscreen) {
          element.classList.add('filled');
          return;
        }
        answer = element.requestFullscreen();
        if (answer && answer.then) answer = answer.catch(VelmoraFullscreen.refused);
      } else {
        element.classList.remove('filled');
        if (!VelmoraFullscreen.inFullscreen()) return;
        answer = document.exitFullscreen();
      }
      if (!answer || !answer.then) return;
      VelmoraFullscreen.asking = true;
      answer.then(VelmoraFullscreen.answered, VelmoraFullscreen.answered);
    },

    answered: function() {
      VelmoraFullscreen.asking = false;
      VelmoraFullscreen.follow();
    },

    // Fullscreen's news: while the page awaits an answer, the answer's
    // (followed once it comes); otherwise the browser's own doing.
    onFullscreenchange: function() {
      if (!VelmoraCalls.running() || VelmoraFullscreen.asking) return;
      if (VelmoraFullscreen.inFullscreen()) VelmoraFullscreen.follow();
      else VelmoraFullscreen.endedByTheBrowser();
    },

    // Out of fullscreen, or of filling the viewport, whatever the program's
    // wish: the page's "Start again".
    leave: function() {
      VelmoraFullscreen.wanted = false;
      VelmoraFullscreen.endedOutside = false;
      VelmoraFullscreen.follow();
    }
  },

  glutFullScreen__deps: ['$VelmoraFullscreen'],
  glutFullScreen: function() {
    VelmoraFullscreen.wanted = true;
    VelmoraFullscreen.endedOutside = false;
    VelmoraFullscreen.follow();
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
