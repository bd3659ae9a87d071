// The page around the program: the canvas that shows its 320 x 200 screen
// at the PC monitor's 4:3 shape, the keys in the order they arrive, the
// buttons, and the address's settings handed to the program's environment.
'use strict';

(function () {
  const view = document.getElementById('screen');
  const status = document.getElementById('status');
  const again = document.getElementById('again');
  const screenText = document.getElementById('screen-text');

  // The frame at its own size, then enlarged by a whole factor without
  // smoothing, so every PC pixel stays sharp; only the last step to the
  // 4:3 shape is smoothed.
  const frame = document.createElement('canvas');
  const sharp = document.createElement('canvas');
  let frameRgb = new Uint8Array(0);
  let redrawPending = false;

  function redraw() {
    redrawPending = false;
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(view.clientWidth * ratio));
    const height = Math.max(1, Math.round(view.clientHeight * ratio));
    if (view.width !== width || view.height !== height) {
      view.width = width;
      view.height = height;
    }
    const shown = Math.min(width, height * 4 / 3);
    const shownWidth = Math.round(shown);
    const shownHeight = Math.round(shown * 3 / 4);
    const context = view.getContext('2d');
    context.fillStyle = '#000';
    context.fillRect(0, 0, width, height);
    if (frame.width === 0) {
      return;
    }
    const factor = Math.max(1, Math.ceil(Math.max(shownWidth / frame.width, shownHeight / frame.height)));
    if (sharp.width !== frame.width * factor || sharp.height !== frame.height * factor) {
      sharp.width = frame.width * factor;
      sharp.height = frame.height * factor;
    }
    const sharpContext = sharp.getContext('2d');
    sharpContext.imageSmoothingEnabled = false;
    sharpContext.drawImage(frame, 0, 0, sharp.width, sharp.height);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'high';
    context.drawImage(sharp, Math.round((width - shownWidth) / 2), Math.round((height - shownHeight) / 2),
      shownWidth, shownHeight);
  }

  function redrawSoon() {
    if (!redrawPending) {
      redrawPending = true;
      requestAnimationFrame(redraw);
    }
  }
  new ResizeObserver(redrawSoon).observe(view);

  // Key presses in arrival order, and the program's wait for the next one.
  const keys = [];
  let waiter = null;
  let ended = false;

  function wakeWaiter() {
    if (waiter) {
      const { wakeUp, timer } = waiter;
      waiter = null;
      clearTimeout(timer);
      wakeUp();
    }
  }

  function press(code, modifiers) {
    if (ended) {
      return;
    }
    keys.push({ code: code, modifiers: modifiers });
    wakeWaiter();
  }

  function modifierBits(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0)
      | (event.getModifierState('CapsLock') ? 8 : 0) | (event.getModifierState('NumLock') ? 16 : 0);
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  document.addEventListener('keydown', (event) => {
    if (event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter')) {
      event.preventDefault();
      toggleFullScreen();
      return;
    }
    if (ended) {
      return;
    }
    event.preventDefault();
    press(event.code, modifierBits(event));
  });
  view.addEventListener('pointerdown', () => press('Space', 0));
  document.getElementById('full').addEventListener('click', toggleFullScreen);
  again.addEventListener('click', () => location.reload());

  function snapshotName() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return 'vordel-' + now.getFullYear() + two(now.getMonth() + 1) + two(now.getDate()) + '-'
      + two(now.getHours()) + two(now.getMinutes()) + two(now.getSeconds()) + '.png';
  }

  // The frame as it was last shown, downloaded as a PNG.
  function savePicture(name) {
    frame.toBlob((blob) => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 0);
    }, 'image/png');
  }

  document.getElementById('save').addEventListener('click', (event) => {
    event.currentTarget.blur();
    savePicture(snapshotName());
  });

  let outputLine = '';
  const decoder = new TextDecoder('utf-8');

  // What the browser host calls (web/page_library.js).
  const page = {
    showFrame(rgb, width, height) {
      if (frame.width !== width || frame.height !== height) {
        frame.width = width;
        frame.height = height;
      }
      frameRgb = rgb.slice();
      const image = new ImageData(width, height);
      for (let from = 0, to = 0; from < frameRgb.length; from += 3, to += 4) {
        image.data[to] = frameRgb[from];
        image.data[to + 1] = frameRgb[from + 1];
        image.data[to + 2] = frameRgb[from + 2];
        image.data[to + 3] = 255;
      }
      frame.getContext('2d').putImageData(image, 0, 0);
      redrawSoon();
    },
    showText(text) {
      screenText.textContent = text;
    },
    takeKey() {
      return keys.shift();
    },
    discardKeys() {
      keys.length = 0;
    },
    whenKey(timeoutMs, wakeUp) {
      page.waits += 1;
      if (page.waitingSinceMs === null) {
        // The program waits only with its screen complete.
        page.waitingSinceMs = performance.now();
        status.textContent = 'Running: a key, or a tap on the picture, goes to the program';
      }
      if (keys.length > 0) {
        setTimeout(wakeUp, 0);
        return;
      }
      waiter = { wakeUp: wakeUp, timer: timeoutMs >= 0 ? setTimeout(wakeWaiter, timeoutMs) : null };
    },
    savePicture: savePicture,
    write(bytes) {
      const lines = (outputLine + decoder.decode(bytes, { stream: true })).split('\n');
      outputLine = lines.pop();
      lines.forEach((line) => console.log(line.replace(/\r$/, '')));
    },
    end(exitStatus) {
      ended = true;
      keys.length = 0;
      page.exitStatus = exitStatus;
      status.textContent = 'The program has ended (status ' + exitStatus + ').';
      again.hidden = false;
      again.focus();
    },
    // For tests and measurements: the frame last shown, as base64 RGB.
    frameBase64() {
      let text = '';
      for (let i = 0; i < frameRgb.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, frameRgb.subarray(i, i + 0x8000));
      }
      return { width: frame.width, height: frame.height, rgb: btoa(text) };
    },
    waitingSinceMs: null,
    waits: 0,
    exitStatus: null,
  };
  window.vordelPage = page;

  // The address's settings, as the program's environment entries.
  const address = new URLSearchParams(location.search);
  const environment = {};
  if (address.has('display')) {
    environment.VORDEL_DISPLAY = address.get('display');
  }
  if (address.has('no87')) {
    environment.NO87 = address.get('no87');
  }
  if (address.has('snapshot')) {
    environment.VORDEL_SNAPSHOT = address.get('snapshot');
  }

  window.Module = {
    page: page,
    preRun: [() => Object.assign(window.Module.ENV, environment)],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();
