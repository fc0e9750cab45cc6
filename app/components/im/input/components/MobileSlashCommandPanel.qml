// The command being filled in, in a phone's browser: one plain column of the open option's choices, the
// "/name" row with a chip per option and the caret's option's description. No close button: the command
// goes with its text. Taps keep the field's focus; the composer session does the work.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im.Input

Rectangle {
    id: panel
    objectName: "slashCommandPanel"
    required property ComposerSession session
    readonly property bool open: session.slashDrafting
    readonly property var options: session.slashOptions
    readonly property int selected: session.slashSelectedOption
    readonly property var current: selected >= 0 && selected < options.length ? options[selected] : null
    readonly property var choices: session.slashChoiceIndex >= 0 && session.slashChoiceIndex < options.length
                                   ? options[session.slashChoiceIndex].choices : []
    readonly property alias choiceList: choiceFrame
    signal pressed()

    visible: open
    implicitHeight: column.height
    color: Theme.tokens.colors.schemesSurfaceContainerLowest

    // Presses on the panel stay here: rows under it must not take them too.
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }

    Rectangle { width: parent.width; height: 0.3; color: Theme.tokens.colors.line03 }

    Column {
        id: column
        width: parent.width

        // At most five rows of 56, each with a 0.3 divider.
        Item {
            id: choiceFrame
            objectName: "slashChoiceList"
            visible: height > 0
            width: parent.width
            height: Math.min(panel.choices.length * 56.3, 5 * 56)
            clip: true
            Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
            ListView {
                anchors.fill: parent
                boundsBehavior: Flickable.StopAtBounds
                model: panel.choices
                delegate: Item {
                    id: choiceRow
                    required property int index
                    required property string modelData
                    objectName: "slashChoice_" + index
                    width: ListView.view.width
                    height: 56.3
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 16
                        width: parent.width - 32
                        text: choiceRow.modelData
                        elide: Text.ElideRight
                        font { family: Theme.controls.fontFamily; pixelSize: 16 }
                        color: Theme.tokens.colors.text01
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        x: 16
                        width: parent.width - 32
                        height: 0.3
                        color: Theme.tokens.colors.line03
                    }
                    TapHandler {
                        onPressedChanged: if (pressed) panel.pressed()
                        onTapped: panel.session.slashPickChoice(choiceRow.index)
                    }
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 0.3; color: Theme.tokens.colors.line03 }
        }

        Flickable {
            width: parent.width
            height: 40
            contentWidth: chips.width + 32
            clip: true
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds

            Row {
                id: chips
                x: 16
                height: 40
                spacing: 6
                Text {
                    objectName: "slashCommandName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: panel.session.slashCommandName
                    font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text01
                }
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
                                onTapped: panel.session.slashMoveToOption(chip.index)
                            }
                        }
                    }
                }
            }
        }

        // The caret's option: its name, then the failed check's message, its description or "No description".
        Row {
            visible: panel.current !== null
            x: 16
            width: parent.width - 32
            height: visible ? 40 : 0
            spacing: 8
            Text {
                id: currentName
                anchors.verticalCenter: parent.verticalCenter
                text: panel.current ? panel.current.name : ""
                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                color: Theme.tokens.colors.text01
            }
            Text {
                objectName: "slashOptionDescription"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - currentName.width - 8
                elide: Text.ElideRight
                text: panel.session.slashError !== "" ? panel.session.slashError
                      : panel.current && panel.current.description !== "" ? panel.current.description
                      : Tr.slashNoDescription
                font { family: Theme.controls.fontFamily; pixelSize: 12; weight: Font.Medium }
                color: panel.session.slashError !== "" ? Theme.tokens.colors.schemesError : Theme.tokens.colors.text03
            }
        }
    }

    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 0.3; color: Theme.tokens.colors.line03 }
}
