// The meeting page's own script. Until the meeting page is built every call answers that meetings are not
// available here, so a call fails cleanly instead of waiting.
(function() {
  var unavailable = function() {
    return Promise.resolve({result: false, arguments: null, error: 'Meetings are not available in this build'});
  };
  var names = ['requestAudioPermissions', 'requestVideoPermissions', 'joinMeeting', 'leaveMeeting', 'setMute',
               'setLocalVideo', 'switchCamera', 'startContentShare', 'changeContentShare', 'stopContentShare',
               'initialAudioSelection', 'listAudioDevices', 'updateAudioDevice', 'sendMessage',
               'pauseRemoteVideoTile', 'resumeRemoteVideoTile', 'startFramePump', 'stopFramePump'];
  var app = {};
  names.forEach(function(name) { app[name] = unavailable; });
  window.chimeApp = app;
})();
