// Runs before the game's module starts: the page's query becomes the command line, and
// every line the game prints (dump-state answers) goes into <pre id="numrise-state">.
(function () {
  const query = new URLSearchParams(location.search);
  const args = [];
  for (const name of ['seed', 'art', 'platform', 'scene']) {
    if (query.has(name)) args.push('--' + name, query.get(name));
  }
  const script = query.get('script');
  if (script !== null) args.push('--script', '/tmp/numrise-script.txt');
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');
  Module.preRun = (Module.preRun || []).concat(() => {
    if (script !== null) FS.writeFile('/tmp/numrise-script.txt', script.endsWith('\n') ? script : script + '\n');
  });
  const state = document.getElementById('numrise-state');
  Module.print = (line) => {
    if (state) state.textContent += line + '\n';
    console.log(line);
  };
  Module.printErr = (line) => console.warn(line);
})();
