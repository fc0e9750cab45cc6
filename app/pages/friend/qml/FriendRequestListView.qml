// One direction's friend requests: avatar, name, date, subtitle and verification, with the request's state or
// action at the end; the next page loads near the end.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Friend

Item {
    id: view
    required property bool received
    required property FriendPagesState pages
    readonly property alias model: requests
    // The phone page: "Refuse" and "Agree" as text buttons, "Cancelled" at full strength.
    property bool portrait: false
    objectName: received ? "receivedRequestList" : "sentRequestList"

    FriendRequestListModel { id: requests; received: view.received }

    ListView {
        id: list
        anchors { fill: parent; leftMargin: 24; rightMargin: 24; topMargin: 8 }
        clip: true
        model: requests
        spacing: 8
        onAtYEndChanged: if (atYEnd && count > 0) requests.fetchNextPage()
        delegate: Rectangle {
            id: card
            required property string userId
            required property string name
            required property string avatar
            required property int status
            required property string subtitle
            required property string validation
            required property string date
            objectName: "requestRow_" + userId
            width: ListView.view.width
            height: Math.max(72, texts.implicitHeight + 24)
            radius: 12
            color: Theme.tokens.colors.background02
            Avatar { id: face; x: 16; anchors.verticalCenter: parent.verticalCenter; url: card.avatar; size: 48; backgroundColor: Theme.tokens.colors.fill02 }
            Column {
                id: texts
                anchors { left: face.right; leftMargin: 12; right: status.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                spacing: 2
                Row {
                    spacing: 8
                    Text {
                        text: card.name
                        font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                        color: Theme.tokens.colors.text01
                    }
                    Text {
                        visible: card.date !== ""
                        anchors.baseline: parent.children[0].baseline
                        text: card.date
                        font { family: Theme.controls.fontFamily; pixelSize: 12 }
                        color: Theme.tokens.colors.text07
                    }
                }
                Text {
                    visible: card.subtitle.trim() !== ""
                    width: parent.width
                    elide: Text.ElideRight
                    text: card.subtitle
                    font { family: Theme.controls.fontFamily; pixelSize: 12 }
                    color: Theme.tokens.colors.text07
                }
                Text {
                    visible: card.validation !== ""
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: card.validation
                    font { family: Theme.controls.fontFamily; pixelSize: 12 }
                    color: Theme.tokens.colors.text02
                }
            }
            FriendRequestStatusView {
                id: status
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                status: card.status
                landscape: !view.portrait
                pending: !view.received ? withdraw : view.portrait ? agreeRefuse : acceptRefuse
                Component { id: acceptRefuse; RelationStatusActions { userId: card.userId; pages: view.pages } }
                Component {
                    id: agreeRefuse
                    Row {
                        spacing: 32
                        function deal(accept) {
                            return new Promise(resolve => view.pages.dealFriendRelation(card.userId, accept, resolve,
                                                                                      accept ? Tr.friendAgreed : Tr.friendRefused))
                        }
                        AppTextButton { objectName: "friendRefuseText"; label: Tr.friendRefuse; pressHandler: () => parent.deal(false) }
                        AppTextButton { objectName: "friendAgreeText"; label: Tr.friendAgree; pressHandler: () => parent.deal(true) }
                    }
                }
                Component {
                    id: withdraw
                    KvlTooltip {
                        message: Tr.friendCancel
                        AppIconButton {
                            objectName: "friendWithdraw"
                            glyph: 0xF1A6
                            iconSize: 12
                            padding: 4
                            tapHandler: () => new Promise(resolve => view.pages.cancelSent(card.userId, resolve))
                        }
                    }
                }
            }
        }
    }
    EmptyView {
        objectName: "requestsEmpty"
        visible: requests.count === 0 && !requests.loading
        anchors.fill: parent
        size: "large"
        illustration: "Acknowledge"
        text: view.received ? Tr.friendNoReceived : Tr.friendNoSent
    }
}
