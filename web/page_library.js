// The browser host's calls into the page (platform/browser/page_calls.h).
// The page's script (page.js) keeps the keys and the canvas in Module.page.
mergeInto(LibraryManager.library, {
  // A wait's end resumes the program, which may run to its end: the exit
  // then unwinds out of the resumed program, and ends nothing else.
  $vordel_resume: function (wakeUp) {
    return function (result) {
      try {
        wakeUp(result);
      } catch (e) {
        if (!(e instanceof ExitStatus)) {
          throw e;
        }
      }
    };
  },
  vordel_page_show_frame: function (rgb, width, height) {
    Module['page'].showFrame(HEAPU8.subarray(rgb, rgb + width * height * 3), width, height);
  },
  vordel_page_show_text: function (utf8, size) {
    Module['page'].showText(UTF8ToString(utf8, size));
  },
  vordel_page_take_key: function (code, size) {
    var press = Module['page'].takeKey();
    if (!press) {
      return -1;
    }
    stringToUTF8(press.code, code, size);
    return press.modifiers;
  },
  vordel_page_discard_keys: function () {
    Module['page'].discardKeys();
  },
  vordel_page_wait_key__deps: ['$vordel_resume'],
  vordel_page_wait_key: function (timeout_ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['page'].whenKey(timeout_ms, vordel_resume(wakeUp));
    });
  },
  vordel_page_sleep__deps: ['$vordel_resume'],
  vordel_page_sleep: function (delay_ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      setTimeout(vordel_resume(wakeUp), delay_ms);
    });
  },
  vordel_page_idle__deps: ['$vordel_resume'],
  vordel_page_idle: function (timeout_ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['page'].idle(timeout_ms, vordel_resume(wakeUp));
    });
  },
  vordel_page_pace_ended: function () {
    Module['page'].paceEnded();
  },
  vordel_page_frame_drawn: function () {
    return Module['page'].frameDrawn() ? 1 : 0;
  },
  vordel_page_say_setting: function (utf8, size) {
    Module['page'].saySetting(UTF8ToString(utf8, size));
  },
  vordel_page_write: function (bytes, size) {
    Module['page'].write(HEAPU8.subarray(bytes, bytes + size));
  },
  vordel_page_save_picture: function (name, size) {
    Module['page'].savePicture(UTF8ToString(name, size));
  },
  vordel_page_end: function (status) {
    Module['page'].end(status);
  },
});
