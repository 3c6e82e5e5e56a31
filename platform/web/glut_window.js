// The program's window on the page, and its main loop. The window is the
// canvas; its drawing buffer is the canvas's size on the page times the
// screen's density (devicePixelRatio), so that facets are as sharp as the
// screen can show them (or the largest of its shape that WebGL gives), and
// the program's window size is that buffer, in device pixels, for the
// picture and the pointer alike. The page's style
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
    asked: [0, 0],      // the buffer last asked of the canvas, in device pixels
    lost: false,        // the WebGL context was lost: nothing is drawn again (the page loads anew)

    // The drawing buffer's size for what the canvas shows now, in device pixels.
    bufferSize: function() {
      var rect = Module['canvas'].getBoundingClientRect();
      var density = window.devicePixelRatio || 1;
      return [Math.max(1, Math.round(rect.width * density)), Math.max(1, Math.round(rect.height * density))];
    },

    // The buffer fitted to what the canvas shows, and the program told when
    // that changed its size (or always, with `always`). The new picture is
    // drawn at once: a resized canvas is cleared, and waiting for the next
    // animation frame would show it empty. WebGL may give a smaller buffer
    // than the canvas asks for (past its largest, or its budget of pixels,
    // 11,424 by 6,384 on a screen of density 3, say): the buffer then is
    // the largest of the canvas's shape that WebGL gives, so that the
    // picture shows whole and round, a little softer, and the program's
    // window (for the picture and the pointer alike) is what WebGL gave.
    fit: function(always) {
      if (!VelmoraWindow.started || !VelmoraCalls.running() || VelmoraWindow.lost) return;
      var canvas = Module['canvas'];
      var size = VelmoraWindow.bufferSize();
      var asked = VelmoraWindow.asked;
      if (!always && asked[0] == size[0] && asked[1] == size[1]) return;
      VelmoraWindow.asked = size;
      canvas.width = size[0];
      canvas.height = size[1];
      var given = VelmoraWindow.given();
      // A budget of pixels may cut the smaller buffer again: a few rounds.
      for (var round = 0; round < 4 && (given[0] < canvas.width || given[1] < canvas.height); round++) {
        var scale = Math.min(given[0] / size[0], given[1] / size[1]);
        canvas.width = Math.max(1, Math.floor(size[0] * scale));
        canvas.height = Math.max(1, Math.floor(size[1] * scale));
        given = VelmoraWindow.given();
      }
      VelmoraCalls.reshape(given[0], given[1]);
      VelmoraCalls.display();
    },

    // The drawing buffer WebGL gave the canvas, in device pixels.
    given: function() {
      var gl = Module.ctx, canvas = Module['canvas'];
      return gl ? [gl.drawingBufferWidth, gl.drawingBufferHeight] : [canvas.width, canvas.height];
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

    // The context's objects went with it; those the program holds are
    // another context's once the browser gives one back, and the page
    // loads anew then (page.html): until it does, the program draws nothing.
    onContextLost: function() {
      VelmoraWindow.lost = true;
    },

    // The picture as it shows now, drawn anew and read back at once (a
    // WebGL buffer is cleared once it has been shown): a PNG's data URL, or
    // null where there is no picture (the context lost, the program ended).
    picture: function() {
      if (!VelmoraWindow.started || !VelmoraCalls.running() || VelmoraWindow.lost) return null;
      VelmoraCalls.display();
      return Module['canvas'].toDataURL('image/png');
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
      if (!VelmoraWindow.lost) VelmoraCalls.display();
    });
  }
};

mergeInto(LibraryManager.library, LibraryVelmoraWindow);
