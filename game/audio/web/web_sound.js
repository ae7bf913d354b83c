// The game's sound in the browser: Web Audio plays the pieces of the site's music list
// (music.json beside the page: each piece's MP3, its length and the period at which the
// desktop's music loop starts it again) and the effects' WAV images out of the program's
// memory. Audio starts at the page's first key, touch or click: a piece asked for before then
// starts then, from the beginning; effects before then are dropped.
//
// Every call is noted in `globalThis.dvSoundLog` and in the page's
// `document.documentElement.dataset.sound` (the notes joined by "|"), for tests.
mergeInto(LibraryManager.library, {
  // The page's first gesture is watched for from the start, before any sound is asked for.
  $DvSound__postset: 'DvSound.watchGesture();',
  $DvSound: {
    context: null,
    unlocked: false,
    list: null,      // promise of music.json
    buffers: {},     // file name -> promise of its AudioBuffer
    piece: null,     // the loaded piece's name
    wanted: false,   // the loaded piece should be playing
    generation: 0,   // bumped by every load, play and stop: older starts give up
    sources: [],     // the piece's sources started or scheduled
    timer: 0,
    effects: null,   // pointer of a WAV image -> promise of its AudioBuffer (a Map, made on use)
    effectSource: null,
    effectGeneration: 0,

    note: function(what) {
      const log = (globalThis.dvSoundLog = globalThis.dvSoundLog || []);
      log.push(what);
      if (typeof document !== 'undefined') document.documentElement.dataset.sound = log.join('|');
    },
    audio: function() {
      if (!DvSound.context) {
        const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
        if (!Context) return null;
        DvSound.context = new Context();
      }
      return DvSound.context;
    },
    watchGesture: function() {
      if (DvSound.watching || typeof window === 'undefined') return;
      DvSound.watching = true;
      const unlock = function() {
        const context = DvSound.audio();
        if (!context) return;
        context.resume().then(function() {
          if (DvSound.unlocked) return;
          DvSound.unlocked = true;
          for (const kind of ['keydown', 'touchstart', 'pointerdown', 'mousedown'])
            window.removeEventListener(kind, unlock, true);
          DvSound.note('unlocked');
          if (DvSound.wanted) DvSound.start(DvSound.generation);
        });
      };
      for (const kind of ['keydown', 'touchstart', 'pointerdown', 'mousedown'])
        window.addEventListener(kind, unlock, true);
    },
    musicList: function() {
      if (!DvSound.list) {
        DvSound.list = fetch('music.json').then(function(r) {
          if (!r.ok) throw new Error('music.json: ' + r.status);
          return r.json();
        });
      }
      return DvSound.list;
    },
    // The piece's entry of the list and its decoded samples.
    fetchPiece: function(name) {
      if (!DvSound.buffers[name]) {
        DvSound.buffers[name] = DvSound.musicList().then(function(list) {
          const entry = list[name];
          if (!entry) throw new Error(name + ' is not in music.json');
          return fetch(entry.file)
              .then(function(r) {
                if (!r.ok) throw new Error(entry.file + ': ' + r.status);
                return r.arrayBuffer();
              })
              .then(function(bytes) { return DvSound.decode(bytes); })
              .then(function(buffer) { return {entry: entry, buffer: buffer}; });
        });
        DvSound.buffers[name].catch(function(e) {
          DvSound.note('music failed ' + name + ': ' + e.message);
          delete DvSound.buffers[name];
        });
      }
      return DvSound.buffers[name];
    },
    decode: function(bytes) {
      // The callback form: older Safari has no promise from decodeAudioData.
      return new Promise(function(resolve, reject) {
        DvSound.audio().decodeAudioData(bytes, resolve, reject);
      });
    },
    silence: function() {
      clearTimeout(DvSound.timer);
      for (const source of DvSound.sources) {
        try { source.stop(); } catch (e) {}
      }
      DvSound.sources = [];
    },
    // Plays the loaded piece from its start now, then again every period, while `generation`
    // is the current one.
    start: function(generation) {
      if (!DvSound.unlocked || !DvSound.piece) return;
      const name = DvSound.piece;
      DvSound.fetchPiece(name).then(function(piece) {
        if (generation !== DvSound.generation) return;
        const context = DvSound.audio();
        const period = piece.entry.loop_ms / 1000;
        const startAt = function(when) {
          if (generation !== DvSound.generation) return;
          const source = context.createBufferSource();
          source.buffer = piece.buffer;
          source.connect(context.destination);
          source.start(when);
          source.stop(when + period);  // the next start cuts off what still sounds
          DvSound.sources = DvSound.sources.filter(function(s) { return s.dvEnd > context.currentTime; });
          source.dvEnd = when + period;
          DvSound.sources.push(source);
          DvSound.note('music start ' + name);
          // Scheduled a second ahead on the audio clock, so the restart is exact.
          const next = when + period;
          DvSound.timer = setTimeout(function() { startAt(next); },
                                     Math.max(0, (next - context.currentTime - 1) * 1000));
        };
        startAt(context.currentTime);
      }, function() {});
    },
  },

  dv_music_load__deps: ['$DvSound'],
  dv_music_load: function(name) {
    name = UTF8ToString(name);
    DvSound.watchGesture();
    DvSound.generation++;
    DvSound.silence();
    DvSound.piece = name;
    DvSound.wanted = false;
    DvSound.note('music load ' + name);
    if (DvSound.audio()) DvSound.fetchPiece(name);
  },
  dv_music_play__deps: ['$DvSound'],
  dv_music_play: function() {
    DvSound.generation++;
    DvSound.silence();
    DvSound.wanted = true;
    DvSound.note('music play ' + DvSound.piece);
    DvSound.start(DvSound.generation);
  },
  dv_music_stop__deps: ['$DvSound'],
  dv_music_stop: function() {
    DvSound.generation++;
    DvSound.silence();
    DvSound.wanted = false;
    DvSound.note('music stop ' + DvSound.piece);
  },
  dv_music_prefetch__deps: ['$DvSound'],
  dv_music_prefetch: function(name) {
    name = UTF8ToString(name);
    DvSound.watchGesture();
    if (DvSound.audio()) DvSound.fetchPiece(name);
  },
  dv_effect_play__deps: ['$DvSound'],
  dv_effect_play: function(bytes, size) {
    DvSound.watchGesture();
    const generation = ++DvSound.effectGeneration;
    if (DvSound.effectSource) {
      try { DvSound.effectSource.stop(); } catch (e) {}
      DvSound.effectSource = null;
    }
    if (!DvSound.unlocked) {
      DvSound.note('effect dropped ' + size);
      return;
    }
    if (!DvSound.effects) DvSound.effects = new Map();
    let decoded = DvSound.effects.get(bytes);
    if (!decoded) {
      // The image stays in memory for the whole run; its pointer names it.
      decoded = DvSound.decode(HEAPU8.slice(bytes, bytes + size).buffer);
      DvSound.effects.set(bytes, decoded);
    }
    DvSound.note('effect ' + size);
    decoded.then(function(buffer) {
      if (generation !== DvSound.effectGeneration) return;
      const context = DvSound.audio();
      const source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(context.destination);
      source.start();
      DvSound.effectSource = source;
    }, function() {});  // an image that cannot be decoded: nothing sounds, as on the desktop
  },
});
