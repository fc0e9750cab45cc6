// The role colour row of a role form, bound to "color" (32-bit ARGB; absent is white): a swatch drawn
// opaque, the "#RRGGBB" code and a chevron. With a title (role editing) the swatch is a 24-point rounded
// square; without (the wizard) a 32-point circle. A tap opens the preset sheet; a colour that comes back is
// written into the field.
import QtQuick
import Korvella.Design
import Korvella.PowerForm
import Korvella.Components
import Korvella.Roles

PowerFormItem {
    id: field
    objectName: "roleColorField"
    property string title: ""
    name: "color"
    implicitHeight: 52
    readonly property string code: RoleColors.label(field.value)
    readonly property color swatch: RoleColors.opaque(field.value)

    ListItem {
        width: field.width
        rounded: false
        title: field.title
        leading: field.title.length > 0 ? null : circle
        trailing: Component {
            Row {
                spacing: 8
                Rectangle {
                    visible: field.title.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24; height: 24; radius: 4
                    color: field.swatch
                    border { width: 1; color: Theme.tokens.colors.fill03 }
                }
                Text {
                    objectName: "roleColorCode"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: field.title.length > 0
                    text: field.code
                    font { family: Theme.controls.fontFamily; pixelSize: 12; weight: Font.Medium }
                    color: Theme.tokens.colors.text02
                }
                Item { width: field.title.length > 0 ? 16 : 0; height: 1 }
                ListItemChevron { anchors.verticalCenter: parent.verticalCenter }
            }
        }
        tapHandler: function() { field.pick() }
    }
    Component {
        id: circle
        Row {
            spacing: 8
            Rectangle {
                width: 32; height: 32; radius: 16
                color: field.swatch
                border { width: 1; color: Theme.tokens.colors.fill03 }
            }
            Text {
                objectName: "roleColorCode"
                anchors.verticalCenter: parent.verticalCenter
                text: field.code
                font { family: Theme.controls.fontFamily; pixelSize: 12; weight: Font.Medium }
                color: Theme.tokens.colors.text02
            }
        }
    }

    function pick() {
        const sheet = ColorSheets.presets(field.swatch)
        sheet.finished.connect(function(picked) { if (picked !== undefined) field.didChange(picked) })
    }
}
