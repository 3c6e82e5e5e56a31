// The page's GL layer's WebGL side: the window's context (glut_window.js
// asks for it), one shader program, a buffer for each run that gl_calls.cpp
// keeps, and the index pattern of the quads' triangles. gl_calls.cpp
// decides what to send; this file only sends it.
var LibraryVelmoraWebgl = {
  $VelmoraWebgl: {
    gl: null,
    transform: null,  // the shader's matrix
    buffers: [],      // one per run
    previous: [],     // a run's buffer before this frame made it anew, until the frame is over
    frameOver: false, // the end of the frame is awaited (a microtask after its clear)
    heldThisFrame: false,
    heldSaid: false,  // the page was told that an older tessellation is drawn
    patternQuads: 0,  // quads the index pattern holds: those one draw of quads takes

    // GL 1.1 clamps each vertex's colour to 0 .. 1 before it is
    // interpolated, so a grey past white blends from white, not from itself.
    vertexShader: 'attribute vec3 position;\n' +
      'attribute vec3 colour;\n' +
      'uniform mat4 transform;\n' +
      'varying vec3 shade;\n' +
      'void main() {\n' +
      '  gl_Position = transform * vec4(position, 1.0);\n' +
      '  shade = clamp(colour, 0.0, 1.0);\n' +
      '}\n',
    // Smooth shading: the clamped colours interpolated across each triangle,
    // in the most precision the device has.
    fragmentShader: '#ifdef GL_FRAGMENT_PRECISION_HIGH\n' +
      'precision highp float;\n' +
      '#else\n' +
      'precision mediump float;\n' +
      '#endif\n' +
      'varying vec3 shade;\n' +
      'void main() {\n' +
      '  gl_FragColor = vec4(shade, 1.0);\n' +
      '}\n',

    shader: function(gl, type, source) {
      var shader = gl.createShader(type);
      gl.shaderSource(shader, source);
      gl.compileShader(shader);
      return shader;
    },

    // The program every draw uses, current from here on; the position is
    // attribute 0, the colour 1, both from the run's buffer, 24 bytes a vertex.
    setUp: function(gl) {
      var program = gl.createProgram();
      gl.attachShader(program, VelmoraWebgl.shader(gl, gl.VERTEX_SHADER, VelmoraWebgl.vertexShader));
      gl.attachShader(program, VelmoraWebgl.shader(gl, gl.FRAGMENT_SHADER, VelmoraWebgl.fragmentShader));
      gl.bindAttribLocation(program, 0, 'position');
      gl.bindAttribLocation(program, 1, 'colour');
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS) && !gl.isContextLost())
        abort('WebGL could not link the shader program: ' + gl.getProgramInfoLog(program));
      gl.useProgram(program);
      gl.enableVertexAttribArray(0);
      gl.enableVertexAttribArray(1);
      VelmoraWebgl.transform = gl.getUniformLocation(program, 'transform');
      // The quads' index pattern, bound for the page's life.
      gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, gl.createBuffer());
      VelmoraWebgl.gl = gl;
    },

    // The window's WebGL context on `canvas`, as GLUT's display mode asks
    // for it: a depth buffer, no alpha, no multisampling (as Linux's); set
    // up for the layer's draws, or null where the browser gives none.
    createContext: function(canvas, mode) {
      var gl = canvas.getContext('webgl', {
        alpha: (mode & 0x0008) != 0,
        depth: (mode & 0x0010) != 0,
        stencil: (mode & 0x0020) != 0,
        antialias: (mode & 0x0080) != 0
      });
      if (gl) VelmoraWebgl.setUp(gl);
      return gl;
    },

    // After the display callback (the task that cleared the frame): the
    // old buffers go, and the page hears whether the picture is an older
    // tessellation than the program's ('velmoraheld' on the canvas, its
    // detail true or false), when that changes.
    endFrame: function() {
      var gl = VelmoraWebgl.gl;
      VelmoraWebgl.frameOver = false;
      VelmoraWebgl.previous.forEach(function(buffer) {
        if (buffer) gl.deleteBuffer(buffer);
      });
      VelmoraWebgl.previous = [];
      var held = VelmoraWebgl.heldThisFrame;
      VelmoraWebgl.heldThisFrame = false;
      if (held == VelmoraWebgl.heldSaid) return;
      VelmoraWebgl.heldSaid = held;
      Module['canvas'].dispatchEvent(new CustomEvent('velmoraheld', {detail: held}));
    },

    // The run's attributes from `vertex` on in the bound buffer.
    pointAt: function(gl, vertex) {
      gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 24, vertex * 24);
      gl.vertexAttribPointer(1, 3, gl.FLOAT, false, 24, vertex * 24 + 12);
    }
  },

  velmoraWebglClear__deps: ['$VelmoraWebgl'],
  velmoraWebglClear: function(mask, red, green, blue, alpha) {
    var gl = VelmoraWebgl.gl;
    if ((mask & gl.COLOR_BUFFER_BIT) && !VelmoraWebgl.frameOver) {
      VelmoraWebgl.frameOver = true;
      queueMicrotask(VelmoraWebgl.endFrame);
    }
    gl.clearColor(red, green, blue, alpha);
    gl.clear(mask);
  },

  velmoraWebglViewport__deps: ['$VelmoraWebgl'],
  velmoraWebglViewport: function(x, y, width, height) {
    VelmoraWebgl.gl.viewport(x, y, width, height);
  },

  velmoraWebglDepthTest__deps: ['$VelmoraWebgl'],
  velmoraWebglDepthTest: function(enabled, func) {
    var gl = VelmoraWebgl.gl;
    if (enabled) gl.enable(gl.DEPTH_TEST);
    else gl.disable(gl.DEPTH_TEST);
    gl.depthFunc(func);
  },

  // The index pattern: the triangles of quads 0 .. quads - 1, six 16-bit
  // indices a quad, in the module's memory.
  velmoraWebglQuadPattern__deps: ['$VelmoraWebgl'],
  velmoraWebglQuadPattern: function(indices, quads) {
    var gl = VelmoraWebgl.gl;
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, HEAPU16.subarray(indices >> 1, (indices >> 1) + 6 * quads), gl.STATIC_DRAW);
    VelmoraWebgl.patternQuads = quads;
  },

  // A run's buffer, made anew for `vertices` vertices, its bytes to come:
  // 1, or 0 where WebGL has not the memory (the run's buffer then stays as
  // it was). The old one stays until the frame is over, for a restore.
  velmoraWebglRunBuffer__deps: ['$VelmoraWebgl'],
  velmoraWebglRunBuffer: function(run, vertices) {
    var gl = VelmoraWebgl.gl;
    var buffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
    gl.bufferData(gl.ARRAY_BUFFER, 24 * vertices, gl.STATIC_DRAW);
    if (gl.getError() == gl.OUT_OF_MEMORY) {
      gl.deleteBuffer(buffer);
      return 0;
    }
    var buffers = VelmoraWebgl.buffers;
    var previous = VelmoraWebgl.previous;
    if (previous[run] === undefined) previous[run] = buffers[run] || null;
    else if (buffers[run]) gl.deleteBuffer(buffers[run]);
    buffers[run] = buffer;
    return 1;
  },

  // The run's buffer as it was before this frame made it anew.
  velmoraWebglRunRestore__deps: ['$VelmoraWebgl'],
  velmoraWebglRunRestore: function(run) {
    var gl = VelmoraWebgl.gl;
    var previous = VelmoraWebgl.previous;
    if (previous[run] === undefined) return;
    gl.deleteBuffer(VelmoraWebgl.buffers[run]);
    VelmoraWebgl.buffers[run] = previous[run];
    previous[run] = undefined;
  },

  // This frame draws an older tessellation than the program's.
  velmoraWebglHeld__deps: ['$VelmoraWebgl'],
  velmoraWebglHeld: function() {
    VelmoraWebgl.heldThisFrame = true;
  },

  // The run's vertices first .. first + count - 1, from the module's memory.
  velmoraWebglRunVertices__deps: ['$VelmoraWebgl'],
  velmoraWebglRunVertices: function(run, vertices, first, count) {
    var gl = VelmoraWebgl.gl;
    gl.bindBuffer(gl.ARRAY_BUFFER, VelmoraWebgl.buffers[run]);
    gl.bufferSubData(gl.ARRAY_BUFFER, 24 * first, HEAPU8.subarray(vertices, vertices + 24 * count));
  },

  // The run's first `drawn` vertices as triangles or quads under `matrix`.
  velmoraWebglDrawRun__deps: ['$VelmoraWebgl'],
  velmoraWebglDrawRun: function(run, quads, drawn, matrix) {
    var gl = VelmoraWebgl.gl;
    if (drawn == 0) return;
    gl.bindBuffer(gl.ARRAY_BUFFER, VelmoraWebgl.buffers[run]);
    gl.uniformMatrix4fv(VelmoraWebgl.transform, false, HEAPF32.subarray(matrix >> 2, (matrix >> 2) + 16));
    if (!quads) {
      VelmoraWebgl.pointAt(gl, 0);
      gl.drawArrays(gl.TRIANGLES, 0, drawn);
      return;
    }
    // In parts that the pattern indexes, each from its own first vertex.
    var quadsLeft = drawn / 4;
    for (var quad = 0; quadsLeft > 0; quad += VelmoraWebgl.patternQuads) {
      var these = Math.min(quadsLeft, VelmoraWebgl.patternQuads);
      VelmoraWebgl.pointAt(gl, 4 * quad);
      gl.drawElements(gl.TRIANGLES, 6 * these, gl.UNSIGNED_SHORT, 0);
      quadsLeft -= these;
    }
  }
};

mergeInto(LibraryManager.library, LibraryVelmoraWebgl);
