// The game's data folder lives in IndexedDB: loaded before main() runs, and written back shortly
// after the game changes a file, when the page is hidden and when it is left. Each file is one record
// and one sync is one transaction, so a reload finds the old save or the new one, never a torn one.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/home/web_user/.local/share/longstride';
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  var dirty = false, syncing = false;
  function flush() {
    if (!dirty || syncing) return;
    dirty = false;
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) { dirty = true; console.warn('longstride: saving to IndexedDB failed', error); }
      Module.savesFlushed = (Module.savesFlushed || 0) + 1;
    });
  }
  Module.flushSaves = function () { dirty = true; flush(); };
  // A changed file under the folder marks it for the next flush; the store writes a temporary file
  // and renames it over the old one.
  FS.trackingDelegate = FS.trackingDelegate || {};
  FS.trackingDelegate['onWriteToFile'] = function (path) { if (path.indexOf(folder) === 0) dirty = true; };
  FS.trackingDelegate['onMovePath'] = function (from, to) { if (to.indexOf(folder) === 0) dirty = true; };
  setInterval(flush, 500);
  document.addEventListener('visibilitychange', function () { if (document.hidden) flush(); });
  window.addEventListener('pagehide', flush);
  addRunDependency('longstride-saves');
  FS.syncfs(true, function (error) {
    if (error) console.warn('longstride: reading the saves from IndexedDB failed', error);
    removeRunDependency('longstride-saves');
  });
});
