// Fullscreen for the program: the browser's own, on the canvas, and its way
// back the browser's too. The canvas follows the size the browser settles
// on, told to the program as a reshape; a fullscreen that the browser ends
// itself (its own Esc, which the page never sees) or refuses is reported to
// the program (velmoraFullscreenEndedOutside), whose next toggle goes in again.
var LibraryVelmoraFullscreen = {
  $VelmoraFullscreen__deps: ['$VelmoraGlut', 'glutPostRedisplay'],
  $VelmoraFullscreen: {
    windowedWidth: 0,
    windowedHeight: 0,
    leaving: false,       // the program asked to leave fullscreen
    endedOutside: false,  // fullscreen ended (or was refused) without the program asking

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
        VelmoraFullscreen.resizeCanvas(canvas.clientWidth, canvas.clientHeight);
        return;
      }
      if (!VelmoraFullscreen.leaving) VelmoraFullscreen.endedOutside = true;
      VelmoraFullscreen.leaving = false;
      VelmoraFullscreen.resizeCanvas(VelmoraFullscreen.windowedWidth, VelmoraFullscreen.windowedHeight);
    },

    // A browser may settle the fullscreen canvas's size after telling the
    // page it is fullscreen (Firefox does), and the screen may change while
    // it is: the canvas follows what it shows.
    onResize: function() {
      if (!VelmoraGlut.running()) return;
      var canvas = Module['canvas'];
      if (document.fullscreenElement !== canvas) return;
      if (canvas.clientWidth != canvas.width || canvas.clientHeight != canvas.height)
        VelmoraFullscreen.resizeCanvas(canvas.clientWidth, canvas.clientHeight);
    }
  },

  glutFullScreen__deps: ['$VelmoraFullscreen'],
  glutFullScreen: function() {
    var canvas = Module['canvas'];
    if (document.fullscreenElement === canvas) return;
    VelmoraFullscreen.windowedWidth = canvas.width;
    VelmoraFullscreen.windowedHeight = canvas.height;
    VelmoraFullscreen.endedOutside = false;
    VelmoraFullscreen.leaving = false;
    var request = canvas.requestFullscreen ? canvas.requestFullscreen() : null;
    if (request && request.catch) request.catch(function() { VelmoraFullscreen.endedOutside = true; });
  },

  glutLeaveFullScreen__deps: ['$VelmoraFullscreen'],
  glutLeaveFullScreen: function() {
    if (!document.fullscreenElement) return;
    VelmoraFullscreen.leaving = true;
    document.exitFullscreen();
  },

  velmoraFullscreenEndedOutside__deps: ['$VelmoraFullscreen'],
  velmoraFullscreenEndedOutside: function() {
    return VelmoraFullscreen.endedOutside ? 1 : 0;
  }
};

mergeInto(LibraryManager.library, LibraryVelmoraFullscreen);
