// Runs before the game's module starts: the page's query becomes the command line, and
// every line the game prints (dump-state answers) goes into <pre id="numrise-state">.
(function () {
  const query = new URLSearchParams(location.search);
  const args = [];
  for (const name of ['seed', 'art', 'platform', 'scene', 'autoplay', 'lang']) {
    if (query.has(name)) args.push('--' + name, query.get(name));
  }
  // The browser's languages are the game's LANGUAGE list, as the desktop's environment
  // gives it; ?lang= (--lang) goes before them.
  const languages = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''])
    .filter((tag) => tag).map((tag) => tag.replace(/-/g, '_'));
    const script = query.get('script');
  if (script !== null) args.push('--script', '/tmp/numrise-script.txt');
  // A game record to play by the rules alone: its result line is printed as a dump is.
  const replay = query.get('replay');
  if (replay !== null) args.push('--replay', '/tmp/numrise-replay.txt');
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');
  const status = (text) => {
    let line = document.getElementById('numrise-status');
    if (!line) {
      line = document.body.appendChild(document.createElement('div'));
      line.id = 'numrise-status';
    }
    line.textContent = text;
  };
  // One game at a time in a browser, as one per data folder on the desktop: the page's
  // tabs share one store, and two games writing it would lose each other's moves. The tab
  // that holds the lock plays; another says so and waits, and starts when the first is
  // gone. That one saves each move as it settles, and lets go only once the game has
  // saved and stopped as its page closes (Module.numriseReleaseLock) or with the page
  // itself, so the store the waiting tab then reads holds all it played. A browser
  // without Web Locks starts at once, as before.
  const locked = new Promise((granted) => {
    if (!navigator.locks) {
      granted();
      return;
    }
    // A reload waits a moment for the page it replaces to let go: no notice for that.
    const notice = setTimeout(() => status(numrisePageText('secondTab')), 500);
    navigator.locks.request('numrise', () => {
      clearTimeout(notice);
      if (document.getElementById('numrise-status')) status(numrisePageText('loading'));
      granted();
      return new Promise((release) => { Module.numriseReleaseLock = release; });
    });
  });
  Module.preRun = (Module.preRun || []).concat(() => {
    if (languages.length) ENV.LANGUAGE = languages.join(':');
    if (script !== null) FS.writeFile('/tmp/numrise-script.txt', script.endsWith('\n') ? script : script + '\n');
    if (replay !== null) FS.writeFile('/tmp/numrise-replay.txt', replay);
    // The store is read at start and needs the cryptography, which the page loads
    // beside the game's own files, and the lock: the start waits for whichever comes last.
    if (!globalThis.numriseCrypto) {
      addRunDependency('numrise-crypto');
      globalThis.numriseCryptoLoaded = () => removeRunDependency('numrise-crypto');
    }
    addRunDependency('numrise-lock');
    locked.then(() => removeRunDependency('numrise-lock'));
  });
  const state = document.getElementById('numrise-state');
  Module.print = (line) => {
    if (Module.numriseFirstState === undefined && line.startsWith('{')) Module.numriseFirstState = performance.now();
    if (state) state.textContent += line + '\n';
    console.log(line);
  };
  // A start that fails says why on the page, not only in the console.
  Module.printErr = (line) => {
    console.warn(line);
    if (line.startsWith('numrise: ')) status(line.slice('numrise: '.length));
  };
})();
