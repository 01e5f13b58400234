// The page around the game (put before the program's own script): the
// picture on the canvas, the browser's audio, the storage of the pilot record
// and the settings, and the figures the tests read. `VX` is what the game's
// side (page_library.js) calls.
var VX = (function () {
  var STORAGE = '/browser-storage';
  var ERRNO_ROFS = 69;   // the errno values of emscripten's C library
  var ERRNO_NOSPC = 51;

  var vx = {
    storage: { faults: 0, problem: '', refused: false, syncing: 0, syncs: 0 },
    figures: { sleeps: 0, sleptMs: 0 },
    printed: [],
  };

  // Waiting: one sleeping game at a time; a key or an order wakes it early.
  var pending = null;
  var channel = new MessageChannel();
  var messages = [];
  channel.port1.onmessage = function () {
    var next = messages.shift();
    if (next) next();
  };
  vx.sleep = function (ms, wakeUp) {
    var asked = performance.now();
    var done = false;
    var wake = function () {
      if (done) return;
      done = true;
      if (pending && pending.timer) clearTimeout(pending.timer);
      pending = null;
      vx.figures.sleeps++;
      vx.figures.sleptMs += performance.now() - asked;
      wakeUp();
    };
    pending = { wake: wake, timer: 0 };
    if (ms <= 0) {
      messages.push(wake);
      channel.port2.postMessage(0);
    } else {
      pending.timer = setTimeout(wake, ms);
    }
  };
  vx.wakeSoon = function () {
    if (!pending) return;
    var wake = pending.wake;
    messages.push(wake);
    channel.port2.postMessage(0);
  };

  // The picture: the game's image 1:1 on `source`, enlarged by whole steps
  // without smoothing on `sharp`, then smoothed onto the visible canvas at
  // 4:3, so the pixels stay sharp and even at any size.
  var source = document.createElement('canvas');
  var sharp = document.createElement('canvas');
  vx.source = source;
  function screenCanvas() { return document.getElementById('screen'); }
  function paint() {
    var canvas = screenCanvas();
    if (!canvas || !source.width) return;
    var box = canvas.parentElement.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var width = Math.min(box.width, box.height * 4 / 3);
    var height = width * 3 / 4;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    var w = Math.max(1, Math.round(width * ratio)), h = Math.max(1, Math.round(height * ratio));
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
    var across = Math.max(1, Math.ceil(w / source.width)), down = Math.max(1, Math.ceil(h / source.height));
    if (sharp.width !== source.width * across || sharp.height !== source.height * down) {
      sharp.width = source.width * across;
      sharp.height = source.height * down;
    }
    var s = sharp.getContext('2d');
    s.imageSmoothingEnabled = false;
    s.drawImage(source, 0, 0, sharp.width, sharp.height);
    var c = canvas.getContext('2d');
    c.imageSmoothingEnabled = true;
    c.imageSmoothingQuality = 'high';
    c.drawImage(sharp, 0, 0, w, h);
  }
  var painting = false;
  vx.show = function (rgb, width, height) {
    if (source.width !== width || source.height !== height) { source.width = width; source.height = height; }
    var context = source.getContext('2d');
    var image = context.createImageData(width, height);
    var out = image.data;
    for (var i = 0, j = 0; i < rgb.length; i += 3, j += 4) {
      out[j] = rgb[i]; out[j + 1] = rgb[i + 1]; out[j + 2] = rgb[i + 2]; out[j + 3] = 255;
    }
    context.putImageData(image, 0, 0);
    if (!painting) {
      painting = true;
      requestAnimationFrame(function () { painting = false; paint(); });
    }
  };
  window.addEventListener('resize', paint);
  document.addEventListener('fullscreenchange', paint);
  vx.toggleFullscreen = function () {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function () {});
    }
  };

  vx.status = function (text) {
    var line = document.getElementById('status');
    if (line) line.textContent = text;
    document.title = text ? 'VORANEX - ' + text : 'VORANEX';
  };
  vx.print = function (line) {
    vx.printed.push(line);
    var paper = document.getElementById('printer');
    if (paper) { paper.hidden = false; paper.querySelector('pre').textContent = vx.printed.join('\n'); }
  };
  vx.ended = function (status) {
    vx.status(status === 0 ? 'The program has ended. Reload the page to fly again.'
                           : 'The program has stopped (status ' + status + '). Reload the page to fly again.');
  };

  // The sound: a processor on the page's thread asks the game's renderer for
  // each block. Browsers start audio only after a key or a click.
  var audio = null;
  function startSound() {
    if (audio) { if (audio.state === 'suspended') audio.resume(); return; }
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || !Module._vx_page_fill_sound) return;
    try { audio = new Context({ sampleRate: 48000 }); } catch (e) { return; }
    var block = 1024;
    var processor = audio.createScriptProcessor(block, 0, 1);
    processor.onaudioprocess = function (event) {
      var out = event.outputBuffer.getChannelData(0);
      var samples = Module._vx_page_fill_sound(out.length) >> 1;
      for (var i = 0; i < out.length; ++i) out[i] = HEAP16[samples + i] / 32768;
    };
    processor.connect(audio.destination);
    vx.audio = audio;
  }
  document.addEventListener('keydown', startSound, true);
  document.addEventListener('pointerdown', startSound, true);

  // The storage: IndexedDB behind the folder, read before the game starts and
  // written back at every flush of a file there. When the browser refuses it (a
  // private window, a full disk) the player is told, the folder takes no more
  // writes (the game then tells every write it could not keep, as on the
  // desktop) and the game goes on from memory.
  function refuse(why, errno) {
    var s = vx.storage;
    s.refused = true;
    s.faults++;
    s.problem = 'The browser\'s storage ' + why + ': the pilot record and the settings last only while the page is open';
    try {
      var node = FS.lookupPath(STORAGE).node;
      node.node_ops = Object.assign({}, node.node_ops, {
        mknod: function () { throw new FS.ErrnoError(errno); },
      });
    } catch (e) {}
  }
  vx.refuseStorage = refuse;
  function mountStorage() {
    FS.mkdir(STORAGE);
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      refuse('is not there (no IndexedDB)', ERRNO_ROFS);
      return;
    }
    // The program's every flush (fsync) of a file there waits for the folder
    // to be written back to IndexedDB, and fails when that fails: the write
    // then fails as on a full disk.
    var syncfs = IDBFS.syncfs;
    IDBFS.syncfs = function (mount, populate, done) {
      var s = vx.storage;
      s.syncing++;
      syncfs.call(IDBFS, mount, populate, function (error) {
        s.syncing--;
        s.syncs++;
        if (error && !populate && !s.refused) {
          refuse('cannot keep what was written (' + (error.message || error) + ')', ERRNO_NOSPC);
        }
        done(error);
      });
    };
    FS.mount(IDBFS, {}, STORAGE);
    addRunDependency('browser-storage');
    var waited = false;
    // A browser that never answers counts as one that refuses.
    var patience = setTimeout(function () {
      waited = true;
      refuse('does not answer', ERRNO_ROFS);
      removeRunDependency('browser-storage');
    }, 5000);
    FS.syncfs(true, function (error) {
      if (waited) return;
      clearTimeout(patience);
      if (error) refuse('refuses to be read (' + (error.message || error) + ')', ERRNO_ROFS);
      removeRunDependency('browser-storage');
    });
  }
  Module.preRun = (Module.preRun || []).concat([mountStorage]);
  return vx;
})();
