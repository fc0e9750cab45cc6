// The trailing actions of an app bar, 8 apart.
import QtQuick
import Korvella.Design

Row {
    id: root
    property list<AppBarAction> actions
    spacing: 8

    Repeater {
        model: root.actions
        Loader {
            required property var modelData
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            sourceComponent: modelData.kind === "icon" ? iconAction
                           : modelData.kind === "text" ? textAction
                           : modelData.kind === "custom" ? modelData.custom : null
            property var action: modelData
        }
    }

    Component {
        id: iconAction
        AppIconButton3 {
            objectName: "appBarIcon"
            variant: ButtonStyle.IconButtonVariant.Standard
            size: ButtonStyle.ButtonSize.Small
            glyph: parent.action.glyph
            pressHandler: parent.action.tapHandler
        }
    }
    Component {
        id: textAction
        AppLinkButton {
            objectName: "appBarText"
            size: ButtonStyle.ButtonSize.Medium
            label: parent.action.text
            pressHandler: parent.action.tapHandler
        }
    }
}
