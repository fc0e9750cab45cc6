// The emoji popover of an input: the built-in emoji above the button and, with
// the tabs shown, the user's own stickers and the community's behind tabs on the
// left. A built-in pick hands its name on, a sticker its stored picture; either
// closes the popover. Every press on the button is reported.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im
import Korvella.Im.Input
import Korvella.WebPc.Components

Item {
    id: pop
    objectName: "inputEmojiButton"
    property bool showLabel: false
    property string communityId: ""
    // The sticker tabs (and the community's stickers): only at the end of the message input.
    property bool showTabs: false
    // Where the panel opens: above, from the button's left edge, as the popover's placements.
    property int position: 1
    property real offset: 8
    property bool isOpen: false
    readonly property Item panel: popover.item ? popover.item.panel : null
    signal picked(string name)
    signal customPicked(string image)
    signal toggled()
    // The manage tab: the popover has closed; the caller opens sticker management.
    signal manageRequested()

    width: tool.width
    height: tool.height

    // The popover is made at the first opening and then kept.
    Loader {
        id: popover
        anchors.fill: parent
        // Latched rather than set from onLoaded, which would write the binding it is loading from.
        active: false
        Binding on active { when: pop.isOpen; value: true; restoreMode: Binding.RestoreNone }
        sourceComponent: Popover {
            position: pop.position
            offset: pop.offset
            isOpen: pop.isOpen
            onOpenChanged: (v) => pop.isOpen = v
            popup: panelComponent
        }
    }

    // The panel from its file at the first opening: a composer that never opens it does not load its type.
    Component {
        id: panelComponent
        Loader {
            Component.onCompleted: setSource(Qt.resolvedUrl("../ReactionPanelWeb.qml"),
                                             { objectName: "emojiPopover", showTabs: pop.showTabs,
                                               communityId: pop.communityId })
            onLoaded: {
                item.showTabs = Qt.binding(() => pop.showTabs)
                item.communityId = Qt.binding(() => pop.communityId)
                item.selected.connect((name) => { pop.picked(name); pop.isOpen = false })
                item.stickerPicked.connect((image) => { pop.customPicked(image); pop.isOpen = false })
                item.manageChosen.connect(() => { pop.isOpen = false; pop.manageRequested() })
            }
        }
    }

    // While open the embedded browser views take no pointer, and a click into one closes the popover; every way
    // of closing, the button's removal included, gives the gate back.
    property bool gateHeld: false
    readonly property var closeAction: function() { pop.isOpen = false }
    function syncGate() {
        if (isOpen === gateHeld) return
        if (isOpen) {
            DesktopPlatformViewPointerGate.acquire()
            DesktopPlatformViewPointerGate.addOutsidePointerListener(closeAction)
        } else {
            DesktopPlatformViewPointerGate.removeOutsidePointerListener(closeAction)
            DesktopPlatformViewPointerGate.release()
        }
        gateHeld = isOpen
    }
    onIsOpenChanged: syncGate()
    Component.onDestruction: { isOpen = false; syncGate() }

    DesktopInputToolButton {
        id: tool
        glyph: 0xF233
        label: Tr.emoji
        showLabel: pop.showLabel
        action: function() { pop.isOpen = !pop.isOpen; pop.toggled() }
    }
}
