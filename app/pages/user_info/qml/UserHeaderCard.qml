// The head of the card: the "more" menu, the picture, the names (remark, nickname line, user name with copy),
// the app tag, the community badges and the blocked notice. On a phone's sheet: the drag handle across the top,
// a larger framed picture lower down, and on one's own card the edit icon that opens the profile editor.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: root
    objectName: "userHeaderCard"
    required property string userId
    required property var header
    // The actions of the "more" menu; without any the button stays away.
    property var moreItems: []
    property bool mobile: false
    signal editRemarkRequested()
    signal editProfileRequested()
    signal editAvatarRequested()
    implicitHeight: column.implicitHeight + 8

    Column {
        id: column
        width: parent.width
        Item {
            width: parent.width
            height: root.mobile ? 70 : 44
            Loader {
                active: root.mobile
                anchors.horizontalCenter: parent.horizontalCenter
                sourceComponent: DragIndicator { objectName: "userHeaderDragIndicator" }
            }
            // Built only when it has something to offer: on the desktop a menu beside the button, on a
            // phone an action sheet from below.
            Loader {
                active: !!root.header.more && root.moreItems.length > 0
                anchors { right: parent.right; rightMargin: root.mobile ? 16 : 12; verticalCenter: parent.verticalCenter }
                sourceComponent: root.mobile ? moreSheet : moreMenu
            }
            Component {
                id: moreMenu
                AppContextMenu {
                    id: more
                    objectName: "userHeaderMore"
                    width: 32
                    height: 32
                    direction: 4  // towards the bottom left
                    menuWidth: 220
                    items: root.moreItems
                    KvlTooltip {
                        message: Tr.userInfoMore
                        AppIconButton {
                            width: 32
                            height: 32
                            glyph: 0xF182
                            iconSize: 20
                            tapHandler: () => more.toggle(true)
                        }
                    }
                }
            }
            Component {
                id: moreSheet
                AppIconButton {
                    objectName: "userHeaderMore"
                    width: 32
                    height: 32
                    glyph: 0xF182
                    iconSize: 20
                    tapHandler: () => ChoiceSheets.showActionSheet({
                        items: root.moreItems.map((entry) => ({ label: entry.label, dangerous: !!entry.dangerous,
                                                               action: entry.onTap })),
                        showCancel: true })
                }
            }
        }
        Row {
            x: 12
            width: parent.width - 24
            spacing: 12
            RealtimeAvatar {
                objectName: "userHeaderAvatar"
                userId: root.userId
                size: root.mobile ? 80 : 72
                borderWidth: root.mobile ? 3 : 0
                innerBorder: root.mobile
                showUserInfoOnTap: false
                // One's own picture on a phone opens the avatar editor; its grab is exclusive so that the tap,
                // which closes the card, reaches nothing that lay beneath it.
                TapHandler {
                    enabled: root.mobile && !!root.header.isSelf && !!root.header.avatar
                    gesturePolicy: TapHandler.WithinBounds
                    cursorShape: Qt.PointingHandCursor
                    onTapped: root.editAvatarRequested()
                }
            }
            Column {
                width: parent.width - (root.mobile ? 92 : 84)
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Row {
                    width: parent.width
                    spacing: 4
                    Text {
                        objectName: "userHeaderFirstRow"
                        width: Math.min(implicitWidth, parent.width - (tag.visible ? tag.width + 4 : 0)
                                        - (edit.visible || editProfile.visible ? 24 : 0))
                        text: root.header.firstRow || ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                        color: Theme.tokens.colors.text01
                    }
                    AppTag {
                        id: tag
                        visible: !!root.header.bot
                        isOfficial: !!root.header.official
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    KvlTooltip {
                        id: edit
                        objectName: "userHeaderEditRemark"
                        visible: !!root.header.editRemark
                        width: 20
                        height: 20
                        anchors.verticalCenter: parent.verticalCenter
                        message: Tr.userInfoEditRemarks
                        KvlIcon {
                            anchors.centerIn: parent
                            codePoint: 0xF12F
                            size: 20
                            color: Theme.tokens.colors.text03
                        }
                        TapHandler {
                            cursorShape: Qt.PointingHandCursor
                            onTapped: root.editRemarkRequested()
                        }
                    }
                    KvlIcon {
                        id: editProfile
                        objectName: "userHeaderEditProfile"
                        visible: root.mobile && !!root.header.isSelf
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: 0xF12F
                        size: 20
                        color: Theme.tokens.colors.text03
                        TapHandler {
                            cursorShape: Qt.PointingHandCursor
                            onTapped: root.editProfileRequested()
                        }
                    }
                }
                Text {
                    objectName: "userHeaderLabelLine"
                    visible: text !== ""
                    width: parent.width
                    text: root.header.labelLine || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 13
                    color: Theme.tokens.colors.text02
                }
                CopyText {
                    objectName: "userHeaderUsername"
                    visible: !!root.header.usernameLine
                    prefix: Tr.userInfoUsernamePrefix
                    text: root.header.username || ""
                    iconSize: 12
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 13
                    color: Theme.tokens.colors.text03
                }
                Flow {
                    objectName: "userHeaderBadges"
                    visible: (root.header.badges || []).length > 0
                    width: parent.width
                    spacing: 4
                    Repeater {
                        model: root.header.badges || []
                        KvlTooltip {
                            required property var modelData
                            width: 20
                            height: 20
                            enabled: (modelData.description || "") !== ""
                            message: modelData.description || ""
                            maxWidth: 200
                            Rectangle {
                                anchors.fill: parent
                                radius: 4
                                color: Theme.tokens.colors.fill02
                                Image {
                                    anchors.fill: parent
                                    source: modelData.icon
                                    sourceSize: Qt.size(20, 20)
                                }
                            }
                        }
                    }
                }
            }
        }
        Row {
            objectName: "userHeaderBlocked"
            visible: !!root.header.blocked
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 8
            spacing: 4
            KvlIcon { codePoint: 0xF2DA; size: 16; color: Theme.tokens.colors.text03 }
            Text {
                text: Tr.profileBlocked
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: Theme.tokens.colors.text03
            }
        }
    }
}
