// A small mock-up of the home view a template would give: the rail with the future icon, the banner, the name,
// and the template's channels under the fixed "Circle" entry. Fetched once, when the view starts.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CreateCommunity

Item {
    id: widget
    objectName: "communityTemplateWidget"
    property alias templateId: channels.templateId
    // undefined: the default name
    property var name
    property string iconFile
    readonly property alias channels: channels
    readonly property string shownName: name === undefined || name === null ? create.defaultName : String(name)
    implicitHeight: Math.max(rail.implicitHeight, panel.implicitHeight)

    CommunityTemplateModel { id: channels }
    CreateCommunityModel { id: create }

    Column {
        id: rail
        width: 48
        spacing: 10
        Item {
            width: 48; height: 48
            Image {
                visible: widget.iconFile.length > 0
                anchors.fill: parent
                source: widget.iconFile.length > 0 ? "file://" + widget.iconFile : ""
                fillMode: Image.PreserveAspectCrop
            }
            CommunityIcon {
                visible: widget.iconFile.length === 0
                name: widget.shownName
                size: 48
                radius: 12
            }
        }
        Repeater {
            model: 4
            Rectangle { width: 48; height: 48; radius: 24; color: Theme.tokens.colors.fill03 }
        }
    }
    Rectangle {
        id: panel
        anchors { left: rail.right; leftMargin: 12; right: parent.right }
        implicitHeight: content.implicitHeight + 16
        radius: 16
        color: Theme.tokens.colors.background01
        Column {
            id: content
            width: parent.width
            spacing: 8
            // The banner placeholder, rounded at the top only.
            Item {
                width: parent.width
                height: width * 107 / 281
                clip: true
                Rectangle {
                    width: parent.width
                    height: parent.height + 16
                    radius: 16
                    color: Theme.tokens.colors.primary02
                    CommunityBanner { anchors.fill: parent }
                }
            }
            Row {
                x: 12
                spacing: 4
                Text {
                    objectName: "templateName"
                    width: Math.min(implicitWidth, panel.width - 72)
                    elide: Text.ElideRight
                    text: widget.shownName
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
                KvlIcon { codePoint: 0xF1DC; size: 16; color: Theme.tokens.colors.text03; anchors.verticalCenter: parent.verticalCenter }
            }
            Text {
                x: 12
                text: Tr.createCommunityOneMember + " · " + Tr.createCommunityClub
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: Theme.tokens.colors.text03
            }
            Item {
                x: 12
                width: parent.width - 24
                height: 40
                Rectangle {
                    width: invite.implicitWidth + 48; height: 40; radius: 20
                    color: Theme.tokens.colors.primary03
                    Row {
                        id: invite
                        anchors.centerIn: parent
                        spacing: 6
                        KvlIcon { codePoint: 0xF1C0; size: 16; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            text: Tr.createCommunityInvite
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 14
                            color: "white"
                        }
                    }
                }
                Rectangle {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    width: 32; height: 32; radius: 16
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.tokens.colors.border05
                    KvlIcon { anchors.centerIn: parent; codePoint: 0xF1A1; size: 16; color: Theme.tokens.colors.text02 }
                }
            }
            Item {
                x: 12
                width: parent.width - 24
                height: 40
                KvlIcon { id: circleIcon; codePoint: 0xF2A6; size: 20; color: Theme.tokens.colors.text02; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    anchors { left: circleIcon.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
                    text: Tr.createCommunityCircle
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: Theme.tokens.colors.text01
                }
                KvlIcon {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    codePoint: 0xF1DC; size: 16; color: Theme.tokens.colors.text03
                }
            }
            Repeater {
                model: channels.entries
                Item {
                    required property var modelData
                    x: modelData.category ? 12 : 32
                    width: content.width - x - 12
                    height: (modelData.category ? 16 : 12) + label.implicitHeight
                    KvlIcon {
                        id: glyph
                        anchors.bottom: parent.bottom
                        codePoint: modelData.category ? 0xF1DC : modelData.icon
                        rotation: modelData.category ? 90 : 0
                        size: modelData.category ? 16 : 20
                        color: Theme.tokens.colors.text03
                    }
                    Text {
                        id: label
                        objectName: modelData.category ? "templateCategory" : "templateChannel"
                        anchors { left: glyph.right; leftMargin: 6; right: parent.right; bottom: parent.bottom }
                        elide: Text.ElideRight
                        text: modelData.name
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: modelData.category ? 12 : 14
                        font.weight: modelData.category ? Font.Normal : Font.Medium
                        color: modelData.category ? Theme.tokens.colors.text03 : Theme.tokens.colors.text01
                    }
                }
            }
        }
    }
}
