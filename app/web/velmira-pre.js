// Runs in the page before the program starts (linked with --pre-js).
//
// The save folder lives in the browser's IndexedDB: it is mounted and read
// back in before main runs, so the save store opens on what the last visit
// left. The program hands it back after each flush (WebStorage.cpp).
//
// One tab at a time plays a save, as one program at a time plays a data
// folder on the desktop: the tab that holds the page's lock plays, a second
// one is refused and says so.
//
// The page's address chooses a few of the options a command line chooses on
// the desktop: ?ad-stand-ins, ?skip-read, ?mark-first-frame, ?print-save,
// ?autoplay[=GOAL] (GOAL as --until takes it: "ending", a content path, or
// a stage's bare name such as share1), ?seed=N, ?clock=EPOCH, ?speed=N,
// ?route=NAME, ?player=NAME, ?lang=ja|en, ?start=json/... (a content file
// to open).
// Nothing else from the address reaches the program: a link someone else
// made names no file of the save folder.
var Module = typeof Module !== "undefined" ? Module : {};

(function () {
  var kSaveFolder = "/save";
  var kLockName = "velmira-save";

  function argumentsFromAddress() {
    var args = [];
    var query;
    try {
      query = new URLSearchParams(window.location.search);
    } catch (e) {
      return args;
    }
    ["ad-stand-ins", "skip-read", "mark-first-frame", "print-save"].forEach(function (name) {
      if (query.has(name)) args.push("--" + name);
    });
    if (query.has("autoplay")) {
      args.push("--autoplay");
      var goal = query.get("autoplay");
      if (goal) {
        if (goal !== "ending" && goal.indexOf("/") < 0) goal = "json/Stage/" + goal + ".json";
        args.push("--until", goal);
      }
    }
    ["seed", "clock", "speed", "route", "player"].forEach(function (name) {
      var value = query.get(name);
      if (value) args.push("--" + name, value);
    });
    // ?lang=ja|en as --lang; without it the page follows the browser's
    // language, which the runtime hands the program as LANG.
    var lang = query.get("lang");
    if (lang === "ja" || lang === "en") args.push("--lang", lang);
    // ?start=json/Stage/X.json opens a stage (the fever benchmark's way in):
    // a content file only, never one of the save folder's.
    var start = query.get("start");
    if (start && /^json\/[A-Za-z0-9_\/]+\.json$/.test(start) && start.indexOf("..") < 0) {
      args.push("--start", start);
    }
    return args;
  }

  function sayHeldElsewhere() {
    Module.engineSaveHeldElsewhere = true;
    var notice = document.createElement("div");
    notice.id = "velmira-second-tab";
    notice.setAttribute("role", "alert");
    notice.style.cssText =
      "position:fixed;inset:0;display:flex;align-items:center;justify-content:center;" +
      "background:#000c;color:#fff;font:18px sans-serif;text-align:center;padding:2em;z-index:10";
    notice.style.whiteSpace = "pre-line";
    notice.textContent =
      "ベルミラは このブラウザの別のタブかウィンドウで もう開いています（同じセーブデータ）。\n" +
      "そちらを閉じてから、このページを再読み込みしてください。\n\n" +
      "Velmira is already open in another tab or window of this browser, with the same save. " +
      "Close it, then reload this page.";
    document.body.appendChild(notice);
    console.error("velmira: another velmira is already running with the data folder " + kSaveFolder);
  }

  Module.arguments = argumentsFromAddress();
  Module.engineSaveHeldElsewhere = false;
  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdir(kSaveFolder);
    FS.mount(IDBFS, {}, kSaveFolder);
    addRunDependency("velmira-save-folder");
    FS.syncfs(true, function (error) {
      if (error) console.error("velmira: the save could not be read from IndexedDB: " + error);
      removeRunDependency("velmira-save-folder");
    });
    if (navigator.locks && navigator.locks.request) {
      addRunDependency("velmira-save-lock");
      navigator.locks
        .request(kLockName, { ifAvailable: true }, function (lock) {
          if (!lock) sayHeldElsewhere();
          removeRunDependency("velmira-save-lock");
          // Held for the page's life: the browser lets it go when the tab closes.
          return lock ? new Promise(function () {}) : null;
        })
        .catch(function () {
          removeRunDependency("velmira-save-lock");
        });
    }
    // A tab can close between two flushes: what was committed since the
    // last one is handed on when the page is hidden, as far as the browser
    // lets it finish.
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden" && Module._engine_save_sync_request) {
        Module._engine_save_sync_request();
      }
    });
  });
})();
