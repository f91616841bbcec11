// The preference folder lives in the page's memory, which a reload forgets; the browser's
// IndexedDB keeps a copy. It is read before the program starts, while the program still
// compiles and the course still downloads (the page's files in memory are there before
// either), and after every frame that wrote the preference file the folder is copied back in
// one transaction, so that a page closed meanwhile keeps the old file or the new one. Where
// the browser keeps nothing (private browsing, a full quota) the page says so once and the
// preferences stay in its memory.
(() => {
  const folder = '/libsdl';  // where SDL puts the application's own files on the web
  let kept = true;
  let copying = false;
  let again = false;
  const refused = (error) => {
    if (!kept) return;
    kept = false;
    console.warn(`antariksa: the browser keeps no preferences (${error}), so they last until the page closes`);
  };
  const keep = () => {
    if (!kept) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, (error) => {
      copying = false;
      if (error) refused(error);
      else if (again) {
        again = false;
        keep();
      }
    });
  };
  Module.antariksaKeepPreferences = keep;
  // Without IndexedDB at all (some private modes hide it, or refuse access to it) the store
  // must not be mounted: its first use would stop the whole program.
  const has_indexed_db = () => {
    try {
      return typeof indexedDB === 'object' && indexedDB !== null;
    } catch (error) {
      return false;
    }
  };
  Module.preInit = [].concat(Module.preInit || [], () => {
    FS.mkdir(folder);
    if (!has_indexed_db()) {
      refused('there is no IndexedDB');
      return;
    }
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      refused(error);
      return;
    }
    addRunDependency('preferences');
    FS.syncfs(true, (error) => {
      if (error) refused(error);
      removeRunDependency('preferences');
    });
  });
})();
