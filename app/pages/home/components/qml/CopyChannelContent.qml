// The body of the copy channel dialog: the new name (the source's at first) and the two buttons. "Done" starts
// the copy and closes at once; the service's answer arrives as a toast.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components

Column {
    id: content
    property var pane
    property string sourceId: ""
    property string sourceName: ""
    // Absent until the field is first edited.
    property var typedName: undefined
    readonly property string effectiveName: typedName === undefined ? sourceName : typedName
    readonly property bool valid: effectiveName.length > 0
    objectName: "copyChannelContent"
    width: 420 - 48
    spacing: 8

    function done() {
        if (typedName === undefined)
            typedName = sourceName
        pane.copyChannel(sourceId, typedName)
        DialogHost.popRoute(content)
    }

    Text {
        text: Tr.copyChannelSection
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.schemesOnSurface
    }
    PowerForm {
        width: parent.width
        initValue: ({ name: content.sourceName })
        InputField {
            objectName: "copyChannelName"
            width: parent.width
            name: "name"
            hintText: Tr.copyChannelHint
            validator: (v) => v && v.length > 0 ? null : Tr.copyChannelHint
            onChanged: (text) => content.typedName = text
        }
    }
    Text {
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: Tr.copyChannelNote(content.sourceName)
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        color: Theme.tokens.colors.text04
    }
    Item { width: 1; height: 8 }
    Row {
        width: parent.width
        spacing: 16
        AppOutlinedButton {
            objectName: "copyChannelCancel"
            width: (parent.width - 16) / 2
            label: Tr.copyChannelCancel
            pressHandler: () => DialogHost.popRoute(content)
        }
        AppFilledButton {
            objectName: "copyChannelDone"
            width: (parent.width - 16) / 2
            label: Tr.copyChannelDone
            pressHandler: content.valid ? () => content.done() : null
        }
    }
}
