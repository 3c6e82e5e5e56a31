// The page's GL layer's WebGL side: the window's context (glut_window.js
// asks for it), one shader program, a buffer for each run that gl_calls.cpp
// keeps, and the index buffer of the quads' triangles. gl_calls.cpp decides what to send; this
// file only sends it.
var LibraryVelmoraWebgl = {
  $VelmoraWebgl: {
    gl: null,
    transform: null,  // the shader's matrix
    buffers: [],      // one per run
    indexType: 0,     // of the quads' index buffer
    quadsPerDraw: 0,  // quads one draw can index: all, or as 16-bit indices reach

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
      gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, gl.createBuffer());
      // 32-bit indices where WebGL has them (nearly everywhere), so that a
      // sphere's bands are one draw; else as many quads as 16 bits index.
      if (gl.getExtension('OES_element_index_uint')) {
        VelmoraWebgl.indexType = gl.UNSIGNED_INT;
        VelmoraWebgl.quadsPerDraw = Infinity;
      } else {
        VelmoraWebgl.indexType = gl.UNSIGNED_SHORT;
        VelmoraWebgl.quadsPerDraw = 16384;
      }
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

    // The run's attributes from `vertex` on in the bound buffer.
    pointAt: function(gl, vertex) {
      gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 24, vertex * 24);
      gl.vertexAttribPointer(1, 3, gl.FLOAT, false, 24, vertex * 24 + 12);
    }
  },

  velmoraWebglClear__deps: ['$VelmoraWebgl'],
  velmoraWebglClear: function(mask, red, green, blue, alpha) {
    var gl = VelmoraWebgl.gl;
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

  // The triangles of quads firstQuad .. firstQuad + quads - 1 (six 32-bit
  // indices a quad, in the module's memory), a piece of the index buffer
  // for allQuads that the piece at quad 0 makes; with 16-bit indices only
  // as many as one draw can index.
  velmoraWebglQuadIndices__deps: ['$VelmoraWebgl'],
  velmoraWebglQuadIndices: function(indices, firstQuad, quads, allQuads) {
    var gl = VelmoraWebgl.gl;
    var perDraw = VelmoraWebgl.quadsPerDraw;
    var wide = VelmoraWebgl.indexType == gl.UNSIGNED_INT;
    var bytes = wide ? 4 : 2;
    if (firstQuad == 0) gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, 6 * bytes * Math.min(allQuads, perDraw), gl.STATIC_DRAW);
    if (firstQuad >= perDraw) return;
    var piece = HEAPU32.subarray(indices >> 2, (indices >> 2) + 6 * Math.min(quads, perDraw - firstQuad));
    gl.bufferSubData(gl.ELEMENT_ARRAY_BUFFER, 6 * bytes * firstQuad, wide ? piece : new Uint16Array(piece));
  },

  // A run's buffer, made anew for `vertices` vertices, its bytes to come.
  velmoraWebglRunBuffer__deps: ['$VelmoraWebgl'],
  velmoraWebglRunBuffer: function(run, vertices) {
    var gl = VelmoraWebgl.gl;
    var buffers = VelmoraWebgl.buffers;
    if (!buffers[run]) buffers[run] = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, buffers[run]);
    gl.bufferData(gl.ARRAY_BUFFER, 24 * vertices, gl.STATIC_DRAW);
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
    var quadsLeft = drawn / 4;
    for (var quad = 0; quadsLeft > 0; quad += VelmoraWebgl.quadsPerDraw) {
      var these = Math.min(quadsLeft, VelmoraWebgl.quadsPerDraw);
      VelmoraWebgl.pointAt(gl, 4 * quad);
      gl.drawElements(gl.TRIANGLES, 6 * these, VelmoraWebgl.indexType, 0);
      quadsLeft -= these;
    }
  }
};

mergeInto(LibraryManager.library, LibraryVelmoraWebgl);
