// What a mention button opens: in the landscape layout the host's caret menu,
// in the portrait layout a full-height sheet where several users and roles,
// or channels, are ticked at once and then inserted in order. A press while
// a picker is open does nothing; 300 ms after it closed the field gets the
// focus back and the next press is taken.
import QtQuick
import Korvella.Components
import Korvella.Im.Input

Item {
    id: picker
    objectName: "mentionPicker"

    property string channelId: ""
    property string communityId: ""
    // What takes the picks: anything with insertMention(shown, markup).
    property QtObject session
    property Item editor
    property bool landscape: !DialogHost.mobileBrowser
    // The host's landscape menus; each returns when its menu is open and calls `released` when it closes.
    property var landscapeMembers: null
    property var landscapeChannels: null
    property bool busy: false
    // Each sheet is made by URL on first use, so that the composer does not load their types, and then kept.
    readonly property var membersSheet: madeMembers
    readonly property var channelsSheet: madeChannels
    property var madeMembers: null
    property var madeChannels: null

    function showMembers() {
        return show(function() {
            if (picker.landscape) {
                if (typeof picker.landscapeMembers === "function") picker.landscapeMembers()
                else picker.released()
                return
            }
            if (!picker.madeMembers) picker.madeMembers = picker.madeSheet("AtListSheet.qml")
            picker.madeMembers.open()
        })
    }
    function showChannels() {
        return show(function() {
            if (picker.landscape) {
                if (typeof picker.landscapeChannels === "function") picker.landscapeChannels()
                else picker.released()
                return
            }
            if (!picker.madeChannels) {
                picker.madeChannels = picker.madeSheet("MentionChannelListSheet.qml")
                picker.madeChannels.communityId = Qt.binding(() => picker.communityId)
            }
            picker.madeChannels.open()
        })
    }
    function madeSheet(file) {
        const sheet = Qt.createComponent(Qt.resolvedUrl(file))
                        .createObject(picker, { parent: picker.Window.contentItem, channelId: picker.channelId })
        sheet.parent = Qt.binding(() => picker.Window.contentItem)
        sheet.channelId = Qt.binding(() => picker.channelId)
        sheet.picked.connect((mentions) => picker.insert(mentions))
        sheet.closed.connect(() => picker.released())
        return sheet
    }
    // Settles when the field has the focus back; a press while busy gives nothing.
    function show(action) {
        if (busy) return undefined
        busy = true
        const settled = new Promise(function(resolve) { picker.waiting.push(resolve) })
        try {
            action()
        } catch (error) {
            released()
            throw error
        }
        return settled
    }
    property var waiting: []
    // The picker closed, with or without a pick.
    function released() { release.restart() }
    function insert(mentions) {
        if (!session) return
        if (editor) editor.forceActiveFocus()
        for (const m of mentions) session.insertMention(m.shown, m.markup)
    }

    Timer {
        id: release
        interval: 300
        onTriggered: {
            if (picker.editor) picker.editor.forceActiveFocus()
            picker.busy = false
            const done = picker.waiting
            picker.waiting = []
            for (const resolve of done) resolve()
        }
    }
}
