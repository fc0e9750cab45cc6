// "Send", "Receive" and "Details" under a balance. "Send" opens the token picker on the home and the send
// page of the sheet's token. In the token sheet (`popFirst`) both close the sheet before the
// next page opens, and "Receive" opens that token's receive page; on the home it opens the address list.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Web3Wallet

Row {
    id: group
    property var assets: null
    property var token: ({})
    property bool popFirst: false
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined

    function shouldPopNavigator() { if (group.popFirst) DialogHost.popRoute(group) }

    Repeater {
        model: [{ key: "send", label: Tr.w3Send, glyph: 0xF1C0, fill: Theme.tokens.colors.bluePrimary },
                { key: "receive", label: Tr.w3Receive, glyph: 0xF277, fill: Theme.tokens.colors.primary03 },
                { key: "details", label: Tr.w3Details, glyph: 0xF180, fill: Theme.tokens.colors.yellowPrimary }]
        Item {
            id: button
            required property var modelData
            objectName: "transfer_" + modelData.key
            width: 107.5
            height: 76
            Rectangle {
                id: disc
                anchors.horizontalCenter: parent.horizontalCenter
                width: 50; height: 50; radius: 25
                color: button.modelData.fill
                KvlIcon { anchors.centerIn: parent; codePoint: button.modelData.glyph; size: 22; color: "#FFFFFF" }
            }
            Text {
                anchors { top: disc.bottom; topMargin: 6; horizontalCenter: parent.horizontalCenter }
                text: button.modelData.label
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: Theme.tokens.colors.text01
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    const assets = group.assets, token = group.popFirst ? group.token : ({})
                    group.shouldPopNavigator()
                    if (!assets) return
                    if (button.modelData.key === "send") assets.send(token)
                    else if (button.modelData.key === "receive") assets.receive(token)
                    else assets.details()
                }
            }
        }
    }
}
