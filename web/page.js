// The page around the program: the canvas that shows its 320 x 200 screen
// at the PC monitor's 4:3 shape, the keys in the order they arrive, the
// buttons, and the address's settings handed to the program's environment.
'use strict';

(function () {
  const view = document.getElementById('screen');
  const status = document.getElementById('status');
  const again = document.getElementById('again');
  const finish = document.getElementById('finish');
  const screenText = document.getElementById('screen-text');
  const pictureLabel = view.getAttribute('aria-label');

  // The picture is as large as the page allows with one of its sides a whole
  // multiple of the frame's, in device pixels: the frame is enlarged by
  // whole pixels without smoothing to the nearest size at least as large,
  // and only that last step (a shrink by less than half, on one axis) is
  // smoothed, with the smallest filter. A frame larger than the page can
  // only be shrunk to fit.
  const frame = document.createElement('canvas');
  const sharp = document.createElement('canvas');
  let frameRgb = new Uint8Array(0);
  let redrawPending = false;

  function fourByThreeWithin(width, height) {
    return width * 3 >= height * 4
      ? { width: Math.floor(height * 4 / 3), height: height }
      : { width: width, height: Math.floor(width * 3 / 4) };
  }

  function pictureSize(roomWidth, roomHeight) {
    const room = fourByThreeWithin(roomWidth, roomHeight);
    if (frame.width > room.width || frame.height > room.height) {
      return room;
    }
    const wholeWidth = frame.width * Math.floor(room.width / frame.width);
    const wholeHeight = frame.height * Math.floor(room.height / frame.height);
    const byWidth = { width: wholeWidth, height: Math.round(wholeWidth * 3 / 4) };
    const byHeight = { width: Math.round(wholeHeight * 4 / 3), height: wholeHeight };
    return byWidth.width >= byHeight.width ? byWidth : byHeight;
  }

  function redraw() {
    redrawPending = false;
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(view.clientWidth * ratio));
    const height = Math.max(1, Math.round(view.clientHeight * ratio));
    if (view.width !== width || view.height !== height) {
      view.width = width;
      view.height = height;
    }
    const context = view.getContext('2d');
    context.fillStyle = '#000';
    context.fillRect(0, 0, width, height);
    if (frame.width === 0) {
      return;
    }
    const shown = pictureSize(width, height);
    const sharpWidth = frame.width * Math.ceil(shown.width / frame.width);
    const sharpHeight = frame.height * Math.ceil(shown.height / frame.height);
    if (sharp.width !== sharpWidth || sharp.height !== sharpHeight) {
      sharp.width = sharpWidth;
      sharp.height = sharpHeight;
    }
    const sharpContext = sharp.getContext('2d');
    sharpContext.imageSmoothingEnabled = false;
    sharpContext.drawImage(frame, 0, 0, sharp.width, sharp.height);
    page.picture = { x: Math.floor((width - shown.width) / 2), y: Math.floor((height - shown.height) / 2),
      width: shown.width, height: shown.height };
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'low';
    context.drawImage(sharp, page.picture.x, page.picture.y, shown.width, shown.height);
  }

  function redrawSoon() {
    if (!redrawPending) {
      redrawPending = true;
      requestAnimationFrame(redraw);
    }
  }
  new ResizeObserver(redrawSoon).observe(view);

  // The status line: what the program is doing, after what the page had to
  // say of its address's settings.
  const settingsSaid = [];
  let state = status.textContent;

  function say(now) {
    state = now;
    status.textContent = settingsSaid.concat([state]).join(' ');
  }

  // Key presses in arrival order, and the program's wait for the next one
  // (or for the time a paced drawing waits).
  const keys = [];
  let waiter = null;
  let ended = false;
  // A paced drawing offers its finish (the chord's job on a keyboard) until
  // it is done or finished.
  let pacing = false;
  let finishAsked = false;

  function paceEnded() {
    if (pacing) {
      say('Drawing the rest at once');
    }
    pacing = false;
    finish.hidden = true;
  }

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
  finish.addEventListener('click', (event) => {
    event.currentTarget.blur();
    finishAsked = true;
    paceEnded();
    wakeWaiter();
  });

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
      // A text screen is read out as its text; the picture has a name of its own.
      view.setAttribute('aria-label', text ? view.dataset.textLabel : pictureLabel);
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
        paceEnded();
        say('Running: a key, or a tap on the picture, goes to the program');
      }
      if (keys.length > 0) {
        setTimeout(wakeUp, 0);
        return;
      }
      waiter = { wakeUp: wakeUp, timer: timeoutMs >= 0 ? setTimeout(wakeWaiter, timeoutMs) : null };
    },
    // A paced drawing waits for its time to come; a key press or the
    // finish button ends the wait early, and the browser draws meanwhile.
    idle(timeoutMs, wakeUp) {
      if (!pacing && !finishAsked) {
        pacing = true;
        finish.hidden = false;
        say('Drawing at the pace of the PC: Alt+End, or Finish drawing, shows the rest at once');
      }
      const resume = () => {
        const finished = finishAsked;
        finishAsked = false;
        wakeUp(finished ? 1 : 0);
      };
      if (finishAsked) {
        setTimeout(resume, 0);
        return;
      }
      waiter = { wakeUp: resume, timer: setTimeout(wakeWaiter, timeoutMs) };
    },
    paceEnded: paceEnded,
    frameDrawn() {
      return !redrawPending;
    },
    saySetting(text) {
      settingsSaid.push(text);
      say(state);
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
      paceEnded();
      page.exitStatus = exitStatus;
      // The canvas keeps the screen's last frame, prompt and all: the
      // status says that nothing waits for the key it asks for any more.
      say('The program has ended (status ' + exitStatus
        + '): the screen stays as it left it, and keys no longer reach it.');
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
    // Where on the canvas the picture is drawn, in its pixels.
    picture: null,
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
  if (address.has('pace')) {
    environment.VORDEL_PACE = address.get('pace');
  }
  if (address.has('snapshot')) {
    environment.VORDEL_SNAPSHOT = address.get('snapshot');
  }

  // The page's files kept for a start without the network (service-worker.js).
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  }

  window.Module = {
    page: page,
    preRun: [() => Object.assign(window.Module.ENV, environment)],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();
