// The panel over the field while a bot command is filled in: "/name" and a
// chip per option, the caret's option's description (or the failed check's
// message) and, above, the choices of an option that has presets. Taps here
// keep the field's focus; the composer session does the work.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im.Input

Item {
    id: panel
    objectName: "slashCommandPanel"
    required property ComposerSession session
    readonly property bool open: session.slashDrafting
    readonly property var options: session.slashOptions
    readonly property int selected: session.slashSelectedOption
    readonly property var current: selected >= 0 && selected < options.length ? options[selected] : null
    readonly property var choices: session.slashChoiceIndex >= 0 && session.slashChoiceIndex < options.length
                                   ? options[session.slashChoiceIndex].choices : []
    signal pressed()
    // The open option's choices, above the panel's own bounds.
    readonly property alias choiceList: choiceFrame

    visible: open
    implicitHeight: box.height

    // The choices of the open option, standing on the panel's top edge.
    KvlShadowBox {
        id: choiceFrame
        objectName: "slashChoiceList"
        visible: panel.choices.length > 0
        width: box.width + 2
        x: -1
        height: session.slashChoiceListHeight
        y: -height - 4
        radius: 8
        clip: true
        // Presses on the panel stay here: rows under it must not take them too.
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }
        color: Theme.tokens.colors.schemesSurfaceContainerLowest
        border.width: 1
        border.color: Theme.tokens.colors.line03

        ListView {
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: panel.choices
            delegate: Item {
                id: choiceRow
                required property int index
                required property string modelData
                objectName: "slashChoice_" + index
                width: ListView.view.width
                height: 53
                Rectangle {
                    anchors.fill: parent
                    color: choiceHover.hovered ? Theme.tokens.colors.fill02 : "transparent"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 16
                    width: parent.width - 32
                    text: choiceRow.modelData
                    elide: Text.ElideRight
                    font { family: Theme.controls.fontFamily; pixelSize: 14 }
                    color: Theme.tokens.colors.text01
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    x: 16
                    width: parent.width - 32
                    height: 1
                    color: Theme.tokens.colors.line03
                }
                HoverHandler { id: choiceHover; cursorShape: Qt.PointingHandCursor }
                TapHandler {
                    onPressedChanged: if (pressed) panel.pressed()
                    onTapped: session.slashPickChoice(choiceRow.index)
                }
            }
        }
    }

    KvlShadowBox {
        id: box
        width: parent.width
        height: 40 + (panel.current ? 48 : 0)
        radius: 8
        color: Theme.tokens.colors.background05
        border.width: 1
        border.color: Theme.tokens.colors.line03
        // Presses on the panel stay here: rows under it must not take them too.
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }

        Flickable {
            id: optionsRow
            x: 16
            width: parent.width - 32 - close.width
            height: 40
            contentWidth: chips.width
            clip: true
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds

            Row {
                id: chips
                height: 40
                spacing: 6
                Text {
                    objectName: "slashCommandName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: session.slashCommandName
                    font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text01
                }
                // By count: the chips stay while their looks change under a press.
                Repeater {
                    model: panel.options.length
                    delegate: Row {
                        id: chip
                        required property int index
                        readonly property var modelData: panel.options[index] || ({ name: "", required: true, look: "" })
                        readonly property bool firstOptional: !modelData.required
                                                              && (index === 0 || panel.options[index - 1].required)
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        Text {
                            visible: chip.firstOptional
                            anchors.verticalCenter: parent.verticalCenter
                            text: Tr.slashOptional
                            font { family: Theme.controls.fontFamily; pixelSize: 12 }
                            color: Theme.tokens.colors.text03
                        }
                        Rectangle {
                            objectName: "slashOptionChip_" + chip.index
                            readonly property string look: chip.modelData.look
                            width: chipText.implicitWidth + 12
                            height: 24
                            radius: 6
                            color: look === "error" ? Theme.tokens.colors.schemesError
                                   : look === "selected" ? Theme.tokens.colors.schemesPrimary
                                   : Theme.tokens.colors.schemesSurfaceContainer
                            Text {
                                id: chipText
                                anchors.centerIn: parent
                                text: chip.modelData.name
                                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                                color: parent.look === "error" ? Theme.tokens.colors.schemesOnError
                                       : parent.look === "selected" ? Theme.tokens.colors.schemesOnPrimary
                                       : Theme.tokens.colors.schemesOnSecondaryContainer
                            }
                            TapHandler {
                                onPressedChanged: if (pressed) panel.pressed()
                                onTapped: session.slashMoveToOption(chip.index)
                            }
                        }
                    }
                }
            }
        }

        Item {
            id: close
            objectName: "slashPanelClose"
            anchors.right: parent.right
            anchors.rightMargin: 10
            y: 6
            width: 28
            height: 28
            KvlIcon {
                anchors.centerIn: parent
                codePoint: Theme.controls.closeGlyph.codePointAt(0)
                size: 20
                color: closeHover.hovered ? Theme.tokens.colors.icon01 : Theme.tokens.colors.icon03
            }
            HoverHandler { id: closeHover; cursorShape: Qt.PointingHandCursor }
            TapHandler {
                onPressedChanged: if (pressed) panel.pressed()
                onTapped: session.slashClose()
            }
        }

        // The caret's option: its name, then the failed check's message, its description or "No description".
        Row {
            visible: panel.current !== null
            x: 16
            y: 40
            width: parent.width - 32
            height: 48
            spacing: 8
            Text {
                id: currentName
                anchors.verticalCenter: parent.verticalCenter
                text: panel.current ? panel.current.name : ""
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                color: Theme.tokens.colors.text01
            }
            Text {
                objectName: "slashOptionDescription"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - currentName.width - 8
                elide: Text.ElideRight
                text: session.slashError !== "" ? session.slashError
                      : panel.current && panel.current.description !== "" ? panel.current.description
                      : Tr.slashNoDescription
                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                color: session.slashError !== "" ? Theme.tokens.colors.schemesError : Theme.tokens.colors.text03
            }
        }
    }
}
