// The page's store: the files of the folder /data live in the browser's IndexedDB. They are
// loaded before the game starts, and after every write the game asks for the whole folder to be
// stored again, in one transaction with strict durability, so a reload or a closed tab finds the
// last write that was answered. A browser that refuses the storage (private mode, blocked site
// data, a full quota) leaves the state 'refused' or answers the copy with a failure; the game
// then shows that progress can't be saved.
Module.slidegateStore = (function () {
  var DB_NAME = 'slidegate';
  var STORE = 'folders';
  var FOLDER = '/data';
  var store = {state: 'loading', error: '', copies: 0, stored: 0, refused: 0};
  var db = null;

  function fail(why) {
    store.state = 'refused';
    store.error = String(why && (why.message || why.name) || why);
    console.warn('slidegate: the browser refuses this page its storage: ' + store.error);
  }

  function openDb(then) {
    var request;
    try {
      request = indexedDB.open(DB_NAME, 1);
    } catch (e) {
      return then(e);
    }
    request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
    request.onsuccess = function () { then(null, request.result); };
    request.onerror = function (e) { e.preventDefault(); then(request.error || 'cannot open'); };
    request.onblocked = function () { then('blocked by another page'); };
  }

  function folderFiles() {
    var files = {};
    FS.readdir(FOLDER).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = FOLDER + '/' + name;
      if (FS.isFile(FS.stat(path).mode)) files[name] = FS.readFile(path);
    });
    return files;
  }

  store.load = function (done) {
    FS.mkdir(FOLDER);
    openDb(function (err, opened) {
      if (err) { fail(err); return done(); }
      db = opened;
      try {
        var get = db.transaction(STORE, 'readonly').objectStore(STORE).get(FOLDER);
        get.onsuccess = function () {
          var files = get.result || {};
          Object.keys(files).forEach(function (name) { FS.writeFile(FOLDER + '/' + name, files[name]); });
          store.state = 'ready';
          done();
        };
        get.onerror = function (e) { e.preventDefault(); fail(get.error); done(); };
      } catch (e) {
        fail(e);
        done();
      }
    });
  };

  // Stores the folder as it is now and answers the game's copy `id` with whether it was stored.
  store.copy = function (id) {
    store.copies++;
    function answer(ok) {
      store.copies--;
      if (ok) store.stored++; else store.refused++;
      Module._slidegate_store_copied(id, ok ? 1 : 0);
    }
    try {
      var tx = db.transaction(STORE, 'readwrite', {durability: 'strict'});
      tx.objectStore(STORE).put(folderFiles(), FOLDER);
      tx.oncomplete = function () { answer(true); };
      tx.onabort = function () { console.warn('slidegate: storing progress failed: ' + tx.error); answer(false); };
    } catch (e) {
      console.warn('slidegate: storing progress failed: ' + e);
      answer(false);
    }
  };

  Module.preRun = [].concat(Module.preRun || [], [function () {
    addRunDependency('slidegate-store');
    store.load(function () { removeRunDependency('slidegate-store'); });
  }]);
  return store;
})();
