// The burn timer of an encrypted conversation next to the field: the burn
// icon while messages stay, else the short duration ("5M"); a menu of the
// durations changes it. The same choice as a sheet serves the touch layouts.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Im.Input

Item {
    id: root

    property string channelId: ""
    readonly property alias burnState: burn
    readonly property bool shown: burn.encrypted

    visible: shown
    implicitWidth: shown ? 40 : 0
    implicitHeight: 32

    SelfDestructDurationState {
        id: burn
        channelId: root.channelId
    }

    // "Burn Duration Settings": one row per duration, the current one checked; a row chosen sets the timer
    // (the same value sends nothing). Closing without a choice changes nothing.
    function showSheet() {
        const items = burn.options().map(o => ({ title: o.label, value: o.seconds }))
        const result = ChoiceSheets.showSingleChoiceSheet({ items: items, selected: burn.seconds, useCheckIcon: true,
                                                             fitHeight: true, title: Tr.composerBurnSheetTitle })
        result.finished.connect(() => { if (result.hasValue) burn.choose(Number(result.value)) })
        return result
    }

    function entries() {
        const out = []
        const options = burn.options()
        for (let i = 0; i < options.length; ++i) {
            const seconds = options[i].seconds
            out.push({ key: "burn_" + seconds, label: options[i].label, onTap: () => burn.choose(seconds) })
        }
        return out
    }

    // Only an encrypted conversation has the button; once shown it is kept.
    Loader {
        property bool built: false
        active: built || root.shown
        onLoaded: built = true
        anchors.centerIn: parent
        sourceComponent: KvlTooltip {
            message: Tr.composerBurn
            direction: KvlTooltip.Up
            maxWidth: 256

            AppContextMenu {
                id: menu
                objectName: "burnMenu"
                direction: 4  // bottom left of the button
                menuWidth: 220
                items: root.entries()
                onOpenChanged: (open) => { if (open) items = root.entries() }

                Item {
                    objectName: "burnButton"
                    width: 40
                    height: 32

                    Image {
                        objectName: "burnIcon"
                        visible: burn.shortLabel === ""
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        sourceSize: Qt.size(40, 40)
                        source: "qrc:/qt-project.org/imports/Korvella/Im/Input/burn.svg"
                    }
                    Text {
                        objectName: "burnLabel"
                        visible: burn.shortLabel !== ""
                        anchors.centerIn: parent
                        text: burn.shortLabel
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: Theme.tokens.colors.text03
                    }
                    TapHandler { onTapped: menu.toggle() }
                }
            }
        }
    }
}
