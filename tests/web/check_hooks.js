// Run before the game by tests/web/sound_pads_check.sh; the page's address says what to do:
//   gesture=1       a click on the page as it loads (repeated until the sound is unlocked)
//   pad=confirm     a standard gamepad whose A is pressed for 100 ms every second
//   pad=recording   a standard gamepad that presses the D-pad as rec=… says, one step each
//                   400 ms from the game's first look at the pads, each press `at` ms
//                   (default 75) into its step's period: under the page's virtual time the
//                   game's steps fall at fixed times after that first look, and a press from
//                   50 to 100 ms in is the next step's key (found by trying: 0 is a step
//                   early, 150 and later collide with the step's movement)
//   touch=1         each on-screen key pressed and let go; the keys seen go to data-touch
// What the pad did goes to data-pad.
(function () {
  'use strict';
  const query = new URLSearchParams(location.search);
  const root = document.documentElement;

  if (query.get('gesture') === '1') {
    window.addEventListener('DOMContentLoaded', () => {
      window.dispatchEvent(new MouseEvent('mousedown', {bubbles: true}));
    });
    const click = setInterval(() => {
      if ((root.dataset.sound || '').includes('unlocked')) return clearInterval(click);
      window.dispatchEvent(new MouseEvent('mousedown', {bubbles: true}));
    }, 250);
  }

  const pad = query.get('pad');
  if (pad) {
    const buttons = Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}));
    const gamepad = {
      id: 'check pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
      axes: [0, 0, 0, 0], buttons: buttons,
    };
    let first = null;
    let presses = 0;
    const press = (index, down) => {
      buttons[index] = {pressed: down, touched: down, value: down ? 1 : 0};
      gamepad.timestamp = performance.now();
      if (down) root.dataset.pad = String(++presses);
    };
    const steps = (query.get('rec') || '').replace(/\s/g, '');
    const arrow = {U: 12, D: 13, L: 14, R: 15};
    navigator.getGamepads = function () {
      const now = performance.now();
      if (first === null) {
        first = now;
        if (pad === 'confirm') {
          setInterval(() => {
            press(0, true);
            setTimeout(() => press(0, false), 100);
          }, 1000);
        } else if (pad === 'recording') {
          const at = Number(query.get('at') || 75);
          [...steps].forEach((c, k) => {
            if (!(c in arrow)) return;
            setTimeout(() => press(arrow[c], true), 400 * k + at);
            setTimeout(() => press(arrow[c], false), 400 * k + at + 60);
          });
        }
      }
      return [gamepad, null, null, null];
    };
  }

  if (query.get('touch') === '1') {
    const seen = [];
    const down = new Set();
    window.addEventListener('keydown', (e) => down.add(e.code), true);
    window.addEventListener('keyup', (e) => {
      if (down.delete(e.code)) seen.push(e.code);
      root.dataset.touch = seen.join(' ');
    }, true);
    window.addEventListener('load', () => {
      for (const b of document.querySelectorAll('.touch button')) {
        b.dispatchEvent(new PointerEvent('pointerdown', {bubbles: true, pointerId: 7}));
        b.dispatchEvent(new PointerEvent('pointerup', {bubbles: true, pointerId: 7}));
      }
    });
  }
})();
