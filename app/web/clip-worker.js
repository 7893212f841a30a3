// Makes the clip of a fight for the page's "Save clip": another instance of the game
// (brawlix-clip.js, the command line) plays the fight's recording headless in this worker and
// renders its last seconds into an animated WebP. Its file system is its own, in memory: the
// recording is written in and the clip read out; the player's profile is never opened here.
self.onmessage = function(message) {
  var errors = [];
  self.Module = {
    print: function() {},
    printErr: function(text) { errors.push(text); },
    onRuntimeInitialized: function() {
      var status;
      try {
        Module.FS.writeFile('/fight.brec', message.data.recording);
        status = Module.callMain(['--replay', '/fight.brec', '--clip', '/clip.webp', '--assets', '/assets']);
      } catch (e) {
        errors.push(String(e));
      }
      if (status === 0) {
        var clip = Module.FS.readFile('/clip.webp');
        postMessage({clip: clip.buffer}, [clip.buffer]);
      } else {
        postMessage({error: errors.join('\n') || 'the clip run ended with ' + status});
      }
    }
  };
  importScripts('brawlix-clip.js');
};
