// The page's side of the backend (page_backend.cpp): the functions the game's
// code calls. The page itself (page_setup.js) keeps the canvas, the sound,
// the storage and the figures in `VX`.
mergeInto(LibraryManager.library, {
  // Gives control back to the browser for `ms` milliseconds, or until a key
  // or an order wakes the game; 0 comes back at the next turn of the event
  // loop (a message, not a timer, which browsers hold back to 4 ms).
  vx_page_wait__deps: ['$Asyncify'],
  vx_page_wait: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      VX.sleep(ms, wakeUp);
    });
  },
  vx_page_wake: function () { VX.wakeSoon(); },
  vx_page_show: function (rgb, width, height) { VX.show(HEAPU8.subarray(rgb, rgb + width * height * 3), width, height); },
  vx_page_status: function (text) { VX.status(UTF8ToString(text)); },
  vx_page_time_of_day_ms: function () {
    var now = new Date();
    return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 + now.getMilliseconds();
  },
  vx_page_toggle_fullscreen: function () { VX.toggleFullscreen(); },
  vx_page_storage_faults: function () { return VX.storage.faults; },
  vx_page_storage_problem: function () {
    if (!VX.storage.problem) return 0;
    var size = lengthBytesUTF8(VX.storage.problem) + 1;
    var text = _malloc(size);
    stringToUTF8(VX.storage.problem, text, size);
    return text;
  },
  vx_page_print: function (line) { VX.print(UTF8ToString(line)); },
  vx_page_param: function (name, fallback) {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null) return fallback;
    if (value === '') return 1;
    var number = parseInt(value, 10);
    return isNaN(number) ? fallback : number;
  },
  vx_page_ended: function (status) { VX.ended(status); },
});
