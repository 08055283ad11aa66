// The browser side of the engine's web platform (src/engine/web/): HTTP through fetch(), saving the
// preferences folder to IndexedDB, and files fetched when first needed. Linked with --js-library;
// the C side declares these functions extern "C".
mergeInto(LibraryManager.library, {
  // HTTP GET of request `id`. Calls plonk_http_finished(id, status, body, length, error, finalUrl)
  // once, unless plonk_http_abort(id) came first. `connectMs` bounds the wait for the answer's
  // headers, `totalMs` the whole request (0: no bound); a body over `maxBytes` fails the request,
  // checked on the announced length and again while it streams in.
  plonk_http_start__deps: ['$plonkHttp'],
  plonk_http_start: function(id, urlPtr, connectMs, totalMs, maxBytes) {
    var url = UTF8ToString(urlPtr);
    var controller = new AbortController();
    var request = { controller: controller, timers: [], why: '' };
    plonkHttp.requests[id] = request;
    var bound = function(ms, what) {
      if (ms <= 0) return 0;
      var timer = setTimeout(function() {
        request.why = what + ' timed out after ' + ms + ' ms';
        controller.abort();
      }, ms);
      request.timers.push(timer);
      return timer;
    };
    var connectTimer = bound(connectMs, 'connection');
    bound(totalMs, 'request');
    var done = function(status, bytes, error, finalUrl) {
      if (plonkHttp.requests[id] !== request) return; // aborted by the game
      delete plonkHttp.requests[id];
      request.timers.forEach(clearTimeout);
      plonkHttp.deliver(id, status, bytes, error, finalUrl);
    };
    var tooLong = 'body exceeds ' + maxBytes + ' bytes';
    fetch(url, { signal: controller.signal, redirect: 'follow', credentials: 'omit', cache: 'no-cache' })
      .then(function(response) {
        clearTimeout(connectTimer);
        var announced = Number(response.headers.get('Content-Length'));
        if (announced > maxBytes) {
          request.why = tooLong;
          controller.abort();
          return done(response.status, null, tooLong, response.url);
        }
        var reader = response.body ? response.body.getReader() : null;
        var chunks = [];
        var length = 0;
        var pump = function() {
          if (!reader) return Promise.resolve();
          return reader.read().then(function(part) {
            if (part.done) return;
            length += part.value.length;
            if (length > maxBytes) {
              request.why = tooLong;
              controller.abort();
              throw new Error(tooLong);
            }
            chunks.push(part.value);
            return pump();
          });
        };
        return pump().then(function() {
          var bytes = new Uint8Array(length);
          var at = 0;
          chunks.forEach(function(c) { bytes.set(c, at); at += c.length; });
          done(response.status, bytes, '', response.url);
        });
      })
      .catch(function(e) {
        done(0, null, request.why || ('no answer: ' + (e && e.message ? e.message : e)), '');
      });
  },

  plonk_http_abort__deps: ['$plonkHttp'],
  plonk_http_abort: function(id) {
    var request = plonkHttp.requests[id];
    if (!request) return;
    delete plonkHttp.requests[id];
    request.timers.forEach(clearTimeout);
    request.controller.abort();
  },

  $plonkHttp: {
    requests: {},
    deliver: function(id, status, bytes, error, finalUrl) {
      var body = 0, length = 0;
      if (bytes && bytes.length) {
        length = bytes.length;
        body = _malloc(length);
        HEAPU8.set(bytes, body);
      }
      var errorPtr = allocateUTF8(error || '');
      var urlPtr = allocateUTF8(finalUrl || '');
      try {
        _plonk_http_finished(id, status, body, length, errorPtr, urlPtr);
      } finally {
        if (body) _free(body);
        _free(errorPtr);
        _free(urlPtr);
      }
    }
  },

  // Writes the IndexedDB-backed folders out. Calls that come while a write is running are folded
  // into one more write after it, so the last state always reaches the database.
  // SDL's audio code calls autoResumeAudioContext and dynCall from inline JavaScript, which the
  // linker cannot see: they come in with this function, which every build links.
  plonk_persist_storage__deps: ['$plonkStorage', '$autoResumeAudioContext', '$dynCall'],
  plonk_persist_storage: function() {
    plonkStorage.persist();
  },

  $plonkStorage: {
    running: false,
    again: false,
    persist: function() {
      if (plonkStorage.running) {
        plonkStorage.again = true;
        return;
      }
      plonkStorage.running = true;
      FS.syncfs(false, function(error) {
        plonkStorage.running = false;
        if (error) err('Saving to the browser storage failed: ' + error);
        else if (Module['onStoragePersisted']) Module['onStoragePersisted']();
        if (plonkStorage.again) {
          plonkStorage.again = false;
          plonkStorage.persist();
        }
      });
    }
  },

  // Fetches `url` into the file system at `path` (folders made as needed). Until it has arrived,
  // plonk_file_state gives 1; then 2, or 3 when it could not be fetched.
  plonk_fetch_file__deps: ['$plonkFiles'],
  plonk_fetch_file: function(urlPtr, pathPtr) {
    var url = UTF8ToString(urlPtr), path = UTF8ToString(pathPtr);
    if (plonkFiles.state[path]) return;
    plonkFiles.state[path] = 1;
    var started = performance.now();
    fetch(url).then(function(response) {
      if (!response.ok) throw new Error('HTTP status ' + response.status);
      return response.arrayBuffer();
    }).then(function(data) {
      var dir = path.substring(0, path.lastIndexOf('/'));
      if (dir) FS.mkdirTree(dir);
      FS.writeFile(path, new Uint8Array(data));
      plonkFiles.state[path] = 2;
      out('Fetched ' + url + ' (' + data.byteLength + ' bytes) in ' + Math.round(performance.now() - started) + ' ms');
    }).catch(function(e) {
      plonkFiles.state[path] = 3;
      err('Could not fetch ' + url + ': ' + e);
    });
  },

  plonk_file_state__deps: ['$plonkFiles'],
  plonk_file_state: function(pathPtr) {
    return plonkFiles.state[UTF8ToString(pathPtr)] || 0;
  },

  $plonkFiles: { state: {} }
});
