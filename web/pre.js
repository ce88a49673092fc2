// Runs before the game's module starts: the page's query becomes the command line, and
// every line the game prints (dump-state answers) goes into <pre id="numrise-state">.
(function () {
  const query = new URLSearchParams(location.search);
  const args = [];
  for (const name of ['seed', 'art', 'platform', 'scene', 'autoplay']) {
    if (query.has(name)) args.push('--' + name, query.get(name));
  }
  const script = query.get('script');
  if (script !== null) args.push('--script', '/tmp/numrise-script.txt');
  // A game record to play by the rules alone: its result line is printed as a dump is.
  const replay = query.get('replay');
  if (replay !== null) args.push('--replay', '/tmp/numrise-replay.txt');
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');
  Module.preRun = (Module.preRun || []).concat(() => {
    if (script !== null) FS.writeFile('/tmp/numrise-script.txt', script.endsWith('\n') ? script : script + '\n');
    if (replay !== null) FS.writeFile('/tmp/numrise-replay.txt', replay);
    // The store is read at start and needs the cryptography, which the page loads
    // beside the game's own files: the start waits for whichever comes last.
    if (!globalThis.numriseCrypto) {
      addRunDependency('numrise-crypto');
      globalThis.numriseCryptoLoaded = () => removeRunDependency('numrise-crypto');
    }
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
    if (!line.startsWith('numrise: ')) return;
    let status = document.getElementById('numrise-status');
    if (!status) {
      status = document.body.appendChild(document.createElement('div'));
      status.id = 'numrise-status';
    }
    status.textContent = line.slice('numrise: '.length);
  };
})();
