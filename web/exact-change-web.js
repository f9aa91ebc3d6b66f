// The page's side of the browser build: turns the address's query into the game's command line, keeps the
// saved game in the browser's persistent storage (IndexedDB), sizes the canvas to the screen in portrait, and
// lets sound start with the first touch, as browsers require.
"use strict";

(function () {
  var SAVE_DIR = "/save";
  var canvas = document.getElementById("canvas");
  var statusBox = document.getElementById("status");
  var statusText = document.getElementById("status-text");
  var bar = document.querySelector("#bar > div");

  // ?autoplay&levels=3&seed=5 -> --autoplay --levels 3 --seed 5. Only the options that make sense in a
  // browser are passed on; the saved game always lives in the browser's storage.
  var FLAGS = ["autoplay", "no-analytics"];
  var VALUES = ["levels", "seed", "autoplay-choices", "ads", "language", "set", "clock"];
  function argumentsFromQuery(search) {
    var args = ["--data-dir", SAVE_DIR];
    new URLSearchParams(search).forEach(function (value, name) {
      if (FLAGS.indexOf(name) >= 0) {
        args.push("--" + name);
      } else if (VALUES.indexOf(name) >= 0) {
        args.push("--" + name, value);
      } else {
        console.warn("Exact Change: ignoring the unknown page option " + name);
      }
    });
    return args;
  }

  // A portrait play area as large as the screen allows; the game letterboxes anything wider than 9:16.
  function fitCanvas() {
    var w = window.innerWidth, h = window.innerHeight;
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
    return { width: Math.max(64, Math.round(w)), height: Math.max(64, Math.round(h)) };
  }

  var syncing = false, syncAgain = false;
  // Copies the saved game to IndexedDB; a save during a copy is copied once more right after it.
  function syncSaves() {
    if (typeof FS === "undefined") return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error("Exact Change: could not keep the saved game in the browser", error);
      if (syncAgain) { syncAgain = false; syncSaves(); }
    });
  }

  function resumeAudio() {
    var sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  ["pointerdown", "touchend", "keydown"].forEach(function (name) {
    window.addEventListener(name, resumeAudio, { capture: true });
  });
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") syncSaves();
  });
  window.addEventListener("pagehide", syncSaves);

  var size = fitCanvas();
  var args = argumentsFromQuery(window.location.search);
  args.push("--window", size.width + "x" + size.height);

  window.Module = {
    canvas: canvas,
    arguments: args,
    // Called by the game after it has written its store.
    syncSaves: syncSaves,
    preRun: [function () {
      FS.mkdir(SAVE_DIR);
      FS.mount(IDBFS, {}, SAVE_DIR);
      addRunDependency("saved-game");
      FS.syncfs(true, function (error) {
        if (error) console.error("Exact Change: could not read the saved game from the browser", error);
        removeRunDependency("saved-game");
      });
    }],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      var m = text.match(/\((\d+(\.\d+)?)\/(\d+)\)/);
      if (m) bar.style.width = (100 * parseInt(m[1], 10) / parseInt(m[3], 10)) + "%";
      if (text) statusText.textContent = "Loading Exact Change…";
    },
    onRuntimeInitialized: function () { statusBox.style.display = "none"; },
    onExit: function (code) { window.exactChangeExitCode = code; syncSaves(); },
    onAbort: function (what) {
      statusBox.style.display = "block";
      statusText.textContent = "Exact Change stopped: " + what;
    },
  };
})();
