// The address-book contacts with an action each: chat with a friend, add a registered user, or invite by text
// message. The desktop has no address book, so after the phone-number check the list is empty.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Friend

Rectangle {
    id: page
    objectName: "contactInvitePage"
    readonly property alias state_: invites
    color: Theme.tokens.colors.background01

    ContactInvitePageState {
        id: invites
        onCloseRequested: DialogHost.popRoute(page)
    }
    Component.onCompleted: Qt.callLater(invites.start)
    Connections {
        target: Qt.application
        function onStateChanged() { if (Qt.application.state === Qt.ApplicationActive) invites.resumed() }
    }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.contactInviteListTitle
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    UiSearch {
        id: search
        objectName: "contactInviteSearch"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; leftMargin: 16; rightMargin: 16 }
        hintText: Tr.authSearch
        onChanged: (text) => invites.onSearchChanged(text)
        onSubmitted: (text) => invites.onSearchChanged(text)
    }
    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: search.bottom; bottom: parent.bottom; topMargin: 8 }

        LoadingIndicator {
            anchors.centerIn: parent
            visible: invites.viewState === 0
        }
        EmptyWidget {
            objectName: "contactInviteEmpty"
            anchors.centerIn: parent
            width: parent.width
            visible: (invites.viewState === 1 && invites.count === 0 && invites.keyword === "") || invites.viewState >= 2
            text: invites.viewState === 2 ? Tr.networkException
                : invites.viewState === 3 ? Tr.contactInvitePermissionDenied
                : invites.viewState === 4 ? Tr.contactInvitePermissionSettings
                : Tr.contactInviteNoContacts
            buttonLabel: invites.viewState >= 2 ? (invites.viewState === 4 ? Tr.contactInviteSetup : Tr.contactInviteReload) : ""
            buttonAction: () => invites.start()
        }
        NoSearchResultsWidget {
            objectName: "contactInviteNoResults"
            anchors.centerIn: parent
            width: parent.width
            visible: invites.viewState === 1 && invites.count === 0 && invites.keyword !== ""
        }
        AlphabetGroupedListView {
            objectName: "contactInviteList"
            anchors.fill: parent
            anchors.bottomMargin: 24
            visible: invites.viewState === 1 && invites.count > 0
            items: invites.rows
            keyOf: (item) => item.tagIndex.length > 0 ? item.tagIndex : "#"
            sectionHeader: Text {
                x: 16
                height: 32
                verticalAlignment: Text.AlignVCenter
                text: parent ? parent.symbol : ""
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text02
            }
            groupDelegate: Column {
                width: parent ? parent.width : 0
                readonly property var rows: parent ? parent.groupItems : []
                Repeater {
                    model: parent.rows
                    delegate: contactRow
                }
            }
        }
        Component {
            id: contactRow
            Item {
                id: row
                required property var modelData
                readonly property int index: modelData.row
                readonly property string displayName: modelData.displayName
                readonly property string userName: modelData.userName
                readonly property string avatar: modelData.avatar
                readonly property string initial: modelData.initial
                readonly property int status: modelData.status
                readonly property bool requestSent: modelData.requestSent
                readonly property bool invited: modelData.invited
                property bool busy: false
                width: parent ? parent.width : 0
                height: 56
                Rectangle {
                    id: lead
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32; height: 32; radius: 16
                    color: Theme.tokens.colors.primary04
                    clip: true
                    Text {
                        anchors.centerIn: parent
                        visible: row.avatar === ""
                        text: row.initial
                        font { family: Theme.controls.fontFamily; pixelSize: 14 }
                        color: Theme.tokens.colors.primary01
                    }
                    Image { anchors.fill: parent; visible: row.avatar !== ""; source: row.avatar; fillMode: Image.PreserveAspectCrop }
                }
                Column {
                    anchors { left: lead.right; leftMargin: 12; right: action.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: row.displayName
                        font { family: Theme.controls.fontFamily; pixelSize: 16 }
                        color: Theme.tokens.colors.text01
                    }
                    Text {
                        width: parent.width
                        visible: row.userName !== ""
                        elide: Text.ElideRight
                        text: row.userName
                        font { family: Theme.controls.fontFamily; pixelSize: 12 }
                        color: Theme.tokens.colors.text03
                    }
                }
                Item {
                    id: action
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    width: row.status === 0 ? 32 : actionButton.implicitWidth
                    height: 32
                    AppIconButton {
                        objectName: "contactChat"
                        visible: row.status === 0
                        anchors.centerIn: parent
                        glyph: 0xF15A
                        iconSize: 20
                        tapHandler: function() { invites.openChat(row.index) }
                    }
                    AppFilledButton {
                        id: actionButton
                        objectName: "contactAction"
                        visible: row.status !== 0
                        size: ButtonStyle.ButtonSize.Mini
                        enabled: !row.busy && (row.status === 1 ? !row.requestSent : !row.invited)
                        label: row.status === 1 ? (row.requestSent || row.busy ? Tr.contactInviteProcessing : Tr.friendAddFriend)
                                                : (row.invited ? Tr.contactInviteInvited : Tr.contactInviteInvite)
                        pressHandler: () => new Promise(resolve => {
                            row.busy = true
                            const done = () => { row.busy = false; resolve() }
                            if (row.status === 1) invites.addFriend(row.index, done)
                            else { invites.refreshStatuses(); invites.invite(row.index, done) }
                        })
                    }
                }
            }
        }
    }
}
