// "Management Operations": the moderation actions the viewer may take on the member; no rows, no space.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: root
    objectName: "userInfoPermissionsSection"
    required property QtObject sections
    readonly property var rows: sections.moderationRows
    readonly property var texts: ({ manageUser: Tr.uisManageUser, mute: Tr.memberMenuMute, unmute: Tr.memberMenuUnmute,
                                    ban: Tr.memberMenuBan, kickOut: Tr.memberMenuKick })
    readonly property var glyphs: ({ manageUser: 0xF108, mute: 0xF2A3, unmute: 0xF27F, ban: 0xF2DA, kickOut: 0xF194 })
    function run(key) {
        if (key === "manageUser") sections.manageUser()
        else if (key === "mute" || key === "unmute") sections.mute()
        else if (key === "ban") sections.ban()
        else if (key === "kickOut") sections.kickOut()
    }
    clip: true
    implicitHeight: rows.length > 0 ? column.implicitHeight : 0
    Behavior on implicitHeight { NumberAnimation { duration: 200 } }
    Column {
        id: column
        width: parent.width
        UserInfoSheetSectionTitle { width: parent.width; title: Tr.uisManagementOperations }
        FormSection {
            x: 16
            width: parent.width - 32
            Repeater {
                model: root.rows
                SectionRow {
                    required property string modelData
                    objectName: "moderationRow_" + modelData
                    title: root.texts[modelData]
                    glyph: root.glyphs[modelData]
                    danger: modelData === "ban" || modelData === "kickOut"
                    tapHandler: () => root.run(modelData)
                }
            }
        }
    }
}
