// The reactions under a message: one chip per emoji with its count; a click adds or withdraws one's own, resting
// the pointer on a chip for 500 ms shows who added it, and in a phone's browser a long press opens the sheet.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Im

Flow {
    id: root
    objectName: "messageReactions"
    required property imMessage message
    property bool desktop: !FormRules.mobileBrowser
    // The viewer opens on an emoji; the row's host decides how.
    signal viewRequested(string name)
    ReactionChips { id: chips; message: root.message }
    readonly property bool shown: chips.count > 0
    spacing: 4
    visible: shown

    // A reused row's new message changes only the chips whose reaction differs; the rest are kept as they are.
    Repeater {
        model: chips
        Popover {
            id: chip
            required property int index
            required property string name
            required property int count
            required property bool me
            objectName: "reactionChip_" + name
            width: chipBox.width
            height: 24
            trigger: Popover.Hover
            hoverOpenDelay: 500
            dismissOnOutsideTap: false
            position: 0
            offset: 4
            animationDuration: 200
            onOpenChanged: (v) => isOpen = v
            popup: Component {
                ReactionUsersPopover {
                    message: root.message
                    reaction: ({ name: chip.name, count: chip.count, me: chip.me })
                    onClicked: {
                        chip.isOpen = false
                        if (MessageMenuActions.reactions(root.message).length === 0) return
                        MessageDialogs.openReactionViewer(root.message, chip.name)
                        root.viewRequested(chip.name)
                    }
                }
            }
            Rectangle {
                id: chipBox
                objectName: "chipBox"
                width: chipRow.implicitWidth + 12
                height: 24
                radius: 6
                border.width: 1
                // Set, not faded: a kept chip may take another message's reaction.
                color: chip.me ? Theme.tokens.colors.primary06
                                         : root.desktop ? Theme.tokens.colors.fill14 : Theme.tokens.colors.fill04
                border.color: chip.me ? Theme.tokens.colors.primary02
                                                : root.desktop ? Theme.tokens.colors.fill14 : Theme.tokens.colors.fill04
                Row {
                    id: chipRow
                    x: 6
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Image {
                        objectName: "chipEmoji"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        sourceSize: Qt.size(40, 40)
                        source: ImRows.emojiUrl(chip.name)
                    }
                    Text {
                        objectName: "chipCount"
                        visible: chip.count > 1
                        anchors.verticalCenter: parent.verticalCenter
                        text: "+" + chip.count
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        // One line centred in the chip: a taller line box would put its spacing below the
                        // figures only, lifting them and the emoji above the chip's middle.
                        color: Theme.tokens.colors.text01
                    }
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TapHandler {
                    // The release that ends a long press still reports a tap here; it must not toggle.
                    property bool held: false
                    onPressedChanged: if (pressed) held = false
                    onTapped: if (!held) MessageMenuActions.toggleReaction(root.message, chip.name)
                    onLongPressed: {
                        held = true
                        if (!root.desktop) MessageDialogs.openReactionSheet(root.message, chip.index)
                    }
                }
            }
        }
    }
}
