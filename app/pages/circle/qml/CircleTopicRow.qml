// One topic of the recommended topics: "#name" on one line, its view, post and like counts and the delete
// button; a rounded card on a phone, a row over a thin line on the desktop.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.WebPc.Components

Item {
    id: row
    property string name
    property int views: 0
    property int posts: 0
    property int likes: 0
    property bool mobile: false
    property bool raised: false
    signal deleteRequested()
    readonly property var colors: Theme.tokens.colors
    implicitHeight: mobile ? 24 + 74 : 60

    Component {
        id: counts
        Row {
            spacing: row.mobile ? 20 : 12
            Repeater {
                model: [row.views + " " + Tr.circleTopicViews, row.posts + " " + Tr.circleTopicPosts,
                        row.likes + " " + Tr.circleTopicLikes]
                Text {
                    required property string modelData
                    text: modelData
                    font { family: Theme.controls.fontFamily; pixelSize: 12
                           weight: row.mobile ? Font.Medium : Font.Normal }
                    color: row.colors.text03
                }
            }
        }
    }

    Rectangle {
        visible: row.mobile
        anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 16; bottomMargin: 8 }
        radius: 12
        color: row.raised ? row.colors.fill02 : row.colors.background01
        Column {
            anchors { left: parent.left; leftMargin: 16; right: mobileClose.left; rightMargin: 12
                      verticalCenter: parent.verticalCenter }
            spacing: 8
            Text {
                objectName: "topicRowName"
                width: parent.width
                text: "#" + row.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                color: row.colors.text01
            }
            Loader { sourceComponent: counts }
        }
        WebIconButton {
            id: mobileClose
            objectName: "topicRowDelete"
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            icon: Theme.controls.closeGlyph.codePointAt(0)
            iconSize: 12
            size: 24
            onTap: () => row.deleteRequested()
        }
    }

    Item {
        visible: !row.mobile
        anchors.fill: parent
        Rectangle { anchors.fill: parent; radius: 8; color: row.raised ? row.colors.fill02 : "transparent" }
        Text {
            objectName: "topicRowName"
            anchors { left: parent.left; right: webCounts.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            text: "#" + row.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            color: row.colors.text01
        }
        Loader {
            id: webCounts
            objectName: "topicRowCounts"
            anchors { right: webClose.left; rightMargin: 24; verticalCenter: parent.verticalCenter }
            sourceComponent: counts
        }
        WebIconButton {
            id: webClose
            objectName: "topicRowDelete"
            anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
            icon: Theme.controls.closeGlyph.codePointAt(0)
            iconSize: 18
            size: 24
            borderWidth: 1
            borderColor: row.colors.schemesDividerLow
            borderRadius: 12
            onTap: () => row.deleteRequested()
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: row.colors.schemesDividerLow
        }
    }
}
