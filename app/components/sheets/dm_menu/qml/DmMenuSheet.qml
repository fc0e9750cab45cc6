// The long-press sheet of a conversation row: the conversation's picture and name, then its entries in sections,
// read once when the sheet opens. Leaving, disbanding and reporting keep the sheet under what they open.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Sheets.DmMenu

Column {
    id: sheet
    objectName: "dmMenuSheet"
    property string channelId
    readonly property var content: DmMenuController.sheet(channelId)
    readonly property var colors: Theme.tokens.colors
    width: 390
    bottomPadding: 16

    function glyph(action) {
        switch (action) {
        case 0: return 0xF22F   // pin
        case 1: return 0xF21F   // mark as read
        case 2: return 0xF1BE   // hide
        case 3: case 4: return 0xF2CC
        case 5: return 0xF2C7   // settings
        case 6: return 0xF102   // disband
        case 7: case 10: return 0xF1C8
        case 8: return 0xF129   // exit
        case 9: return 0xF170   // delete
        }
        return 0
    }
    function choose(entry) {
        if (entry.closes)
            DialogHost.popRoute(sheet)
        DmMenuController.run(sheet.channelId, entry.action)
    }

    Row {
        objectName: "dmMenuHeader"
        visible: sheet.content.sections.length > 0
        padding: 16
        spacing: 8
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: sheet.content.group ? groupFace : userFace
        }
        Text {
            objectName: "dmMenuTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: sheet.width - 32 - 56
            visible: sheet.content.group
            text: sheet.content.name
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: sheet.colors.text01
        }
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: !sheet.content.group && sheet.content.userId !== ""
            sourceComponent: RealtimeNickname {
                objectName: "dmMenuNickname"
                userId: sheet.content.userId
                showUserInfoOnTap: false
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
        }
    }
    Component {
        id: groupFace
        Avatar {
            url: sheet.content.icon
            size: 48
            radius: 8
            Text {
                anchors.centerIn: parent
                visible: parent.url == ""
                text: sheet.content.name.length > 0 ? sheet.content.name.charAt(0).toUpperCase() : "#"
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: sheet.colors.text03
            }
        }
    }
    Component {
        id: userFace
        RealtimeAvatar { userId: sheet.content.userId; size: 48; showUserInfoOnTap: false }
    }

    Repeater {
        model: sheet.content.sections
        delegate: Column {
            id: section
            required property var modelData
            required property int index
            width: sheet.width
            topPadding: 8
            Rectangle {
                x: 16
                width: sheet.width - 32
                height: rows.height
                radius: 12
                color: sheet.colors.fill02
                Column {
                    id: rows
                    width: parent.width
                    Repeater {
                        model: section.modelData
                        delegate: Item {
                            id: entry
                            required property var modelData
                            objectName: "dmMenuEntry_" + modelData.action
                            readonly property string label: modelData.label
                            width: rows.width
                            height: 52
                            enabled: modelData.enabled
                            opacity: enabled ? 1 : 0.4
                            TapHandler { onTapped: sheet.choose(entry.modelData) }
                            KvlIcon {
                                x: 16
                                anchors.verticalCenter: parent.verticalCenter
                                codePoint: sheet.glyph(entry.modelData.action)
                                size: entry.modelData.danger ? 24 : 20
                                color: entry.modelData.danger ? sheet.colors.schemesError : sheet.colors.text01
                            }
                            Text {
                                x: 52
                                anchors.verticalCenter: parent.verticalCenter
                                text: entry.modelData.label
                                font.family: Theme.controls.fontFamily
                                font.pixelSize: 16
                                color: entry.modelData.danger ? sheet.colors.schemesError : sheet.colors.text01
                            }
                        }
                    }
                }
            }
            // The owner's note goes under the group's own section.
            Text {
                readonly property bool shown: sheet.content.transferNote !== ""
                                              && section.index === sheet.content.transferNoteAfter
                objectName: shown ? "dmMenuTransferNote" : ""
                visible: shown
                x: 16
                width: sheet.width - 32
                topPadding: 8
                wrapMode: Text.Wrap
                text: sheet.content.transferNote
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: sheet.colors.text04
            }
        }
    }
}
