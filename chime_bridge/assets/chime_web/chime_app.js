// The meeting page's own script: `window.chimeApp` for the application, over the meeting client of
// amazon-chime-sdk.min.js. Every function answers {result, arguments, error}; meeting events go to the
// application through the "ChimeEventHandler" handler.
(function() {
  'use strict';
  var client = window.KorvellaMeetingClient;
  var frameToken = new URLSearchParams(location.search).get('token');

  function ok(value) { return {result: true, arguments: value === undefined ? null : value, error: null}; }
  function fail(error) {
    return {result: false, arguments: null, error: String(error && error.message ? error.message : error)};
  }
  function emit(name, data) {
    if (window.chimeBridge) window.chimeBridge.callHandler('ChimeEventHandler', name, data);
  }

  var meeting = null;  // the main session
  var share = null;    // the screen share's session
  var joinInfo = null;
  var pumps = {};      // tile id -> timer

  function events(isContent) {
    return {
      presence: function(event, attendee) { if (!isContent) emit(event, attendee); },
      data: function(message) { if (!isContent) emit('messageReceived', message); },
      tileAdd: function(tile) { if (!isContent) emit('videoTileAdd', tile); },
      tileRemove: function(tile) {
        if (isContent) return;
        stopPump(tile.tileId);
        emit('videoTileRemove', tile);
      },
      speaking: function(attendee) { if (!isContent) emit('speakingStateChanged', attendee); },
      stopped: function(status) {
        if (isContent) {
          share = null;
          emit('contentShareStateChanged', {state: 'stopped', error: null});
          return;
        }
        meeting = null;
        emit('audioSessionDidStop', {statusCode: status.statusCode, statusCodeValue: status.statusCodeValue,
                                     sessionId: joinInfo ? joinInfo.SessionId : null});
      }
    };
  }

  function stopPump(tileId) {
    if (pumps[tileId]) clearInterval(pumps[tileId].timer);
    delete pumps[tileId];
  }

  // Draws the tile's video at `fps` and posts each picture as a JPEG; one post at a time per tile.
  function startPump(tileId, port, fps) {
    stopPump(tileId);
    var canvas = document.createElement('canvas');
    var context = canvas.getContext('2d');
    var pump = {busy: false};
    pump.timer = setInterval(function() {
      var video = meeting && meeting.tileVideo(tileId);
      if (pump.busy || !video || video.readyState < 2 || !video.videoWidth) return;
      canvas.width = video.videoWidth;
      canvas.height = video.videoHeight;
      context.drawImage(video, 0, 0);
      pump.busy = true;
      canvas.toBlob(function(blob) {
        if (!blob) { pump.busy = false; return; }
        fetch('http://127.0.0.1:' + port + '/frame?tileId=' + tileId + '&token=' + frameToken,
              {method: 'POST', body: blob})
            .catch(function() {})
            .then(function() { pump.busy = false; });
      }, 'image/jpeg', 0.8);
    }, Math.max(1, Math.round(1000 / fps)));
    pumps[tileId] = pump;
  }

  function permission(constraints) {
    return navigator.mediaDevices.getUserMedia(constraints).then(function(stream) {
      stream.getTracks().forEach(function(track) { track.stop(); });
      return ok(true);
    }, function(error) { return fail(error); });
  }

  window.chimeApp = {
    requestAudioPermissions: function() { return permission({audio: true}); },
    requestVideoPermissions: function() { return permission({video: true}); },
    joinMeeting: function(info) {
      if (!info || !info.SignalingUrl || !info.MeetingId || !info.AttendeeId || !info.JoinToken)
        return fail('The join information is incomplete');
      if (meeting) meeting.leave();
      joinInfo = info;
      meeting = client.join(info, info.AttendeeId, events(false), {audio: true});
      return ok(true);
    },
    leaveMeeting: function() {
      Object.keys(pumps).forEach(stopPump);
      if (share) share.leave();
      if (meeting) meeting.leave();
      return ok(true);
    },
    setMute: function(muted) {
      if (!meeting) return fail('Not in a meeting');
      meeting.setMute(muted);
      return ok(true);
    },
    setLocalVideo: function(on) {
      if (!meeting) return fail('Not in a meeting');
      return meeting.setVideo(on).then(function() { return ok(true); }, fail);
    },
    switchCamera: function() {
      if (!meeting) return fail('Not in a meeting');
      return meeting.switchCamera().then(function() { return ok(true); }, fail);
    },
    startContentShare: function() {
      if (!meeting || !joinInfo) return fail('Not in a meeting');
      if (share) return ok(true);
      return navigator.mediaDevices.getDisplayMedia({video: true}).then(function(stream) {
        share = client.join(joinInfo, joinInfo.AttendeeId + '#content', events(true), {stream: stream});
        stream.getVideoTracks()[0].addEventListener('ended', function() { if (share) share.leave(); });
        emit('contentShareStateChanged', {state: 'started', error: null});
        return ok(true);
      }, function(error) { return {result: false, arguments: String(error.message || error), error: String(error)}; });
    },
    changeContentShare: function() {
      if (!share) return window.chimeApp.startContentShare();
      return navigator.mediaDevices.getDisplayMedia({video: true}).then(function(stream) {
        return share.replaceVideo(stream).then(function() { return ok(true); });
      }, function(error) { return {result: false, arguments: String(error.message || error), error: String(error)}; });
    },
    stopContentShare: function() {
      if (share) share.leave();
      return ok(true);
    },
    initialAudioSelection: function() { return ok(client.outputRoute()); },
    listAudioDevices: function() { return client.listOutputs().then(ok, fail); },
    updateAudioDevice: function(typeCode) {
      return client.routeOutput(String(typeCode)).then(function() { return ok(true); }, fail);
    },
    sendMessage: function(topic, message, lifetimeMs) {
      if (!meeting) return fail('Not in a meeting');
      meeting.send(topic, message, lifetimeMs);
      return ok(true);
    },
    pauseRemoteVideoTile: function(tileId) {
      return meeting && meeting.pauseTile(tileId, true) ? ok(true) : fail('No such tile');
    },
    resumeRemoteVideoTile: function(tileId) {
      return meeting && meeting.pauseTile(tileId, false) ? ok(true) : fail('No such tile');
    },
    startFramePump: function(tileId, port, fps) {
      startPump(tileId, port, fps || 24);
      return ok(true);
    },
    stopFramePump: function(tileId) {
      stopPump(tileId);
      return ok(true);
    }
  };
})();
