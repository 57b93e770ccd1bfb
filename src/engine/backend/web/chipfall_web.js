// The browser's half of the web backend: WebGL drawing of the triangle batches, textures of the
// sprites (the browser rasterises the SVGs) and of text lines (canvas text with the page's fonts),
// pointer and key events, WebAudio fed by the engine's mixer, the saved profile in IndexedDB and
// links. The C++ half calls the functions below; the page (shell.html) prepares what they read.
mergeInto(LibraryManager.library, {
  $CF: {
    gl: null,
    program: null,
    buffer: null,
    indexBuffer: null,
    white: null,
    textures: [null],  // a texture's number is its index; 0 is none
    free: [],
    scratch: null,  // a 2D canvas to rasterise into
    audio: null,
    audioPeak: 0,
    storageSyncing: false,
    storagePending: false,

    addTexture: function(source, w, h) {
      var gl = CF.gl, t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      // Straight alpha in, premultiplied in the texture: filtering never pulls in a clear pixel's black.
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
      if (source) gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
      else gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE,
                         new Uint8Array(w * h * 4).fill(255));
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      var id = CF.free.length ? CF.free.pop() : CF.textures.length;
      CF.textures[id] = t;
      return id;
    },

    canvas2d: function(w, h) {
      if (!CF.scratch) CF.scratch = document.createElement('canvas');
      var c = CF.scratch;
      c.width = w; c.height = h;  // also clears it
      var ctx = c.getContext('2d');
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      return ctx;
    },

    fontName: function(font, pixels) {
      // 0: the game's default family, 1: the titles' family (the page loads both from fonts/).
      return pixels + 'px ' + (font === 1 ? '"Comfortaa"' : '"DejaVu Sans"');
    },
  },

  chipfall_web_gl_init__deps: ['$CF'],
  chipfall_web_gl_init: function() {
    var canvas = Module['canvas'];
    var gl = canvas.getContext('webgl', {alpha: false, antialias: true, premultipliedAlpha: true,
                                         preserveDrawingBuffer: true});
    if (!gl) return 0;
    if (!gl.getExtension('OES_element_index_uint')) return 0;
    CF.gl = gl;
    function shader(type, text) {
      var s = gl.createShader(type);
      gl.shaderSource(s, text);
      gl.compileShader(s);
      if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
      return s;
    }
    var p = gl.createProgram();
    gl.attachShader(p, shader(gl.VERTEX_SHADER,
      'attribute vec2 a_pos; attribute vec4 a_color; attribute vec2 a_uv; uniform vec2 u_size;' +
      'varying vec4 v_color; varying vec2 v_uv;' +
      'void main() { v_color = vec4(a_color.rgb * a_color.a, a_color.a); v_uv = a_uv;' +
      '  gl_Position = vec4(a_pos.x / u_size.x * 2.0 - 1.0, 1.0 - a_pos.y / u_size.y * 2.0, 0.0, 1.0); }'));
    gl.attachShader(p, shader(gl.FRAGMENT_SHADER,
      'precision mediump float; uniform sampler2D u_tex; varying vec4 v_color; varying vec2 v_uv;' +
      'void main() { gl_FragColor = texture2D(u_tex, v_uv) * v_color; }'));
    gl.bindAttribLocation(p, 0, 'a_pos');
    gl.bindAttribLocation(p, 1, 'a_color');
    gl.bindAttribLocation(p, 2, 'a_uv');
    gl.linkProgram(p);
    if (!gl.getProgramParameter(p, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(p));
    gl.useProgram(p);
    CF.program = p;
    CF.sizeUniform = gl.getUniformLocation(p, 'u_size');
    CF.buffer = gl.createBuffer();
    CF.indexBuffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, CF.buffer);
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, CF.indexBuffer);
    // The batch's vertex: position (2 floats), colour (4 bytes), uv (2 floats): 20 bytes.
    gl.enableVertexAttribArray(0);
    gl.enableVertexAttribArray(1);
    gl.enableVertexAttribArray(2);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 20, 0);
    gl.vertexAttribPointer(1, 4, gl.UNSIGNED_BYTE, true, 20, 8);
    gl.vertexAttribPointer(2, 2, gl.FLOAT, false, 20, 12);
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    CF.white = CF.textures[CF.addTexture(null, 1, 1)];
    return 1;
  },

  chipfall_web_gl_begin__deps: ['$CF'],
  chipfall_web_gl_begin: function(width, height, r, g, b) {
    var gl = CF.gl;
    if (!Module['firstFrameAt']) Module['firstFrameAt'] = performance.now();  // for the page's tests
    gl.viewport(0, 0, width, height);
    gl.disable(gl.SCISSOR_TEST);
    gl.clearColor(r, g, b, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.uniform2f(CF.sizeUniform, width, height);
  },

  chipfall_web_gl_clip__deps: ['$CF'],
  chipfall_web_gl_clip: function(on, x, y, w, h) {
    var gl = CF.gl;
    if (on) { gl.enable(gl.SCISSOR_TEST); gl.scissor(x, y, w, h); }
    else gl.disable(gl.SCISSOR_TEST);
  },

  chipfall_web_gl_draw__deps: ['$CF'],
  chipfall_web_gl_draw: function(texture, vertices, vertexCount, indices, indexCount) {
    var gl = CF.gl;
    gl.bindTexture(gl.TEXTURE_2D, CF.textures[texture] || CF.white);
    gl.bufferData(gl.ARRAY_BUFFER, HEAPU8.subarray(vertices, vertices + vertexCount * 20), gl.STREAM_DRAW);
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, HEAPU32.subarray(indices >> 2, (indices >> 2) + indexCount),
                  gl.STREAM_DRAW);
    gl.drawElements(gl.TRIANGLES, indexCount, gl.UNSIGNED_INT, 0);
  },

  chipfall_web_texture_free__deps: ['$CF'],
  chipfall_web_texture_free: function(id) {
    if (!CF.textures[id]) return;
    CF.gl.deleteTexture(CF.textures[id]);
    CF.textures[id] = null;
    CF.free.push(id);
  },

  // The built-in shapes: 0 the placeholder tile, 1 the round dot, 2 the soft-edged strip.
  chipfall_web_shape__deps: ['$CF'],
  chipfall_web_shape: function(kind) {
    var size = kind === 2 ? 16 : 64, ctx = CF.canvas2d(kind === 2 ? 4 : size, size);
    ctx.fillStyle = '#fff';
    if (kind === 0) {
      ctx.fillStyle = 'rgba(200,200,200,0.85)';
      ctx.beginPath();
      ctx.roundRect ? ctx.roundRect(4, 4, 56, 56, 12) : ctx.rect(4, 4, 56, 56);
      ctx.fill();
    } else if (kind === 1) {
      ctx.beginPath();
      ctx.arc(32, 32, 31, 0, 2 * Math.PI);
      ctx.fill();
    } else {
      var g = ctx.createLinearGradient(0, 0, 0, size);
      g.addColorStop(0, 'rgba(255,255,255,0)');
      g.addColorStop(0.3, '#fff');
      g.addColorStop(0.7, '#fff');
      g.addColorStop(1, 'rgba(255,255,255,0)');
      ctx.fillStyle = g;
      ctx.fillRect(0, 0, 4, size);
    }
    return CF.addTexture(CF.scratch, 0, 0);
  },

  // Sprites: the page decoded every SVG of sprites/ before the game started.
  chipfall_web_sprite_size__deps: ['$CF'],
  chipfall_web_sprite_size: function(name, out) {
    var img = (Module['chipfallSprites'] || {})[UTF8ToString(name)];
    if (!img) return 0;
    HEAPF32[out >> 2] = img.naturalWidth || img.width || 1;
    HEAPF32[(out >> 2) + 1] = img.naturalHeight || img.height || 1;
    return 1;
  },

  chipfall_web_sprite_texture__deps: ['$CF'],
  chipfall_web_sprite_texture: function(name, w, h) {
    var img = (Module['chipfallSprites'] || {})[UTF8ToString(name)];
    if (!img) return 0;
    var ctx = CF.canvas2d(w, h);
    try {
      ctx.drawImage(img, 0, 0, w, h);  // stretched to the box, as the sprite is drawn
    } catch (e) {
      return 0;
    }
    return CF.addTexture(CF.scratch, 0, 0);
  },

  // Text: ascent and descent of a font at a size, a line's width, and a line as a white texture.
  chipfall_web_text_metrics__deps: ['$CF'],
  chipfall_web_text_metrics: function(font, pixels, out) {
    var ctx = CF.canvas2d(1, 1);
    ctx.font = CF.fontName(font, pixels);
    var m = ctx.measureText('Hg');
    var ascent = m.fontBoundingBoxAscent || pixels * 0.93, descent = m.fontBoundingBoxDescent || pixels * 0.24;
    HEAPF32[out >> 2] = ascent;
    HEAPF32[(out >> 2) + 1] = descent;
  },

  chipfall_web_text_width__deps: ['$CF'],
  chipfall_web_text_width: function(font, pixels, text, length) {
    var ctx = CF.canvas2d(1, 1);
    ctx.font = CF.fontName(font, pixels);
    return Math.ceil(ctx.measureText(UTF8ToString(text, length)).width);
  },

  chipfall_web_text_texture__deps: ['$CF'],
  chipfall_web_text_texture: function(font, pixels, text, length, width, height, ascent) {
    var ctx = CF.canvas2d(Math.max(width, 1), Math.max(height, 1));
    ctx.font = CF.fontName(font, pixels);
    ctx.fillStyle = '#fff';
    ctx.textBaseline = 'alphabetic';
    ctx.fillText(UTF8ToString(text, length), 0, ascent);
    return CF.addTexture(CF.scratch, 0, 0);
  },

  // Sound: a script processor asks the mixer for each buffer. Browsers start audio only after a
  // gesture, so the context is made (or resumed) on the first tap or key.
  chipfall_web_audio_start__deps: ['$CF'],
  chipfall_web_audio_start: function(framesPerBuffer) {
    function start() {
      if (CF.audio) { if (CF.audio.state === 'suspended') CF.audio.resume(); return; }
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      var ctx = new Context();
      var node = ctx.createScriptProcessor(framesPerBuffer, 0, 2);
      var buffer = 0, capacity = 0;
      node.onaudioprocess = function(e) {
        var out = e.outputBuffer, n = out.length;
        if (capacity < n) { if (buffer) _free(buffer); buffer = _malloc(n * 8); capacity = n; }
        _chipfall_web_mix(buffer, n, ctx.sampleRate);
        var mixed = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + n * 2);
        var left = out.getChannelData(0), right = out.getChannelData(1);
        var peak = 0;
        for (var i = 0; i < n; i++) {
          left[i] = mixed[2 * i]; right[i] = mixed[2 * i + 1];
          peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
        }
        CF.audioPeak = Math.max(CF.audioPeak, peak);  // the loudest sample so far, for the page's tests
      };
      node.connect(ctx.destination);
      CF.audio = ctx;
      CF.audioNode = node;
    }
    ['pointerdown', 'keydown', 'touchend'].forEach(function(type) {
      window.addEventListener(type, start, {capture: true});
    });
  },

  chipfall_web_audio_pause__deps: ['$CF'],
  chipfall_web_audio_pause: function(paused) {
    if (!CF.audio) return;
    if (paused) CF.audio.suspend(); else CF.audio.resume();
  },

  // Input: pointer events in canvas pixels (origin bottom-left), the page's size and visibility.
  chipfall_web_listen__deps: ['$CF'],
  chipfall_web_listen: function() {
    var canvas = Module['canvas'];
    function at(e) {
      var r = canvas.getBoundingClientRect();
      var x = (e.clientX - r.left) * canvas.width / Math.max(r.width, 1);
      var y = (r.bottom - e.clientY) * canvas.height / Math.max(r.height, 1);
      return [x, y];
    }
    var kinds = {mouse: 0, pen: 0, touch: 1};
    function pointer(type) {
      return function(e) {
        var p = at(e), touch = kinds[e.pointerType] === 1;
        if (type === 0 && canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
        _chipfall_web_pointer(type, touch ? 1 : 0, e.button, e.pointerId, p[0], p[1]);
        e.preventDefault();
      };
    }
    canvas.addEventListener('pointerdown', pointer(0));
    canvas.addEventListener('pointermove', pointer(1));
    canvas.addEventListener('pointerup', pointer(2));
    canvas.addEventListener('pointercancel', pointer(3));
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    canvas.addEventListener('wheel', function(e) {
      var lines = e.deltaMode === 1 ? e.deltaY / 3 : e.deltaY / 100;
      _chipfall_web_wheel(-lines);
      e.preventDefault();
    }, {passive: false});
    window.addEventListener('keydown', function(e) {
      if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') { _chipfall_web_back(1); e.preventDefault(); }
    });
    window.addEventListener('keyup', function(e) {
      if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') _chipfall_web_back(0);
    });
    function resize() {
      var dpr = window.devicePixelRatio || 1;
      var w = Math.max(1, Math.round(canvas.clientWidth * dpr)), h = Math.max(1, Math.round(canvas.clientHeight * dpr));
      if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
      _chipfall_web_resize(w, h, 96 * dpr);
    }
    window.addEventListener('resize', resize);
    resize();
    // Leaving the page (another tab, the home screen) is the application's pause, and saves.
    function visibility() { _chipfall_web_visible(document.visibilityState === 'hidden' ? 0 : 1); }
    document.addEventListener('visibilitychange', visibility);
    window.addEventListener('pagehide', function() { _chipfall_web_visible(0); });
  },

  chipfall_web_touch_screen: function() {
    return ('ontouchstart' in window) || (navigator.maxTouchPoints > 0) ? 1 : 0;
  },

  chipfall_web_now: function() { return performance.now() / 1000; },

  // The profile's folder lives in IndexedDB; the page mounted and read it before the game started.
  chipfall_web_storage_ok: function() { return Module['chipfallStorage'] === 'ok' ? 1 : 0; },

  chipfall_web_storage_flush__deps: ['$CF'],
  chipfall_web_storage_flush: function() {
    if (Module['chipfallStorage'] !== 'ok') return;
    // One write at a time; a save asked for meanwhile follows when it is done.
    if (CF.storageSyncing) { CF.storagePending = true; return; }
    CF.storageSyncing = true;
    FS.syncfs(false, function(err) {
      CF.storageSyncing = false;
      if (err) console.warn('Chipfall: the profile could not be written to the browser storage');
      if (CF.storagePending) { CF.storagePending = false; _chipfall_web_storage_flush(); }
    });
  },

  chipfall_web_open_link: function(url) {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  },
});
