// A screen's app bar with a two-line title: a bold title over a small grey caption.
import QtQuick
import Korvella.Design

Rectangle {
    id: root
    property string title: ""
    property string subtitle: ""
    property Component leading: null
    property list<AppBarAction> actions
    property var backgroundColor: undefined

    implicitWidth: 360
    implicitHeight: Theme.controls.appBarToolbarHeight
    color: backgroundColor !== undefined ? backgroundColor : Theme.controls.appBarBackground

    Loader {
        id: leadingItem
        width: item ? Theme.controls.appBarLeadingWidth : 0
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.leading
    }
    Column {
        anchors.left: leadingItem.right
        anchors.leftMargin: leadingItem.item ? 0 : 16
        anchors.right: actionRow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "appBarTitle"
            width: parent.width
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
            objectName: "appBarSubtitle"
            // An empty caption takes no room, so a lone title sits in the bar's middle.
            visible: text.length > 0
            width: parent.width
            text: root.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            font.weight: Font.Medium
            lineHeightMode: Text.FixedHeight
            lineHeight: 16
            color: Theme.tokens.colors.text04
        }
    }
    AppBarActions {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: Theme.controls.appBarActionsPaddingRight
        anchors.verticalCenter: parent.verticalCenter
        actions: root.actions
    }
}
