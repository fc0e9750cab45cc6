// A service tip: its text, or for a channel subscription the channel and "Join this channel".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Item {
    id: root
    required property imMessage message
    // Read once: a changed content is not read again while the item lives.
    property var tip: ({})
    Component.onCompleted: tip = ImRows.commonTip(message)
    width: parent ? parent.width : implicitWidth
    // Read from the tip, not from the items' visibility: a row built in a hidden list has its height all the same.
    readonly property bool isSubscription: tip.type === "channelSubscriptionNotify"
    readonly property bool isPlain: !isSubscription && (tip.tip || "") !== ""
    implicitHeight: (isSubscription ? subscription.implicitHeight : isPlain ? plain.implicitHeight : 0) + 24

    Row {
        id: subscription
        objectName: "subscriptionTip"
        visible: root.isSubscription
        anchors.centerIn: parent
        Text { text: root.tip.first || ""; font.pixelSize: 12; font.family: Theme.controls.fontFamily; color: Theme.tokens.colors.primary02 }
        Text { text: "#" + (root.tip.last || ""); font.pixelSize: 12; font.family: Theme.controls.fontFamily; color: Theme.tokens.colors.primary02 }
        Text { text: Tr.joinThisChannel; font.pixelSize: 12; font.family: Theme.controls.fontFamily; color: Theme.tokens.colors.icon03 }
    }
    Text {
        id: plain
        objectName: "plainTip"
        visible: root.isPlain
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        text: root.tip.tip || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 5
        elide: Text.ElideRight
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        color: Theme.tokens.colors.icon03
    }
}
