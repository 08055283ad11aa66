// Runs before the game starts (--pre-js): the preferences folder comes back from the browser's
// storage, the sound is let out on the first touch, key or click, and the page's life is reported
// on the console (the browser test reads these lines).
var PREFERENCES_FOLDER = '/libsdl/Plonkwise/Plonkwise';

// The bytes of the preferences files (the database and its write-ahead log) as one Latin-1 text,
// for the browser test to look into; empty when there are none.
function storedPreferences() {
  var text = '';
  if (!FS.analyzePath(PREFERENCES_FOLDER).exists) return text;
  FS.readdir(PREFERENCES_FOLDER).forEach(function(name) {
    if (name.indexOf('preferences.sqlite3') !== 0) return;
    var bytes = FS.readFile(PREFERENCES_FOLDER + '/' + name);
    for (var i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  });
  return text;
}
Module['storedPreferences'] = storedPreferences;

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  // SDL_GetPrefPath puts the preferences under /libsdl: that folder lives in IndexedDB. The game
  // starts once it has been read back.
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('plonk-storage');
  FS.syncfs(true, function(error) {
    if (error) err('Reading the browser storage failed: ' + error);
    Module['storedAtStart'] = storedPreferences();
    removeRunDependency('plonk-storage');
  });
});

// Browsers start audio only from a user gesture; a touch counts when it ends.
(function() {
  var resume = function() {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (!context || context.state !== 'suspended') return;
    context.resume().then(function() {
      if (context.state === 'running' && !Module['audioStarted']) {
        Module['audioStarted'] = true;
        out('plonkwise: sound started');
      }
    });
  };
  ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function(type) {
    document.addEventListener(type, resume, true);
  });
})();

// A page that is hidden or closed may never run another frame: write the storage out now.
addEventListener('pagehide', function() { FS.syncfs(false, function() {}); });
addEventListener('visibilitychange', function() {
  if (document.visibilityState === 'hidden') FS.syncfs(false, function() {});
});

Module['onFirstFrame'] = function() {
  Module['firstFrameMs'] = performance.now();
  Module['setStatus']('');
  out('plonkwise: first frame after ' + Math.round(Module['firstFrameMs']) + ' ms');
};
Module['onStoragePersisted'] = function() {
  Module['storagePersisted'] = (Module['storagePersisted'] || 0) + 1;
};
