-- The video-room dialect the client speaks, for the gateway's Lua plugin in tests: participant ids are texts,
-- displays are JSON texts, joins carry "externals", and moderators mute, deafen and kick by participant id.
-- Requests that answer at once (create, listparticipants, mute, deafen, kick) answer synchronously; joins,
-- configures, starts and leaves are acknowledged first and answered by a later event. A publisher's offer is
-- answered (Opus and H.264 only) and a subscriber is offered what its feed sends; the plugin relays the packets.
json = require('json')
package.path = package.path .. ";/usr/share/janus/lua/?.lua"
JANUSSDP = require('janus-sdp')
local null = json.util.null

rooms = {}    -- room id -> { publishers, description, participants = { participant id -> handle id } }
handles = {}  -- handle id -> participant state
tasks = {}

function getVersion() return 1 end
function getVersionString() return "0.0.1" end
function getDescription() return "Video-room dialect of the client's tests" end
function getName() return "Video room dialect" end
function getAuthor() return "Korvella" end
function getPackage() return "janus.plugin.videoroom" end

function init(config) end
function destroy() end
function createSession(id)
  handles[id] = { handle = id }
  -- Every handle may both send (a publisher's packets are relayed) and take relayed packets (a subscriber).
  for _, medium in ipairs({ "audio", "video" }) do
    configureMedium(id, medium, "in", true)
    configureMedium(id, medium, "out", true)
  end
end
function querySession(id) return nil end
-- A subscriber whose connection is up asks its feed for a key frame, so video shows at once.
function setupMedia(id)
  local h = handles[id]
  if h ~= nil and h.feedHandle ~= nil then sendPli(h.feedHandle) end
end
function hangupMedia(id)
  local h = handles[id]
  if h ~= nil and h.feedHandle ~= nil then removeRecipient(h.feedHandle, id) end
end
function incomingTextData(id, buf, len, label, protocol) end
function incomingBinaryData(id, buf, len, label, protocol) end
function dataReady(id) end
function substreamChanged(id, substream) end
function temporalLayerChanged(id, temporal) end
function handleAdminMessage(message) return nil end

function destroySession(id)
  local h = handles[id]
  if h ~= nil and h.room ~= nil then leaveRoom(h, "network_issues") end
  handles[id] = nil
end

local function given(v) return v ~= nil and v ~= null end

local function push(handle, tr, event, jsep)
  pushEvent(handle, tr, json.encode(event), jsep and json.encode(jsep) or nil)
end

local function later(fn)
  tasks[#tasks + 1] = fn
  pokeScheduler()
end

function resumeScheduler()
  local pending = tasks
  tasks = {}
  for _, fn in ipairs(pending) do
    local ok, err = pcall(fn)
    if not ok then print("[videoroom.lua] " .. tostring(err)) end
  end
end

local function attendeeOf(h)
  local a = { id = h.pid, display = h.display, publisher = h.published, mute = h.mute, deafen = h.deafen,
              joined = h.joined }
  if given(h.externals) then a.externals = h.externals end
  if given(h.client_type) then a.client_type = h.client_type end
  return a
end

-- Every participant of the room but `except` (a handle id), in a stable order.
local function others(room, except)
  local list = {}
  for pid, hid in pairs(room.participants) do
    if hid ~= except then list[#list + 1] = { pid = pid, hid = hid } end
  end
  table.sort(list, function(a, b) return a.pid < b.pid end)
  return list
end

local function broadcast(room, except, event)
  for _, o in ipairs(others(room, except)) do push(o.hid, nil, event) end
end

-- The audio-level header extension (id 1, one-byte form) of an RTP packet: 0 (loudest) to 127 dBov, or nil.
local function audioLevel(data)
  local first = data:byte(1)
  if first == nil or math.floor(first / 16) % 2 == 0 then return nil end
  local at = 13 + (first % 16) * 4
  if data:byte(at) ~= 0xBE or data:byte(at + 1) ~= 0xDE then return nil end
  local p, stop = at + 4, at + 4 + (data:byte(at + 2) * 256 + data:byte(at + 3)) * 4
  while p < stop do
    local h = data:byte(p)
    if h == nil then return nil end
    if h == 0 then
      p = p + 1
    else
      if math.floor(h / 16) == 1 then return data:byte(p + 1) % 128 end
      p = p + 2 + h % 16
    end
  end
  return nil
end

-- With this defined the plugin hands every packet here instead of relaying it itself: each goes on to the
-- feed's subscribers, and every half second of audio (25 packets) a publisher louder than -40 dBov on average
-- talks, a quieter one stops.
function incomingRtp(id, video, data, len)
  for sid, s in pairs(handles) do
    if s.feedHandle == id then relayRtp(sid, video, data, len) end
  end
  local h = handles[id]
  if video or h == nil or h.room == nil then return end
  local level = audioLevel(data)
  if level == nil then return end
  h.levelSum, h.levelCount = (h.levelSum or 0) + level, (h.levelCount or 0) + 1
  if h.levelCount < 25 then return end
  local avg = h.levelSum / h.levelCount
  h.levelSum, h.levelCount = 0, 0
  local talking = avg < 40
  if talking == (h.talking == true) then return end
  h.talking = talking
  local room = rooms[h.room]
  if room ~= nil then
    broadcast(room, nil, { videoroom = talking and "talking" or "stopped_talking", room = h.room, id = h.pid,
                           ["audio-level-dBov-avg"] = avg })
  end
end

local function failure(code, text) return { videoroom = "event", error_code = code, error = text } end

function leaveRoom(h, reason)
  local room = rooms[h.room]
  if room ~= nil then
    room.participants[h.pid] = nil
    local event = { videoroom = "event", room = h.room, leaving = h.pid, reason = reason or "" }
    if given(h.device_id) then event.device_id = h.device_id end
    broadcast(room, h.handle, event)
  end
  h.room = nil
end

local function join(id, tr, m)
  local h = handles[id]
  local room = rooms[m.room]
  if room == nil then return push(id, tr, failure(426, "No such room")) end
  if m.ptype == "subscriber" then
    local feed = room.participants[m.feed]
    if feed == nil then return push(id, tr, failure(428, "No such feed")) end
    local f = handles[feed]
    local attached = { videoroom = "attached", room = m.room, id = m.feed, video = true, deafen = f.deafen,
                       mute = f.mute, display = f.display }
    if given(f.externals) then attached.externals = f.externals end
    h.subscribed = m.feed
    if h.feedHandle ~= nil then removeRecipient(h.feedHandle, id) end
    h.feedHandle = feed
    local offer = JANUSSDP.generateOffer({ audio = f.sendsAudio ~= false, video = f.sendsVideo ~= false,
                                           audioCodec = "opus", videoCodec = "h264", audioDir = "sendonly",
                                           videoDir = "sendonly" })
    addRecipient(feed, id)
    return push(id, tr, attached, { type = "offer", sdp = JANUSSDP.render(offer) })
  end
  h.room, h.pid, h.display, h.device_id = m.room, "p" .. id, m.display, m.device_id
  h.externals, h.client_type, h.joined = m.externals, m.client_type, os.time()
  h.mute, h.deafen, h.published = false, false, false
  local attendees, publishers = {}, {}
  for _, o in ipairs(others(room, id)) do
    local a = attendeeOf(handles[o.hid])
    attendees[#attendees + 1] = a
    if handles[o.hid].published then publishers[#publishers + 1] = a end
  end
  room.participants[h.pid] = id
  broadcast(room, id, { videoroom = "event", room = m.room, joining = attendeeOf(h) })
  local joined = { videoroom = "joined", room = m.room, description = room.description, id = h.pid, private_id = id,
                   attendees = attendees, publishers = publishers, joined = h.joined }
  if #attendees == 0 then joined.attendees = json.util.InitArray({}) end
  if #publishers == 0 then joined.publishers = json.util.InitArray({}) end
  push(id, tr, joined)
end

local function configure(id, tr, m, jsep)
  local h = handles[id]
  local room = h.room and rooms[h.room]
  if room == nil then return push(id, tr, failure(425, "Not in a room")) end
  local first = not h.published
  if first then
    local count = 0
    for _, hid in pairs(room.participants) do
      if handles[hid].published then count = count + 1 end
    end
    if count >= room.publishers then
      return push(id, tr, { videoroom = "event", room = h.room, error_code = 432,
                            error = "Maximum number of publishers reached" })
    end
    h.published = true
  end
  if given(m.muted) then h.mute = m.muted end
  if given(m.externals) then
    h.externals = given(h.externals) and h.externals or {}
    for k, v in pairs(m.externals) do h.externals[k] = v end
  end
  local answer = nil
  if jsep ~= nil and jsep.type == "offer" then
    h.sendsAudio = jsep.sdp:find("m=audio", 1, true) ~= nil
    h.sendsVideo = jsep.sdp:find("m=video", 1, true) ~= nil
    local parsed = JANUSSDP.parse(jsep.sdp)
    answer = { type = "answer", sdp = JANUSSDP.render(JANUSSDP.generateAnswer(parsed, {
      audio = h.sendsAudio, video = h.sendsVideo, audioCodec = "opus", videoCodec = "h264", data = false })) }
  end
  push(id, tr, { videoroom = "event", room = h.room, configured = "ok" }, answer)
  local configured = { videoroom = "configured", room = h.room, id = h.pid, mute = h.mute }
  if given(m.fm) then configured.fm = m.fm end
  if given(h.externals) then configured.externals = h.externals end
  broadcast(room, id, configured)
  if first then broadcast(room, id, { videoroom = "event", room = h.room, publishers = { attendeeOf(h) } }) end
end

-- Mute, deafen and kick address a participant of the moderator's room by id.
local function moderate(id, m)
  local h = handles[id]
  local room = rooms[m.room]
  if room == nil then return failure(426, "No such room") end
  local target = room.participants[m.id]
  if target == nil then return failure(428, "No such participant") end
  local t = handles[target]
  local r = m.request
  if r == "kick" then
    room.participants[m.id] = nil
    t.room = nil
    push(target, nil, { videoroom = "event", room = m.room, kicked = m.id })
    broadcast(room, target, { videoroom = "event", room = m.room, leaving = m.id, reason = "kicked" })
  elseif r == "mute" or r == "unmute" then
    t.mute = r == "mute"
    push(target, nil, { videoroom = "event", room = m.room, mute = t.mute, desc = m.desc or "single" })
  else
    t.deafen = r == "deafen"
    push(target, nil, { videoroom = "event", room = m.room, deafen = t.deafen, desc = m.desc or "single" })
  end
  return { videoroom = "event", room = m.room, result = "ok" }
end

function handleMessage(id, tr, msg, jsep)
  local h = handles[id]
  if h == nil then return -1, "No such handle" end
  local m = json.decode(msg)
  local r = m.request
  if r == "create" then
    if rooms[m.room] == nil then
      rooms[m.room] = { publishers = m.publishers or 6, description = "Room " .. m.room, participants = {} }
    end
    return 0, json.encode({ videoroom = "created", room = m.room, permanent = false })
  elseif r == "listparticipants" then
    local room = rooms[m.room]
    if room == nil then return 0, json.encode(failure(426, "No such room")) end
    local list = {}
    for _, o in ipairs(others(room, nil)) do list[#list + 1] = attendeeOf(handles[o.hid]) end
    if #list == 0 then list = json.util.InitArray({}) end
    return 0, json.encode({ videoroom = "participants", room = m.room, participants = list })
  elseif r == "mute" or r == "unmute" or r == "deafen" or r == "undeafen" or r == "kick" then
    return 0, json.encode(moderate(id, m))
  elseif r == "join" then
    later(function() join(id, tr, m) end)
  elseif r == "configure" then
    local offer = jsep and json.decode(jsep) or nil
    later(function() configure(id, tr, m, offer) end)
  elseif r == "start" then
    later(function() push(id, tr, { videoroom = "event", room = h.room, started = "ok" }) end)
  elseif r == "leave" then
    later(function()
      if h.room ~= nil then leaveRoom(h, given(m.reason) and m.reason or "") end
      push(id, tr, { videoroom = "event", left = "ok" })
    end)
  else
    return 0, json.encode(failure(422, "Unknown request"))
  end
  return 1, nil
end
