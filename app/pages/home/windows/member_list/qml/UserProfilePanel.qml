// The full profile's panel: the picture and names, the blocked and deleted lines, "Add Friend" (or
// "Processing") and "Messages", the self-introduction, the viewer's notes and the roles.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.MemberList

Item {
    id: root
    objectName: "userProfilePanel"
    required property string userId
    required property string communityId
    required property string channelId
    // The member pane and the row the profile was opened from, for the "more" menu; none leaves it out.
    property QtObject menuSource: null
    property int menuIndex: -1
    readonly property var moreItems: {
        if (!menuSource || menuIndex < 0 || ctl.state !== "ready" || root.panel.statusDeleted)
            return []
        const out = []
        for (const e of menuSource.profileMenuEntries(menuIndex, userId)) {
            const action = e.action
            out.push({ label: e.label, dangerous: e.dangerous, action: action,
                       onTap: () => root.menuSource.runProfileMenuAction(root.menuIndex, root.userId, action) })
        }
        return out
    }
    readonly property QtObject controller: ctl
    readonly property var panel: ctl.panel
    width: 480
    implicitHeight: Math.max(320, ctl.state === "ready" ? body.implicitHeight + 48 : 320)

    UserProfileController {
        id: ctl
        userId: root.userId
        communityId: root.communityId
        channelId: root.channelId
    }

    RemarkDialogLauncher {
        id: remark
    }

    LoadingIndicator2 {
        anchors.centerIn: parent
        visible: ctl.state === "loading"
        size: 32
    }
    BadConnectionWidget {
        anchors.fill: parent
        visible: ctl.state === "failed"
        reload: () => ctl.reload()
    }

    Column {
        id: body
        visible: ctl.state === "ready"
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 12

        Avatar {
            size: 80
            url: root.panel.avatar || ""
        }
        Row {
            spacing: 6
            Text {
                objectName: "profileName"
                text: root.panel.name || ""
                font.family: Theme.controls.fontFamily
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            AppTag {
                visible: !!root.panel.bot
                isOfficial: !!root.panel.official
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Text {
            objectName: "profileUsername"
            visible: (root.panel.username || "") !== ""
            text: "@" + (root.panel.username || "")
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: Theme.tokens.colors.text03
        }
        Column {
            spacing: 4
            visible: !!root.panel.statusBlocked || !!root.panel.statusDeleted
            Text {
                objectName: "profileBlocked"
                visible: !!root.panel.statusBlocked
                text: Tr.profileBlocked
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: Theme.tokens.colors.text03
            }
            Text {
                objectName: "profileDeleted"
                visible: !!root.panel.statusDeleted
                text: Tr.profileDeleted
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: Theme.tokens.colors.schemesError
            }
        }
        Row {
            objectName: "profileActions"
            visible: !!root.panel.actions || !!root.panel.addApp || (!!root.panel.bot && root.moreItems.length > 0)
            spacing: 8
            AppFilledButton {
                objectName: "profileAddApp"
                visible: !!root.panel.addApp
                label: Tr.botAppAdd
                glyph: 0xF215
                pressHandler: () => ctl.addApp()
            }
            AppOutlinedButton {
                objectName: "profileAddFriend"
                visible: (root.panel.addFriend || "") !== ""
                label: root.panel.addFriend === "processing" ? Tr.profileProcessing : Tr.profileAddFriend
                pressHandler: root.panel.addFriendEnabled ? () => ctl.addFriend() : null
            }
            AppOutlinedButton {
                objectName: "profileMessage"
                visible: !root.panel.bot
                label: Tr.profileMessages
                pressHandler: root.panel.messageEnabled ? () => ctl.message() : null
            }
            AppContextMenu {
                id: more
                objectName: "profileMore"
                visible: root.moreItems.length > 0
                width: moreButton.width
                height: moreButton.height
                direction: 4  // towards the bottom left
                menuWidth: 220
                items: root.moreItems
                Rectangle {
                    width: 40
                    height: 40
                    radius: 6
                    color: Theme.tokens.colors.fill02
                    AppIconButton {
                        id: moreButton
                        objectName: "profileMoreButton"
                        anchors.centerIn: parent
                        glyph: 0xF182
                        iconSize: 20
                        tapHandler: () => more.toggle(true)
                    }
                }
            }
        }
        Text {
            objectName: "profileIntroduction"
            visible: text !== ""
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.panel.introduction || ""
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text02
        }
        // The viewer's notes about the user; a click edits them in the remark dialog.
        Rectangle {
            objectName: "profileNotes"
            visible: (root.panel.notes || "") !== ""
            width: parent.width
            height: notesColumn.implicitHeight + 24
            radius: 8
            color: notesArea.containsMouse ? Theme.tokens.colors.fill03 : Theme.tokens.colors.fill02
            Column {
                id: notesColumn
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 4
                Text {
                    text: Tr.profileFriendInfo
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
                Text {
                    objectName: "profileNotesText"
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: root.panel.notes || ""
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 13
                    color: Theme.tokens.colors.text02
                }
            }
            MouseArea {
                id: notesArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: remark.open(root.userId, root.panel.username || root.panel.name || "")
            }
        }
        Column {
            visible: (root.panel.roles || []).length > 0
            width: parent.width
            spacing: 8
            Text {
                text: Tr.profileRoles
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            Flow {
                objectName: "profileRoles"
                width: parent.width
                spacing: 4
                Repeater {
                    model: root.panel.roles || []
                    Tag {
                        required property var modelData
                        text: modelData.name
                        textColor: modelData.color !== "" ? modelData.color : Theme.tokens.colors.text02
                        backgroundColor: Theme.tokens.colors.fill02
                    }
                }
            }
        }
        AppOutlinedButton {
            objectName: "profileEditInformation"
            visible: !!root.panel.editInformation
            width: parent.width
            label: Tr.profileEditInformation
            pressHandler: () => ctl.editInformation()
        }
    }
}
