// Around a conversation's composer: while the partner's account is deleted, a bar says so in its place and nothing
// can be typed. The composer comes back when the account does.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Item {
    id: root
    objectName: "checkDmRecipientDeleted"
    property alias channelId: check.channelId
    property Component child: null
    readonly property bool deleted: check.deleted
    implicitHeight: deleted ? 68 : (loader.item ? loader.item.implicitHeight : 0)

    DmRecipientDeleted { id: check }

    Loader {
        id: loader
        anchors.fill: parent
        active: !check.deleted
        sourceComponent: root.child
    }
    // Made only while the account is deleted: most conversations never show it.
    Loader {
        active: check.deleted
        anchors.fill: parent
        sourceComponent: Rectangle {
            objectName: "dmRecipientDeletedBar"
            color: Theme.tokens.colors.fill04
            Rectangle { width: parent.width; height: 0.5; color: Theme.tokens.colors.line03 }
            Row {
                anchors.centerIn: parent
                spacing: 4
                KvlIcon { codePoint: 0xF2DA; size: 20; color: Theme.tokens.colors.redSecondary; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.msgListAccountDeleted
                    font.pixelSize: 14
                    lineHeight: 1.43
                    color: Theme.tokens.colors.redSecondary
                }
            }
        }
    }
}
