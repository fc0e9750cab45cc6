// A short list of labelled choices and "Cancel", under an optional title and subtitle; a choice closes with its
// value, "Cancel" with none.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Column {
    id: sheet
    objectName: "optionsSheet"
    property var options: []
    property string title: ""
    property string subTitle: ""
    property bool showHeader: false
    readonly property var colors: Theme.tokens.colors
    width: 420

    Column {
        objectName: "optionsHeader"
        visible: sheet.showHeader
        width: sheet.width
        topPadding: 16
        spacing: 4
        Text {
            visible: sheet.title !== ""
            width: sheet.width
            horizontalAlignment: Text.AlignHCenter
            text: sheet.title
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: sheet.colors.text01
        }
        Text {
            visible: sheet.subTitle !== ""
            width: sheet.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: sheet.subTitle
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: sheet.colors.text03
        }
        Item { width: 1; height: 16 }
        Rectangle { width: sheet.width; height: 0.3; color: sheet.colors.line03 }
    }
    Repeater {
        model: sheet.options
        delegate: Column {
            id: option
            required property var modelData
            required property int index
            width: sheet.width
            Item {
                objectName: "option_" + option.index
                width: sheet.width
                height: 56
                Text {
                    anchors.centerIn: parent
                    text: option.modelData.label
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 16
                    color: sheet.colors.text01
                }
                TapHandler { onTapped: DialogHost.popRoute(sheet, option.modelData.value) }
            }
            Rectangle { width: sheet.width; height: 0.3; color: sheet.colors.line03 }
        }
    }
    Rectangle {
        objectName: "optionsBand"
        width: sheet.width
        height: 8
        color: sheet.colors.background01
    }
    Item {
        objectName: "optionsCancel"
        width: sheet.width
        height: 56
        Text {
            anchors.centerIn: parent
            text: Tr.optionsCancel
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            color: sheet.colors.text01
        }
        TapHandler { onTapped: DialogHost.popRoute(sheet) }
    }
}
