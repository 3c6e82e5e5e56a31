// The program's window on the page, and its main loop. The window is the
// canvas; its drawing buffer is the canvas's size on the page times the
// screen's density (devicePixelRatio), so that facets are as sharp as the
// screen can show them, and the program's window size is that buffer, in
// device pixels, for the picture and the pointer alike. The page's style
// decides the size the canvas shows (narrower on a narrow page, the whole
// screen in fullscreen); every change of it, or of the density, reaches the
// program as a reshape (glut_start.js sets up the listeners that notice it).
// The main loop is the page's own: the first reshape at the canvas's size,
// then a frame for each redisplay asked for.
var LibraryVelmoraWindow = {
  $VelmoraWindow__deps: ['$VelmoraCalls'],
  $VelmoraWindow: {
    started: false,     // glutMainLoop has run: sizes reach the program
    frameAsked: false,  // a frame is asked of the browser and not yet drawn
    densityQuery: null, // the media query that notices the next change of density

    // The drawing buffer's size for what the canvas shows now, in device pixels.
    bufferSize: function() {
      var rect = Module['canvas'].getBoundingClientRect();
      var density = window.devicePixelRatio || 1;
      return [Math.max(1, Math.round(rect.width * density)), Math.max(1, Math.round(rect.height * density))];
    },

    // The buffer fitted to what the canvas shows, and the program told when
    // that changed its size (or always, with `always`). The new picture is
    // drawn at once: a resized canvas is cleared, and waiting for the next
    // animation frame would show it empty.
    fit: function(always) {
      if (!VelmoraWindow.started || !VelmoraCalls.running()) return;
      var canvas = Module['canvas'];
      var size = VelmoraWindow.bufferSize();
      if (!always && canvas.width == size[0] && canvas.height == size[1]) return;
      canvas.width = size[0];
      canvas.height = size[1];
      VelmoraCalls.reshape(size[0], size[1]);
      VelmoraCalls.display();
    },

    // The program's window follows the canvas from here on: the first
    // reshape at its size, the first frame with it. That frame is drawn at
    // the browser's next animation frame, in a task of its own: the start
    // (the WebAssembly's, with the WebGL context) and the first drawing
    // (which compiles the shaders) would otherwise be one
    // long task that keeps the page from answering.
    start: function() {
      VelmoraWindow.started = true;
      VelmoraWindow.watchDensity();
      requestAnimationFrame(function() {
        VelmoraWindow.fit(true);
      });
    },

    onResize: function() {
      VelmoraWindow.fit(false);
    },

    // A media query holds for one density only: each change sets up the
    // next, so this listener is the window's own to renew.
    watchDensity: function() {
      if (!window.matchMedia) return;
      if (VelmoraWindow.densityQuery) VelmoraWindow.densityQuery.removeEventListener('change', VelmoraWindow.onDensityChange);
      VelmoraWindow.densityQuery = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      if (VelmoraWindow.densityQuery.addEventListener)
        VelmoraWindow.densityQuery.addEventListener('change', VelmoraWindow.onDensityChange);
    },

    onDensityChange: function() {
      VelmoraWindow.watchDensity();
      VelmoraWindow.fit(false);
    }
  },

  // The window is the canvas, drawn through the GL layer's context (gl/webgl.js).
  glutCreateWindow__deps: ['$VelmoraWebgl', '$GLUT'],
  glutCreateWindow: function(name) {
    var gl = VelmoraWebgl.createContext(Module['canvas'], GLUT.initDisplayMode);
    if (!gl) return 0;
    Module.ctx = gl;
    return 1;
  },

  // A frame at the browser's next animation frame, one however often it is asked.
  glutPostRedisplay__deps: ['$VelmoraWindow'],
  glutPostRedisplay: function() {
    if (VelmoraWindow.frameAsked || !GLUT.displayFunc) return;
    VelmoraWindow.frameAsked = true;
    requestAnimationFrame(function() {
      VelmoraWindow.frameAsked = false;
      VelmoraCalls.display();
    });
  }
};

mergeInto(LibraryManager.library, LibraryVelmoraWindow);
