// "Subscribed channel": the channels whose messages are sent into this one, a card each with
// "unsubscribe"; pages load as the list reaches its end.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityPreferences

Rectangle {
    id: page
    objectName: "channelSubscribedListPage"
    property string channelId: ""
    readonly property alias subscriptions: subs
    color: Theme.tokens.colors.background02

    SubscribedChannelsModel { id: subs }
    Component.onCompleted: {
        // Opened by its route: the ids come from the location.
        if (channelId.length > 0) subs.channelId = channelId
        else subs.openLocation("")
    }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Theme.isDesktop ? "" : Tr.cnSubscribedTitle
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    Text {
        id: heading
        visible: Theme.isDesktop
        x: 16
        anchors.top: bar.bottom
        height: visible ? implicitHeight + 12 : 0
        text: Tr.cnSubscribedTitle
        font { family: Theme.controls.fontFamily; pixelSize: 22; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    Item {
        visible: subs.present
        anchors { top: heading.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        LoadingIndicator2 {
            visible: subs.status === "loading" && subs.count === 0
            anchors.centerIn: parent
            size: 36
        }
        BadConnectionWidget {
            objectName: "subscriptionsFailed"
            visible: subs.status === "fail"
            anchors.fill: parent
            reload: function() { subs.loadMore() }
        }
        EmptyWidget {
            objectName: "subscriptionsEmpty"
            visible: subs.status !== "loading" && subs.status !== "fail" && subs.count === 0
            anchors.fill: parent
            size: "large"
            text: Tr.cnNoSubscriptions
        }
        ListView {
            id: list
            objectName: "subscriptionsList"
            visible: subs.status !== "fail" && subs.count > 0
            anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 8 }
            spacing: 12
            clip: true
            model: subs
            onAtYEndChanged: if (atYEnd && count > 0) subs.loadMore()
            delegate: Rectangle {
                id: card
                required property string sourceChannelId
                required property string sourceChannelName
                required property string communityName
                required property string communityIcon
                required property string targetChannelName
                objectName: "subscription_" + sourceChannelId
                width: list.width
                height: body.implicitHeight + 32
                radius: 12
                color: Theme.tokens.colors.background01
                Column {
                    id: body
                    x: 16
                    y: 16
                    width: card.width - 32
                    spacing: 12
                    Row {
                        spacing: 12
                        width: parent.width
                        CommunityIcon { icon: card.communityIcon; name: card.communityName; size: 48; radius: 12 }
                        Column {
                            width: parent.width - 60
                            spacing: 4
                            Row {
                                spacing: 4
                                ChannelIcon { type: 0; size: 16; anchors.verticalCenter: parent.verticalCenter }
                                Text {
                                    width: body.width - 80
                                    maximumLineCount: 2
                                    wrapMode: Text.Wrap
                                    elide: Text.ElideRight
                                    text: card.sourceChannelName
                                    font { family: Theme.controls.fontFamily; pixelSize: 15; weight: Font.Medium }
                                    color: Theme.tokens.colors.text01
                                }
                            }
                            Text {
                                width: parent.width
                                maximumLineCount: 2
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                                text: Tr.cnFrom(card.communityName)
                                font { family: Theme.controls.fontFamily; pixelSize: 13 }
                                color: Theme.tokens.colors.text03
                            }
                        }
                    }
                    Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.border05 }
                    Item {
                        width: parent.width
                        height: unsubscribe.height
                        Text {
                            anchors { left: parent.left; right: unsubscribe.left; rightMargin: 8
                                      verticalCenter: parent.verticalCenter }
                            elide: Text.ElideRight
                            text: Tr.cnSendTo + " # " + card.targetChannelName
                            font { family: Theme.controls.fontFamily; pixelSize: 13 }
                            color: Theme.tokens.colors.text02
                        }
                        AppFilledButton {
                            id: unsubscribe
                            objectName: "unsubscribe"
                            anchors.right: parent.right
                            label: Tr.cnUnsubscribe
                            size: ButtonStyle.ButtonSize.Small
                            pressHandler: function() { subs.askUnsubscribe(card.sourceChannelId) }
                        }
                    }
                }
            }
        }
    }
}
