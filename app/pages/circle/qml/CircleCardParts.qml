// The parts of a circle card that few cards show: the phone browser's tile, the marks over the cover (the pin,
// the play mark, the badges) and the author's picture from a file. One set per engine; a card makes each part
// from it the first time it shows the part, and keeps it.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Circle

QtObject {
    readonly property Component tile: Component {
        KvlShadowBox {
            required property CircleCard card
            objectName: "circleItemTile"
            visible: card.mobileBrowser
            width: card.width
            height: card.height
            color: card.tileColor
            radius: 12
            border.width: card.tileBorder ? 0.5 : 0
            border.color: Theme.tokens.colors.line03
        }
    }

    readonly property Component marks: Component {
        Item {
            required property CircleCard card
            visible: card.marked
            width: card.coverItem.width
            height: card.coverItem.height
            Loader {
                active: card.pinned && card.showPin
                x: 8
                y: 8
                sourceComponent: Rectangle {
                    objectName: "circleItemPin"
                    width: pinText.implicitWidth + 12
                    height: 20
                    radius: 10
                    color: Theme.tokens.colors.primary03
                    Text {
                        id: pinText
                        anchors.centerIn: parent
                        text: Tr.circleCardPinned
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: "white"
                    }
                }
            }
            Loader {
                active: card.video
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 8
                sourceComponent: TransparencyCircleIcon {
                    objectName: "circleItemPlay"
                    icon: 61894
                    size: 24
                    iconSize: 14
                    borderWidth: 1
                }
            }
            Row {
                visible: card.badges.length > 0
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 8
                spacing: 4
                Repeater {
                    model: card.badges
                    delegate: TransparencyCircleIcon {
                        required property string modelData
                        objectName: "circleItemBadge_" + modelData
                        icon: modelData === "recommend" ? 0xF226 : modelData === "private" ? 0xF15D : 0xF145
                        size: 24
                        iconSize: 14
                    }
                }
            }
        }
    }

    // Over the face's disc, on the author row at the foot of the face.
    readonly property Component avatar: Component {
        Avatar {
            required property CircleCard card
            visible: card.avatar !== ""
            x: card.face.x
            y: card.face.y + card.face.height - 20
            url: card.avatar
            size: 20
        }
    }
}
