// The values of a bot command opened outside the field: required options first, then "Optional"; a
// choice option picks from its presets, an input option is typed. "Send" checks them (a failure is a
// toast, the sheet stays) and hands the command to the channel's composer.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Im.Input

T.Popup {
    id: sheet
    objectName: "commandSendSheet"

    property var model: null

    modal: true
    closePolicy: T.Popup.CloseOnEscape
    width: parent ? Math.min(480, parent.width) : 480
    height: parent ? Math.min(parent.height - 48, 560) : 560
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? parent.height - height : 0
    padding: 0
    focus: true

    onClosed: destroy()
    Connections {
        target: sheet.model
        function onSent() { sheet.close() }
    }

    T.Overlay.modal: Rectangle { color: Theme.tokens.colors.scrimScrimBlack60 }
    background: Rectangle { radius: 16; color: Theme.tokens.colors.background01 }

    component Section: Column {
        id: block
        property var options: []
        property string title: ""
        property var sheetModel: null
        signal chooseRequested(var option)
        // A field took the focus: its block is brought into view.
        signal revealRequested(Item block)
        width: parent.width
        visible: options.length > 0
        Text {
            visible: block.title.length > 0
            x: 16
            bottomPadding: 8
            text: block.title
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text02
        }
        Repeater {
            model: block.options
            delegate: Column {
                id: option
                required property var modelData
                width: block.width
                ListItem {
                    objectName: "commandSheetChoice_" + option.modelData.name
                    visible: option.modelData.choice
                    width: parent.width
                    title: option.modelData.name
                    subtitle: option.modelData.value.length > 0 ? option.modelData.value : option.modelData.description
                    trailing: option.modelData.value.length > 0 ? clearIcon : chevronIcon
                    tapHandler: function() { block.chooseRequested(option.modelData) }
                    Component { id: chevronIcon; ListItemChevron {} }
                    Component {
                        id: clearIcon
                        AppIconButton {
                            objectName: "commandSheetClear_" + option.modelData.name
                            iconSize: 18
                            glyph: 61938
                            backgroundColor: "transparent"
                            tapHandler: function() { block.sheetModel.choose(option.modelData.index, -1) }
                        }
                    }
                }
                Column {
                    id: inputBlock
                    visible: !option.modelData.choice
                    x: 16
                    width: parent.width - 32
                    topPadding: 8
                    bottomPadding: 8
                    spacing: 8
                    Text {
                        text: option.modelData.name
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: Theme.tokens.colors.text01
                    }
                    Rectangle {
                        width: parent.width
                        height: 52
                        radius: 8
                        color: Theme.tokens.colors.fill03
                        TextInput {
                            id: field
                            objectName: "commandSheetField_" + option.modelData.name
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            verticalAlignment: TextInput.AlignVCenter
                            clip: true
                            font.pixelSize: 14
                            color: Theme.tokens.colors.text01
                            text: option.modelData.value
                            onTextEdited: block.sheetModel.setText(option.modelData.index, text)
                            onActiveFocusChanged: if (activeFocus) block.revealRequested(inputBlock)
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: field.text.length === 0
                                text: option.modelData.name
                                opacity: 0.3
                                font: field.font
                                color: Theme.tokens.colors.text01
                            }
                        }
                    }
                    Text {
                        visible: option.modelData.description.length > 0
                        width: parent.width
                        text: option.modelData.description
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: Theme.tokens.colors.text03
                    }
                }
                Rectangle { width: parent.width; height: 0.3; color: Theme.tokens.colors.line03 }
            }
        }
    }

    contentItem: Item {
        Text {
            id: title
            objectName: "commandSheetTitle"
            x: 16
            y: 16
            width: parent.width - 64
            text: sheet.model ? sheet.model.title : ""
            elide: Text.ElideRight
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        AppIconButton {
            objectName: "commandSheetClose"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: title.verticalCenter
            width: 32
            height: 32
            iconSize: 28
            glyph: 61938
            backgroundColor: "transparent"
            tapHandler: function() { sheet.close() }
        }
        Flickable {
            id: flick
            // 250 ms after a field takes the focus, its block scrolls to 20 % down the view.
            function reveal(item) {
                revealTimer.target = item
                revealTimer.restart()
            }
            Timer {
                id: revealTimer
                property Item target: null
                interval: 250
                onTriggered: {
                    if (!target) return
                    const at = target.mapToItem(body, 0, 0).y + body.y
                    const maxY = Math.max(0, flick.contentHeight - flick.height)
                    scroll.to = Math.max(0, Math.min(at - flick.height * 0.2, maxY))
                    scroll.restart()
                }
            }
            NumberAnimation {
                id: scroll
                target: flick
                property: "contentY"
                duration: 250
                easing.type: Easing.OutCubic
            }
            anchors.top: title.bottom
            anchors.topMargin: 8
            anchors.bottom: bar.top
            width: parent.width
            clip: true
            contentHeight: body.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: body
                y: 16
                width: parent.width
                Section {
                    sheetModel: sheet.model
                    options: sheet.model ? sheet.model.requiredOptions : []
                    onChooseRequested: (o) => choices.show(o)
                    onRevealRequested: (item) => flick.reveal(item)
                }
                Item {
                    width: 1
                    height: sheet.model && sheet.model.requiredOptions.length > 0
                            && sheet.model.optionalOptions.length > 0 ? 8 : 0
                }
                Section {
                    sheetModel: sheet.model
                    onChooseRequested: (o) => choices.show(o)
                    onRevealRequested: (item) => flick.reveal(item)
                    title: Tr.commandSheetOptional
                    options: sheet.model ? sheet.model.optionalOptions : []
                }
            }
        }
        Item {
            id: bar
            anchors.bottom: parent.bottom
            width: parent.width
            height: 56
            AppFilledButton {
                objectName: "commandSheetSend"
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                label: Tr.commandSheetSend
                pressHandler: function() { if (sheet.model) sheet.model.send() }
            }
        }
    }

    // The presets of a choice option; a row sets the value.
    T.Popup {
        id: choices
        objectName: "commandSheetChoices"
        property var option: null
        function show(o) { option = o; open() }
        parent: sheet.parent
        modal: true
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
        width: sheet.width
        height: parent ? Math.round(parent.height * 0.45) : 300
        x: sheet.x
        y: parent ? parent.height - height : 0
        padding: 0
        T.Overlay.modal: Rectangle { color: Theme.tokens.colors.scrimScrimBlack60 }
        background: Rectangle { radius: 16; color: Theme.tokens.colors.background01 }
        contentItem: ListView {
            id: choiceList
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: choices.option ? choices.option.choices : []
            header: Column {
                width: choiceList.width
                Item {
                    width: parent.width
                    height: 48
                    Text {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: choices.option ? choices.option.name : ""
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: Theme.tokens.colors.text01
                    }
                    AppIconButton {
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        iconSize: 20
                        glyph: 61938
                        backgroundColor: "transparent"
                        tapHandler: function() { choices.close() }
                    }
                }
                Text {
                    x: 16
                    width: parent.width - 32
                    visible: !!choices.option && choices.option.description.length > 0
                    text: choices.option ? choices.option.description : ""
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: Theme.tokens.colors.text03
                }
            }
            delegate: ListItem {
                objectName: "commandSheetChoiceRow"
                required property string modelData
                required property int index
                width: choiceList.width
                title: modelData
                tapHandler: function() {
                    const at = choices.option.index
                    choices.close()
                    sheet.model.choose(at, index)
                }
            }
        }
    }
}
