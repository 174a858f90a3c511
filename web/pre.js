// Runs inside the game's module before it starts: mounts the browser's storage under the data
// folder and waits for its files, passes the page's address parameters to the game, and gives
// the engine the page-side helpers it calls (engine/platform/web_page.cpp).
var smileDataDir = '/smile';
var smileScriptFile = '/tmp/page-script.jsonl';
var smileParams = new URLSearchParams(location.search);

Module['arguments'] = ['--data-dir', smileDataDir];
if (smileParams.has('script')) Module['arguments'].push('--offscreen', '--script', smileScriptFile);

// The game's log lines arrive as text: its errors go to the console as errors.
Module['print'] = function (line) { console.log(line); };
Module['printErr'] = function (line) {
  if (line.startsWith('[error]')) console.error(line); else console.warn(line);
};
Module['canvas'] = document.getElementById('canvas');

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(smileDataDir);
  FS.mount(IDBFS, {}, smileDataDir);
  if (smileParams.has('script')) FS.writeFile(smileScriptFile, smileParams.get('script'));
  addRunDependency('smile-saves');
  FS.syncfs(true, function (error) {
    if (error) console.warn('smile-studio: saved progress could not be read (' + error + ')');
    removeRunDependency('smile-saves');
  });
});

// One copy to storage at a time: a request during one runs once it is done.
var smileSync = { running: false, again: false, copies: 0 };
Module['smileSyncSaves'] = function () {
  if (smileSync.running) { smileSync.again = true; return; }
  smileSync.running = true;
  FS.syncfs(false, function (error) {
    if (error) console.warn('smile-studio: progress could not be saved (' + error + ')');
    smileSync.running = false;
    smileSync.copies++;
    if (smileSync.again) { smileSync.again = false; Module['smileSyncSaves'](); }
  });
};
// True once something was copied and no copy runs or waits.
Module['smileSavesSettled'] = function () { return smileSync.copies > 0 && !smileSync.running && !smileSync.again; };
addEventListener('pagehide', function () { Module['smileSyncSaves'](); });

Module['smileFirstFrame'] = function () {
  document.documentElement.setAttribute('data-first-frame', String(Math.round(performance.now())));
  var loading = document.getElementById('loading');
  if (loading) loading.remove();
};
Module['smileScriptEnded'] = function (code) {
  console.log('smile-studio: the script ended with exit code ' + code);
  document.documentElement.setAttribute('data-script-exit', String(code));
};
Module['smileToggleFullscreen'] = function () {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(function () {});
};
Module['smileOfferDownload'] = function (path) {
  var bytes = FS.readFile(path);
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
  link.download = path.split('/').pop();
  link.click();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
};
Module['smileQuery'] = function (name, args) {
  return JSON.parse(ccall('smile_query', 'string', ['string', 'string'], [name, JSON.stringify(args || {})]));
};

// The phone's back button is the game's back key: the page keeps one history entry of its own
// to go back from.
history.pushState({ smile: true }, '');
addEventListener('popstate', function () {
  history.pushState({ smile: true }, '');
  if (Module['_smile_back_pressed']) Module['_smile_back_pressed']();
});
