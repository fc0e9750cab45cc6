// The notice that stands for a deleted account's sections: a boxed line in the alert colour. A phone's sheet
// gives it a larger card with the card shadow; the desktop a small bordered box.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: root
    objectName: "userInfoAccountDeleted"
    property bool mobile: false
    implicitHeight: (mobile ? 56 + 16 + 8 : 34 + 32)

    KvlShadowBox {
        objectName: "userInfoAccountDeletedBox"
        x: 16
        y: 16
        width: root.width - 32
        height: root.mobile ? 56 : 34
        radius: root.mobile ? 12 : 8
        shadowVisible: root.mobile
        color: Theme.tokens.colors.fill02
        border.width: root.mobile ? 0 : 1
        border.color: Theme.tokens.colors.border01
        Text {
            anchors.centerIn: parent
            width: parent.width - 24
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: Tr.profileDeleted
            font.family: Theme.controls.fontFamily
            font.pixelSize: root.mobile ? 16 : 13
            color: Theme.tokens.colors.schemesError
        }
    }
}
