// The theme mode of the whole application. In the landscape layout a row of three picture tiles without a
// frame of its own (the desktop dialog's appearance panel puts it under its heading); elsewhere a page with a
// list of three choices.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

Item {
    id: root
    objectName: "changeThemePage"
    // The desktop dialog gives it the whole content's width; the tiles keep their own size.
    property bool portrait: ThemeModeStore.portraitLayout()
    // Set by the desktop settings dialog, which shows the tiles under the panel's heading; the tiles fit, so
    // the dialog has nothing to scroll.
    property var dialogModel: null
    property Item primaryScroll: null
    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight

    Loader {
        id: loader
        width: root.width
        height: root.portrait ? root.height : implicitHeight
        sourceComponent: root.portrait ? portraitLayout : landscapeLayout
    }

    Component {
        id: portraitLayout
        SettingsScaffold {
            objectName: "changeThemePortrait"
            title: Tr.apsAppearance
            RadioGroup {
                width: parent.width
                groupValue: ThemeModeStore.mode
                changeHandler: function(mode) { ThemeModeStore.mode = mode }
                FormSection {
                    RadioListItem { objectName: "themeSystemRow"; value: ThemeModeStore.System; title: Tr.apsFollowSystem }
                    RadioListItem { objectName: "themeLightRow"; value: ThemeModeStore.Light; title: Tr.apsLightMode }
                    RadioListItem { objectName: "themeDarkRow"; value: ThemeModeStore.Dark; title: Tr.apsDarkMode }
                }
            }
        }
    }

    Component {
        id: landscapeLayout
        Column {
            x: root.dialogModel ? 32 : 0
            y: root.dialogModel ? 20 : 0
            spacing: 32
            Text {
                objectName: "settingsHeading"
                visible: root.dialogModel !== null
                text: Tr.apsAppearance
                textFormat: Text.PlainText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            Row {
                objectName: "changeThemeTiles"
                spacing: 16
                ThemeTile { objectName: "themeLightTile"; mode: ThemeModeStore.Light; label: Tr.apsLightMode }
                ThemeTile { objectName: "themeDarkTile"; mode: ThemeModeStore.Dark; label: Tr.apsDarkMode }
                ThemeTile { objectName: "themeSystemTile"; mode: ThemeModeStore.System; label: Tr.apsFollowSystem }
            }
        }
    }

    component ThemeTile: Item {
        id: tile
        property int mode: 0
        property string label
        readonly property bool selected: ThemeModeStore.mode === mode
        readonly property var colors: Theme.tokens.colors
        readonly property bool swatchDark: mode === ThemeModeStore.Dark
                                            || (mode === ThemeModeStore.System && ThemeModeStore.platformDark)
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight
        Column {
            id: column
            spacing: 8
            Rectangle {
                objectName: "swatch"
                width: 100
                height: 75
                radius: 8
                color: tile.swatchDark ? tile.colors.achromaticColorsGray01 : "white"
                border.width: tile.selected ? 3 : 1
                border.color: tile.selected ? tile.colors.primary03 : tile.colors.border05
                Text {
                    objectName: "systemIcon"
                    visible: tile.mode === ThemeModeStore.System
                    anchors.centerIn: parent
                    text: "◐"
                    font.pixelSize: 24
                    color: ThemeModeStore.platformDark ? tile.colors.icon05 : tile.colors.icon03
                }
                Rectangle {
                    objectName: "checkIcon"
                    visible: tile.selected
                    width: 20; height: 20; radius: 10
                    anchors { top: parent.top; right: parent.right; topMargin: 4; rightMargin: 4 }
                    color: tile.colors.primary03
                    Text {
                        anchors.centerIn: parent
                        text: "✓"
                        color: "white"
                        font.pixelSize: 13
                        font.bold: true
                    }
                }
            }
            Text {
                text: tile.label
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: tile.colors.text02
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: ThemeModeStore.mode = tile.mode
        }
    }
}
