// The on-screen keys of a touch screen: a D-pad on the left and Enter, Esc, P, R on the right,
// beside the 4:3 picture (below it when the screen stands upright), each a thumb wide. They
// send the same key events as the keyboard (by physical key, as the game reads them); a held
// arrow repeats as a held key does. Shown only where the main pointer is coarse.
(function () {
  'use strict';
  const kRepeatDelayMs = 400;
  const kRepeatMs = 100;
  const keys = [
    {id: 'up', code: 'ArrowUp', key: 'ArrowUp', label: '▲', repeats: true},
    {id: 'left', code: 'ArrowLeft', key: 'ArrowLeft', label: '◀', repeats: true},
    {id: 'right', code: 'ArrowRight', key: 'ArrowRight', label: '▶', repeats: true},
    {id: 'down', code: 'ArrowDown', key: 'ArrowDown', label: '▼', repeats: true},
    {id: 'enter', code: 'Enter', key: 'Enter', label: 'Enter'},
    {id: 'esc', code: 'Escape', key: 'Escape', label: 'Esc'},
    {id: 'p', code: 'KeyP', key: 'p', label: 'P'},
    {id: 'r', code: 'KeyR', key: 'r', label: 'R'},
  ];
  const style = document.createElement('style');
  style.textContent = `
    .touch { display: none; }
    @media (pointer: coarse) {
      body { display: grid; grid-template-columns: 1fr auto 1fr; align-items: center; }
      #screen {
        grid-column: 2;
        width: min(100vw - 2 * var(--pad), calc(100vh * 4 / 3));
        height: min(100vh, calc((100vw - 2 * var(--pad)) * 3 / 4));
      }
      :root { --thumb: max(15vmin, 56px); --pad: calc(3 * var(--thumb) + 24px); }
      .touch { display: grid; gap: 6px; justify-content: center; touch-action: none;
               user-select: none; -webkit-user-select: none; }
      .touch button {
        width: var(--thumb); height: var(--thumb); border-radius: 18%;
        border: 2px solid #666; background: #222c; color: #ddd; padding: 0;
        font: bold clamp(13px, calc(var(--thumb) * 0.28), 24px) sans-serif;
        touch-action: none;
      }
      .touch button.held { background: #555c; }
      #touch-pad { grid-column: 1; grid-row: 1; grid-template-columns: repeat(3, var(--thumb));
                   grid-template-areas: ". up ." "left . right" ". down ."; }
      #touch-buttons { grid-column: 3; grid-row: 1; grid-template-columns: repeat(2, var(--thumb)); }
      #touch-up { grid-area: up; } #touch-left { grid-area: left; }
      #touch-right { grid-area: right; } #touch-down { grid-area: down; }
    }
    @media (pointer: coarse) and (orientation: portrait) {
      body { grid-template-columns: 1fr 1fr; grid-template-rows: auto 1fr; }
      #screen { grid-column: 1 / span 2; grid-row: 1;
                width: min(100vw, calc((100vh - var(--pad)) * 4 / 3));
                height: min(100vh - var(--pad), calc(100vw * 3 / 4)); }
      #touch-pad { grid-column: 1; grid-row: 2; }
      #touch-buttons { grid-column: 2; grid-row: 2; }
    }`;
  document.head.appendChild(style);

  function send(type, k, repeat) {
    window.dispatchEvent(new KeyboardEvent(type, {code: k.code, key: k.key, repeat: repeat,
                                                  bubbles: true, cancelable: true}));
  }
  function group(id, members) {
    const box = document.createElement('div');
    box.id = id;
    box.className = 'touch';
    for (const k of members) {
      const b = document.createElement('button');
      b.id = 'touch-' + k.id;
      b.textContent = k.label;
      b.setAttribute('aria-label', k.code);
      let timer = 0;
      const release = (e) => {
        if (!b.classList.contains('held')) return;
        e.preventDefault();
        b.classList.remove('held');
        clearTimeout(timer);
        send('keyup', k, false);
      };
      b.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        try {
          b.setPointerCapture(e.pointerId);  // the release comes here even off the key
        } catch (_) {}
        b.classList.add('held');
        send('keydown', k, false);
        if (!k.repeats) return;
        const again = () => {
          send('keydown', k, true);
          timer = setTimeout(again, kRepeatMs);
        };
        timer = setTimeout(again, kRepeatDelayMs);
      });
      b.addEventListener('pointerup', release);
      b.addEventListener('pointercancel', release);
      b.addEventListener('contextmenu', (e) => e.preventDefault());
      box.appendChild(b);
    }
    return box;
  }
  function build() {
    document.body.appendChild(group('touch-pad', keys.slice(0, 4)));
    document.body.appendChild(group('touch-buttons', keys.slice(4)));
  }
  if (document.body) build();
  else document.addEventListener('DOMContentLoaded', build);
})();
