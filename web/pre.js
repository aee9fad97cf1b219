// The page's side of the game, run before the program starts: its options from the address,
// the player's folder on IndexedDB, and the canvas's size and gestures.
(function () {
  // The address's query means what the command line means, for the options a page has.
  var allowed = ["scene", "level", "seed", "ads", "stats", "autoplay"];
  var args = [];
  var query = new URLSearchParams(typeof location === "object" ? location.search : "");
  allowed.forEach(function (name) {
    if (!query.has(name)) return;
    var value = query.get(name);
    if (name === "stats") {
      if (value !== "0" && value !== "false") args.push("--stats");
      return;
    }
    args.push("--" + name, value);
  });
  Module.arguments = (Module.arguments || []).concat(args);

  // Storage: told once, then the game plays on with what it has in memory.
  var problem = "";
  var told = false;
  function storageFailed(err) {
    console.warn("storage: " + err);
    if (told) return;
    told = true;
    problem = "Your progress cannot be kept in this browser's storage (private browsing, or the storage is full). You can play on; what was stored before is kept.";
  }
  Module.zdTakeStorageProblem = function () {
    var p = problem;
    problem = "";
    return p;
  };
  // One flush at a time, the next queued behind it: every save reaches IndexedDB in order.
  var flushing = false;
  var again = false;
  Module.zdFlushes = 0;
  Module.zdFlush = function () {
    if (!Module.zdStorageMounted) return;
    if (flushing) {
      again = true;
      return;
    }
    flushing = true;
    FS.syncfs(false, function (err) {
      flushing = false;
      if (err) storageFailed(err);
      else Module.zdFlushes++;
      if (again) {
        again = false;
        Module.zdFlush();
      }
    });
  };
  Module.zdFlushing = function () {
    return flushing || again;
  };
  Module.preRun = (Module.preRun || []).concat(function () {
    FS.mkdir("/save");
    try {
      if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("no IndexedDB");
      FS.mount(IDBFS, {}, "/save");
    } catch (e) {
      storageFailed(e);
      return;
    }
    addRunDependency("zd-save");
    FS.syncfs(true, function (err) {
      if (err) storageFailed(err);
      else Module.zdStorageMounted = true;
      removeRunDependency("zd-save");
    });
  });
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) {
    // When the first picture was up, from the start of the page's load (for measurements).
    if (Module.zdFirstFrameAt === undefined && text.indexOf("First frame shown") >= 0)
      Module.zdFirstFrameAt = performance.now();
    console.warn(text);
  };
})();
