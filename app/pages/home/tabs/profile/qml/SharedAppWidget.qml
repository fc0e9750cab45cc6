// The app share sheet's body: the mark, the slogan and the address, "Share Link", then the share targets
// five to a row.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n

Column {
    id: sheet
    objectName: "sharedAppWidget"
    required property string address
    // [{label, picture, action}]
    property var targets: []
    property var onShareLink: null
    readonly property int columns: 5
    width: parent ? parent.width : 375
    topPadding: 24
    bottomPadding: 24
    spacing: 16

    Row {
        x: 16
        width: sheet.width - 32
        spacing: 12
        Image {
            width: 48; height: 48
            sourceSize: Qt.size(96, 96)
            source: "qrc:/qt-project.org/imports/Korvella/SignIn/assets/svg/Logo%20icon.svg"
        }
        Column {
            width: parent.width - 60
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                objectName: "sharedAppSlogan"
                width: parent.width
                text: Tr.shareAppSlogan
                wrapMode: Text.Wrap
                font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            Text {
                objectName: "sharedAppAddress"
                width: parent.width
                text: sheet.address
                elide: Text.ElideRight
                font { family: Theme.controls.fontFamily; pixelSize: 13 }
                color: Theme.tokens.colors.text03
            }
        }
    }
    AppFilledButton {
        objectName: "sharedAppShareLink"
        x: 16
        width: sheet.width - 32
        label: Tr.shareAppLink
        pressHandler: function() { if (sheet.onShareLink) sheet.onShareLink() }
    }
    Rectangle { width: sheet.width; height: 1; color: Theme.tokens.colors.border01 }
    Grid {
        objectName: "sharedAppTargets"
        x: 16
        columns: sheet.columns
        columnSpacing: (sheet.width - 32 - sheet.columns * 62) / (sheet.columns - 1)
        rowSpacing: 16
        Repeater {
            model: sheet.targets
            delegate: ShareTargetTile {
                required property var modelData
                required property int index
                objectName: "sharedAppTarget_" + index
                label: modelData.label
                picture: modelData.picture
                onTapped: if (modelData.action) modelData.action()
            }
        }
    }
}
