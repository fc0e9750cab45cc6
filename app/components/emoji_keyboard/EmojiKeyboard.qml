// The built-in emoji as a grid of seven columns; a tap, and the tooltip, give
// the emoji's name.
import QtQuick
import Korvella.Design
import Korvella.Components

Flickable {
    id: keyboard
    objectName: "emojiKeyboard"

    property real spacing: 16
    signal tapped(string name)

    EmojiKeyboardModel { id: emoji }

    implicitWidth: 7 * 32 + 6 * 16 + 2 * spacing
    implicitHeight: 320
    contentHeight: grid.implicitHeight + 2 * spacing
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: grid
        x: keyboard.spacing
        y: keyboard.spacing
        width: keyboard.width - 2 * keyboard.spacing
        spacing: 20

        Repeater {
            model: emoji.rows
            delegate: Item {
                id: rowItem
                required property var modelData
                required property int index
                objectName: "emojiRow_" + index
                width: grid.width
                height: 32

                Repeater {
                    model: rowItem.modelData
                    delegate: Item {
                        id: place
                        required property string modelData
                        required property int index
                        objectName: modelData === "" ? "" : "emoji_" + modelData
                        readonly property string name: modelData
                        x: index * (rowItem.width - 32) / 6
                        width: 32
                        height: 32

                        HoverHandler {
                            enabled: place.name !== ""
                            cursorShape: Qt.PointingHandCursor
                        }
                        // An exclusive grab on press: with the default passive one, Qt Quick still hands the
                        // press to the tap handlers under the popover, and the pick taps them as well.
                        TapHandler {
                            id: tap
                            enabled: place.name !== ""
                            gesturePolicy: TapHandler.ReleaseWithinBounds
                            onTapped: keyboard.tapped(place.name)
                        }
                        Loader {
                            anchors.fill: parent
                            active: place.name !== ""
                            sourceComponent: KvlTooltip {
                                objectName: "emojiTooltip"
                                message: place.name
                                direction: KvlTooltip.Up
                                Image {
                                    objectName: "emojiImage"
                                    width: 32
                                    height: 32
                                    source: emoji.url(place.name)
                                    sourceSize: Qt.size(64, 64)
                                    scale: tap.pressed ? 0.92 : 1
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
