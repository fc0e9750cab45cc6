// The experimental switches; each row follows the stored switch map.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Developer

Item {
    id: page
    objectName: "experimentalFeaturesPage"
    implicitWidth: 600
    implicitHeight: 320

    ExperimentalFeaturesModel { id: features }

    Text {
        id: title
        text: "Experimental Features"
        font.family: Theme.controls.fontFamily
        font.pixelSize: 20
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    FormSection {
        anchors { top: title.bottom; left: parent.left; right: parent.right; topMargin: 8 }
        SwitchListItem {
            objectName: "switch_highlightMentionMe"
            title: "Highlight Mentions"
            subtitle: "Highlight mentions of you in the message list"
            value: features.highlightMentionMe
            changeHandler: v => features.toggle("highlightMentionMe", v)
        }
        SwitchListItem {
            objectName: "switch_debugDock"
            title: "Debug Dock"
            subtitle: "Show the debug dock on the page"
            value: features.debugDock
            changeHandler: v => features.toggle("debugDock", v)
        }
    }
}
