// The group call block: leaving or ending the call, or the owner's mute switch and removal of a participant.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: root
    objectName: "userGroupSection"
    required property QtObject sections
    readonly property var rows: sections.groupRows
    readonly property var texts: ({ leave: Tr.umLeaveGroupCall, endCall: Tr.umEndCall, muteSwitch: Tr.umMuteGroupCall,
                                    kickOut: Tr.umKickFromGroupCall })
    readonly property var glyphs: ({ leave: 0xF197, endCall: 0xF197, muteSwitch: 0xF2A3, kickOut: 0xF194 })
    function run(key) {
        if (key === "leave") sections.leaveCall()
        else if (key === "endCall") sections.endCall()
        else if (key === "muteSwitch") sections.toggleCallMute()
        else if (key === "kickOut") sections.kickFromCall()
    }
    clip: true
    implicitHeight: rows.length > 0 ? form.implicitHeight + 8 : 0
    FormSection {
        id: form
        x: 16
        y: 8
        width: parent.width - 32
        Repeater {
            model: root.rows
            SectionRow {
                required property string modelData
                objectName: "groupRow_" + modelData
                title: root.texts[modelData]
                glyph: root.glyphs[modelData]
                danger: modelData !== "muteSwitch"
                hasSwitch: modelData === "muteSwitch"
                switchOn: root.sections.attendeeMuted
                tapHandler: () => root.run(modelData)
            }
        }
    }
}
