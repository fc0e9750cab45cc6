// The content of "Community invitation link": the exclusive link without its scheme on one line, then
// "Cancel" and "Copy Link", which copies the whole link.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Column {
    id: root
    objectName: "exclusiveLinkDialog"
    property string link: ""
    property string displayLink: ""
    width: 400
    spacing: 24

    Rectangle {
        width: parent.width
        height: 40
        radius: 8
        color: Theme.tokens.colors.fill04
        Text {
            objectName: "exclusiveLinkText"
            anchors { left: parent.left; right: parent.right; margins: 12; verticalCenter: parent.verticalCenter }
            elide: Text.ElideRight
            maximumLineCount: 1
            text: root.displayLink
            textFormat: Text.PlainText
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: Theme.tokens.colors.text01
        }
    }
    Row {
        spacing: 12
        AppOutlinedButton {
            objectName: "exclusiveLinkCancel"
            width: (root.width - 12) / 2
            label: Tr.cancel
            pressHandler: () => DialogHost.popRoute(root)
        }
        AppFilledButton {
            objectName: "exclusiveLinkCopy"
            width: (root.width - 12) / 2
            label: Tr.copyLink
            pressHandler: () => { FormatHelpers.copy(root.link); DialogHost.popRoute(root) }
        }
    }
}
