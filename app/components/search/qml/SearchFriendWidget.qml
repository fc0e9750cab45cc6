// The body of an "invite to community" surface. On the desktop: the search over a bordered list of the user's
// conversations, then the invitation link with its expiry. In a mobile browser the link, expiry and share
// buttons head the list, scrolling with it when the host asks for one scroll view.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: root
    objectName: "searchFriendWidget"
    property string communityId
    property string channelId
    property string pageKey
    property bool hostScrolls: false
    property bool mobileBrowser: FormRules.mobileBrowser
    readonly property alias panel: panel
    readonly property var colors: Theme.tokens.colors
    // In the landscape layout the dialog holding the panel closes before the link settings open.
    signal closeRequested()

    InviteFriendsPanel {
        id: panel
        communityId: root.communityId
        channelId: root.channelId
        pageKey: root.pageKey
    }

    function openSettings() {
        if (!root.mobileBrowser) root.closeRequested()
        panel.openLinkSettings()
    }

    LoadingIndicator {
        objectName: "inviteLoading"
        anchors.centerIn: parent
        visible: panel.exists && panel.linkState === 0
    }
    BadConnectionWidget {
        objectName: "inviteNoNetwork"
        anchors.centerIn: parent
        size: "medium"
        visible: panel.exists && panel.linkState === 1
    }

    Component {
        id: searchField
        UiSearch {
            objectName: "inviteSearch"
            hintText: Tr.searchHint
            autofocus: false
            // Another arrangement's field takes over the keyword already typed.
            Component.onCompleted: text = panel.keyword
            onChanged: text => panel.keyword = text
            onSubmitted: text => panel.keyword = text
        }
    }
    Component {
        id: expiryRow
        Item {
            implicitHeight: Math.max(expiry.implicitHeight, edit.implicitHeight)
            Text {
                id: expiry
                objectName: "inviteExpiry"
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.groupInviteExpiration(panel.expiryText)
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: root.colors.text04
            }
            EditInviteLink {
                id: edit
                objectName: "inviteEditLink"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                onTap: () => root.openSettings()
            }
        }
    }
    Component {
        id: emptyView
        Item {
            implicitHeight: 260
            NoSearchResultsWidget {
                objectName: "inviteNoResults"
                anchors.fill: parent
                visible: panel.keyword !== ""
                message: panel.emptyText
            }
            EmptyWidget {
                objectName: "inviteNoInvitees"
                anchors.fill: parent
                visible: panel.keyword === ""
                text: panel.emptyText
            }
        }
    }
    Component {
        id: inviteeRow
        Item {
            id: row
            required property int index
            required property string channelId
            required property string title
            required property string userId
            required property bool isGroup
            required property bool isCrypto
            required property int inviteState
            objectName: "inviteRow_" + channelId
            width: ListView.view ? ListView.view.width : 0
            height: 64
            Rectangle {
                visible: row.index > 0
                x: 68
                width: parent.width - 84
                height: 1
                color: root.colors.line03
            }
            RealtimeAvatar {
                id: avatar
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: !row.isGroup
                userId: row.isGroup ? "" : row.userId
                size: 40
                showUserInfoOnTap: false
            }
            Rectangle {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: row.isGroup
                width: 40; height: 40; radius: 20
                color: root.colors.fill02
                Text {
                    anchors.centerIn: parent
                    text: row.title.length > 0 ? row.title.charAt(0).toUpperCase() : "#"
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: root.colors.text02
                }
            }
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 68
                anchors.right: button.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                // A small padlock before an encrypted conversation's name.
                Item {
                    objectName: "inviteLock"
                    visible: row.isCrypto
                    width: 12; height: 14
                    anchors.verticalCenter: parent.verticalCenter
                    Rectangle { x: 2; width: 8; height: 9; radius: 4; color: "transparent"; border.width: 2; border.color: root.colors.text02 }
                    Rectangle { y: 6; width: 12; height: 8; radius: 2; color: root.colors.text02 }
                }
                Text {
                    width: parent.width - (row.isCrypto ? 16 : 0)
                    text: row.title
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: root.colors.text01
                }
            }
            AppFilledButton {
                id: button
                objectName: "inviteButton"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                size: ButtonStyle.ButtonSize.Small
                label: row.inviteState === 2 ? Tr.groupInviteInvited : Tr.groupInviteInvite
                enabled: row.inviteState === 0
                pressHandler: () => panel.invite(row.channelId)
            }
        }
    }

    // One arrangement at a time, once the code is there.
    Loader {
        objectName: "inviteContent"
        anchors.fill: parent
        active: panel.exists && panel.linkState === 2
        sourceComponent: root.mobileBrowser ? mobileArrangement : webArrangement
    }

    // Every arrangement but the mobile browser's.
    Component {
        id: webArrangement
        Column {
            id: web
            objectName: "inviteWeb"
            spacing: 16
            Loader { id: webSearch; width: parent.width; sourceComponent: searchField }
            Rectangle {
                width: parent.width
                height: parent.height - webSearch.height - shareTitle.height - webLink.height - webExpiry.height - 4 * web.spacing
                radius: 8
                color: "transparent"
                border.width: 1
                border.color: root.colors.border01
                clip: true
                Loader {
                    anchors.fill: parent
                    active: panel.emptyText !== ""
                    sourceComponent: emptyView
                }
                ListView {
                    id: webList
                    objectName: "inviteList"
                    anchors.fill: parent
                    anchors.margins: 1
                    visible: panel.emptyText === ""
                    model: panel.invitees
                    delegate: inviteeRow
                    boundsBehavior: Flickable.StopAtBounds
                }
            }
            Text {
                id: shareTitle
                text: Tr.inviteShareCommunityLink
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: root.colors.text01
            }
            InvitationLinkWidget { id: webLink; objectName: "inviteLink"; width: parent.width; code: panel.code }
            Loader { id: webExpiry; width: parent.width; sourceComponent: expiryRow }
        }
    }

    // The mobile-browser arrangement: the header over the list, or one scroll view with it.
    Component {
        id: mobileArrangement
        Flickable {
            id: mobile
            objectName: "inviteMobile"
            interactive: root.hostScrolls
            contentHeight: root.hostScrolls ? mobileColumn.height : height
            clip: true
            Column {
                id: mobileColumn
                width: mobile.width
                spacing: 12
                Column {
                    id: header
                    width: parent.width
                    spacing: 12
                    InvitationLinkWidget { objectName: "inviteLink"; width: parent.width; code: panel.code }
                    Loader { width: parent.width; sourceComponent: expiryRow }
                    InvitationShareButtonGroup { objectName: "inviteShare"; width: parent.width; code: panel.code }
                    Loader { width: parent.width; sourceComponent: searchField }
                }
                Loader {
                    width: parent.width
                    active: panel.emptyText !== ""
                    visible: active
                    sourceComponent: emptyView
                }
                ListView {
                    id: mobileList
                    objectName: "inviteList"
                    width: parent.width
                    visible: panel.emptyText === ""
                    interactive: !root.hostScrolls
                    height: root.hostScrolls ? contentHeight : Math.max(0, mobile.height - header.height - 12)
                    model: panel.invitees
                    delegate: inviteeRow
                }
            }
        }
    }
}
