// The community sheet's content: the community's icon, name, tags and description, its exclusive invitation
// link, the operation buttons, then the sections of menu rows. Empty while the community is not held.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: sheet
    objectName: "communityMenuSheet"
    required property string communityId
    property string communityName: ""
    property var onScreen: null
    implicitWidth: 360
    implicitHeight: menus.found ? column.implicitHeight + 16 : 0
    readonly property alias menus: menus

    CommunityMenus {
        id: menus
        communityId: sheet.communityId
        onCloseRequested: DialogHost.popRoute(sheet)
        onScreenRequested: (what, id) => { if (typeof sheet.onScreen === "function") sheet.onScreen(what, id) }
    }
    Component.onCompleted: menus.fetchMemberCount()

    Column {
        id: column
        visible: menus.found
        width: parent.width
        spacing: 12
        Row {
            objectName: "communitySheetHeader"
            width: parent.width
            spacing: 12
            CommunityIcon {
                name: menus.name
                icon: menus.icon
                size: 56
                radius: 12
            }
            Column {
                width: parent.width - 68
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Text {
                    objectName: "communitySheetName"
                    width: parent.width
                    text: menus.name
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
                Row {
                    spacing: 8
                    CommunitySheetTag { glyph: 0xF267; label: Tr.csSheetCommunityTag }
                    CommunitySheetTag {
                        objectName: "communitySheetMembers"
                        glyph: 62156
                        glyphColor: Theme.tokens.colors.bluePrimary
                        label: menus.memberCount
                    }
                }
            }
        }
        ExpandableText {
            objectName: "communitySheetDescription"
            visible: menus.description.length > 0
            width: parent.width
            text: menus.description
            maxLines: 3
            fontSize: 14
            textColor: Theme.tokens.colors.text02
            expandLabel: Tr.viewAll
            collapseLabel: Tr.foldUp
        }
        Rectangle {
            objectName: "communitySheetLink"
            visible: menus.invitationLink.length > 0
            width: parent.width
            height: 48
            radius: 12
            color: Theme.tokens.colors.background03
            Text {
                x: 16
                width: parent.width - 56
                anchors.verticalCenter: parent.verticalCenter
                text: menus.invitationLink
                elide: Text.ElideMiddle
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: Theme.tokens.colors.text01
            }
            KvlIcon {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xF100
                size: 20
                color: Theme.tokens.colors.text03
            }
            TapHandler { onTapped: menus.copyInvitationLink() }
        }
        Row {
            objectName: "communityOperationLines"
            visible: menus.operationLines.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Repeater {
                model: menus.operationLines
                delegate: AppOutlinedButton {
                    required property var modelData
                    objectName: "communityOperation_" + modelData.action
                    glyph: modelData.glyph
                    label: modelData.title
                    pressHandler: () => menus.run(modelData.action)
                }
            }
        }
        Repeater {
            model: menus.menuItems
            delegate: Rectangle {
                id: section
                required property var modelData
                visible: modelData.length > 0
                width: column.width
                height: rows.implicitHeight
                radius: 12
                color: Theme.tokens.colors.background03
                Column {
                    id: rows
                    width: parent.width
                    Repeater {
                        model: section.modelData
                        delegate: Item {
                            id: row
                            required property var modelData
                            objectName: "communityMenuItem_" + modelData.action
                            width: rows.width
                            height: modelData.subtitle.length > 0 ? 60 : 48
                            HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
                            Rectangle {
                                anchors.fill: parent
                                radius: 12
                                color: hover.hovered ? Theme.tokens.colors.fill02 : "transparent"
                            }
                            KvlIcon {
                                x: 16
                                anchors.verticalCenter: parent.verticalCenter
                                codePoint: row.modelData.glyph
                                size: 20
                                color: row.modelData.dangerous ? Theme.tokens.colors.redPrimary : Theme.tokens.colors.text02
                            }
                            Column {
                                x: 48
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 64
                                Text {
                                    text: row.modelData.title
                                    font.family: Theme.controls.fontFamily
                                    font.pixelSize: 15
                                    color: row.modelData.dangerous ? Theme.tokens.colors.redPrimary : Theme.tokens.colors.text01
                                }
                                Text {
                                    visible: row.modelData.subtitle.length > 0
                                    text: row.modelData.subtitle
                                    font.family: Theme.controls.fontFamily
                                    font.pixelSize: 12
                                    color: Theme.tokens.colors.text03
                                }
                            }
                            // The switch row: a tap anywhere on it flips the preference.
                            Loader {
                                active: row.modelData.isSwitch
                                anchors.right: parent.right
                                anchors.rightMargin: 16
                                anchors.verticalCenter: parent.verticalCenter
                                sourceComponent: DesignSwitch {
                                    objectName: "allowDmSwitch"
                                    checked: menus.allowDm
                                    onClicked: menus.setAllowDm(!menus.allowDm)
                                }
                            }
                            TapHandler {
                                onTapped: row.modelData.isSwitch ? menus.setAllowDm(!menus.allowDm)
                                                                 : menus.run(row.modelData.action)
                            }
                        }
                    }
                }
            }
        }
    }
}
