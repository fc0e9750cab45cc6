// A red count bubble or dot, alone or pinned over the top-right corner of its content.
import QtQuick
import Korvella.Design

Item {
    id: root
    property bool show: false
    property int count: 0
    // A halo behind the bubble; unset for none.
    property var color: undefined
    property point offset: Qt.point(0, 0)
    default property alias content: holder.data

    readonly property bool hasContent: holder.children.length > 0
    readonly property string countText: count !== 0 ? ButtonStyle.max99(count) : ""
    readonly property real haloSize: ButtonStyle.badgeHalo(show, count, color !== undefined && color !== null)
    readonly property alias bubble: bubble

    implicitWidth: hasContent ? holder.childrenRect.width : 18
    implicitHeight: hasContent ? holder.childrenRect.height : 18

    Item {
        id: holder
        anchors.fill: parent
    }

    Item {
        id: box
        objectName: "badgeBox"
        width: 18
        height: 18
        x: root.hasContent ? root.width - root.offset.x - width : (root.width - width) / 2
        y: root.hasContent ? root.offset.y : (root.height - height) / 2
        z: 1

        Rectangle {
            id: halo
            objectName: "halo"
            anchors.centerIn: parent
            visible: root.haloSize > 0
            width: root.haloSize
            height: width
            radius: width / 2
            color: visible ? root.color : "transparent"
        }
        Rectangle {
            id: bubble
            objectName: "bubble"
            anchors.centerIn: parent
            visible: root.show
            readonly property bool hasText: root.count >= 1
            height: hasText ? 18 : 6
            width: hasText ? Math.max(18, label.implicitWidth) : 6
            radius: height / 2
            color: Theme.tokens.colors.schemesError
            // Made only with a count: a Text made empty keeps asking to hear of every move of the items above it,
            // and a row with a dot or hidden badge would then have each of its moves walk all its children.
            Loader {
                id: label
                anchors.centerIn: parent
                active: bubble.hasText
                sourceComponent: Text {
                    objectName: "badgeText"
                    text: root.countText
                    textFormat: Text.PlainText
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 12
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.tokens.colors.extendedColorsCommonColorsCommonWhite
                }
            }
        }
    }
}
