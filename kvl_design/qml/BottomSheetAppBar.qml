// The compact title bar of bottom sheets: 64 high with a subtitle, 40 without.
import QtQuick
import Korvella.Design

Item {
    id: root
    property string title: ""
    property string subtitle: ""
    property Component leading: null
    property Component trailing: null

    readonly property bool hasSubtitle: subtitle.length > 0

    implicitWidth: 320
    implicitHeight: hasSubtitle ? 64 : 40

    Loader {
        id: leadingItem
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.leading
    }
    Loader {
        id: trailingItem
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.trailing
    }

    Column {
        id: middle
        readonly property real side: Math.max(leadingItem.item ? leadingItem.width + 16 : 0,
                                              trailingItem.item ? trailingItem.width + 16 : 0) + 16
        x: side
        width: root.width - 2 * side
        y: root.hasSubtitle ? 0 : (root.height - height) / 2
        spacing: 4
        Text {
            objectName: "sheetTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            lineHeightMode: Text.FixedHeight
            lineHeight: 24
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "sheetSubtitle"
            visible: root.hasSubtitle
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            lineHeightMode: Text.FixedHeight
            lineHeight: 20
            color: Theme.tokens.colors.schemesOnSurfaceVariant
        }
    }
}
