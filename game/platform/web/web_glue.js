// What the browser backend needs from the page that has no C API: the canvas, the wait that
// lets the page run, the page's address and language, the browser's storage, the dialog's
// own small canvas and the test interface's result. Linked with --js-library.

mergeInto(LibraryManager.library, {
  $dvPage: {
    wake: null,
    context: null,
    dialogs: {},
    canvas: function () {
      return document.getElementById('screen');
    },
    text: function (s) {
      var n = lengthBytesUTF8(s) + 1;
      var p = _malloc(n);
      stringToUTF8(s, p, n);
      return p;
    },
  },

  // Puts the rectangle (x, y, w, h) of the 640×480 RGBA picture at `rgba` onto the canvas.
  dv_present_rect__deps: ['$dvPage'],
  dv_present_rect: function (rgba, width, height, x, y, w, h) {
    if (!dvPage.context) dvPage.context = dvPage.canvas().getContext('2d', {alpha: false});
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    dvPage.context.putImageData(new ImageData(pixels, width, height), 0, 0, x, y, w, h);
  },

  // Sleeps until `ms` milliseconds have passed (negative: no limit) or dv_wake is called.
  dv_wait__deps: ['$dvPage'],
  dv_wait: function (ms) {
    return Asyncify.handleSleep(function (resume) {
      var timer = 0;
      var done = function () {
        if (timer) clearTimeout(timer);
        dvPage.wake = null;
        resume();
      };
      dvPage.wake = done;
      if (ms >= 0) timer = setTimeout(done, ms);
    });
  },

  dv_wake__deps: ['$dvPage'],
  dv_wake: function () {
    if (dvPage.wake) dvPage.wake();
  },

  // The page's address parameter `name` (query first, then fragment), as a new C string;
  // null when absent.
  dv_page_parameter__deps: ['$dvPage'],
  dv_page_parameter: function (name) {
    var key = UTF8ToString(name);
    var query = new URLSearchParams(location.search);
    if (query.has(key)) return dvPage.text(query.get(key));
    var fragment = new URLSearchParams(location.hash.replace(/^#/, ''));
    if (fragment.has(key)) return dvPage.text(fragment.get(key));
    return 0;
  },

  // navigator.language, as a new C string.
  dv_page_language__deps: ['$dvPage'],
  dv_page_language: function () {
    return dvPage.text(navigator.language || '');
  },

  // The stored value under `key` as a new C string of base64 (null: none); *refused is set
  // to 1 when the browser refuses its storage.
  dv_storage_read__deps: ['$dvPage'],
  dv_storage_read: function (key, refused) {
    try {
      var v = window.localStorage.getItem(UTF8ToString(key));
      HEAP32[refused >> 2] = 0;
      return v === null ? 0 : dvPage.text(v);
    } catch (e) {
      HEAP32[refused >> 2] = 1;
      return 0;
    }
  },

  // Stores `value` (base64) under `key`; 0 when the browser refuses it.
  dv_storage_write: function (key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // The test interface: the result the page ends with.
  dv_set_result: function (text) {
    document.documentElement.dataset.result = UTF8ToString(text);
  },

  // A dialog's own canvas, `w` × `h`, centred over the page with `caption` above it.
  dv_dialog_open__deps: ['$dvPage'],
  dv_dialog_open: function (id, caption, w, h) {
    var frame = document.createElement('div');
    frame.className = 'dialog';
    var title = document.createElement('div');
    title.className = 'dialog-caption';
    title.textContent = UTF8ToString(caption);
    var canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    frame.appendChild(title);
    frame.appendChild(canvas);
    document.body.appendChild(frame);
    dvPage.dialogs[id] = {frame: frame, canvas: canvas, context: canvas.getContext('2d')};
    document.documentElement.dataset.dialog = String(Object.keys(dvPage.dialogs).length);
  },

  dv_dialog_present__deps: ['$dvPage'],
  dv_dialog_present: function (id, rgba, w, h) {
    var d = dvPage.dialogs[id];
    if (!d) return;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
    d.context.putImageData(new ImageData(pixels, w, h), 0, 0);
  },

  dv_dialog_close__deps: ['$dvPage'],
  // Closes the dialog; the screen's canvas gets the keyboard back when `focus_screen`.
  dv_dialog_close: function (id, focus_screen) {
    var d = dvPage.dialogs[id];
    if (!d) return;
    d.frame.remove();
    if (focus_screen) dvPage.canvas().focus();
    delete dvPage.dialogs[id];
    document.documentElement.dataset.dialog = String(Object.keys(dvPage.dialogs).length);
  },

  // Bytes dropped on the page: the page's drop handler calls Module.dvDropped(bytes, name).
  dv_page_ready: function () {
    document.documentElement.dataset.ready = '1';
  },
});
