// The "@" and "#" of a post's text: a sign typed with nothing after it opens the member or the channel picker at
// once, and the picks go in as mentions. `session` is what takes them (anything with insertMention(shown,
// markup)); for a plain text field it is this object, which keeps the field's mentions itself.
import QtQuick
import Korvella.Components
import Korvella.Im.Input
import Korvella.InputMenu

Item {
    id: pickers
    // The circle the post goes to and its community: whose members, roles and channels are offered.
    property string channelId: ""
    property string communityId: ""
    // The plain text field followed for its signs, or none when the host reports the signs itself.
    property Item field: null
    property string initialText: ""
    property QtObject session: pickers
    readonly property bool busy: picker.busy
    readonly property alias picker: picker
    signal edited(string markup, string plain)

    // A mention put in is not a sign typed, so it opens no picker.
    property bool inserting: false
    function insertMention(shown, markup) {
        inserting = true
        mentions.insertMention(shown, markup)
        inserting = false
    }
    function insertEmoji(name) {
        mentions.insertEmoji(name)
        if (field) field.forceActiveFocus()
    }
    function showMembers() { return picker.showMembers() }
    function showChannels() { return picker.showChannels() }
    // A sign the host saw typed: its picker opens unless one is open already.
    function signTyped(sign) {
        if (picker.busy) return
        if (sign === "@") picker.showMembers()
        else if (sign === "#") picker.showChannels()
    }

    InputMenuState {
        id: mentions
        editor: pickers.field
        channelId: pickers.channelId
        triggers: "@#"
        maxLength: 100000
        initialText: pickers.initialText
        onChanged: (plain, markup) => pickers.edited(markup, plain)
        onTriggerChanged: if (!pickers.inserting && query === "" && trigger !== "") openPicker.restart()
    }
    Timer {
        id: openPicker
        interval: 0
        onTriggered: if (mentions.query === "") pickers.signTyped(mentions.trigger)
    }
    MentionPicker {
        id: picker
        channelId: pickers.channelId
        communityId: pickers.communityId
        session: pickers.session
        editor: pickers.field
        landscape: false
    }
}
