// A row with a switch. With `name` the switch shows and sets that boolean field of the enclosing form;
// otherwise it shows `value` and reports flips to `changeHandler`.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.PowerForm
import Korvella.Components

Item {
    id: root
    property string title: ""
    property string subtitle: ""
    property int maxLines: 0
    property var value: false
    property var changeHandler: null
    property string name: ""
    property var disabled: undefined
    property int leadingIcon: 0
    property bool defaultHeight: true

    implicitWidth: loader.item ? loader.item.implicitWidth : 0
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    Loader {
        id: loader
        width: root.width
        sourceComponent: root.name.length > 0 ? bound : plain
    }
    Component {
        id: plain
        SwitchRow { on: root.value === true; report: root.changeHandler }
    }
    Component {
        id: bound
        PowerFormItem {
            id: item
            name: root.name
            SwitchRow {
                width: item.width
                on: item.value === true
                report: function(v) { item.didChange(v) }
            }
        }
    }

    component SwitchRow: ListItem {
        id: row
        property bool on: false
        property var report: null
        title: root.title
        subtitle: root.subtitle
        subtitleMaxLines: root.defaultHeight ? 2 : root.maxLines
        subtitleElide: root.defaultHeight
        leadingIcon: root.leadingIcon
        defaultHeight: root.defaultHeight
        disabled: root.disabled
        rounded: false
        selected: false
        trailing: Component {
            T.Switch {
                id: control
                objectName: "switch"
                readonly property bool interactive: !row.resolvedDisabled && typeof row.report === "function"
                readonly property bool large: FormRules.mobileBrowser
                checked: row.on
                checkable: false
                enabled: interactive
                hoverEnabled: true
                opacity: row.resolvedDisabled ? 0.5 : 1
                focusPolicy: Qt.NoFocus
                implicitWidth: large ? 56 : 44
                implicitHeight: large ? 32 : 25
                onClicked: if (interactive) row.report(!row.on)
                indicator: Rectangle {
                    objectName: "switchTrack"
                    width: control.width
                    height: control.height
                    radius: height / 2
                    color: control.checked ? Theme.tokens.colors.schemesPrimary
                                           : Theme.tokens.colors.schemesSurfaceContainerHighest
                    Rectangle {
                        objectName: "switchThumb"
                        readonly property real side: control.checked ? parent.height - 6 : parent.height - 10
                        width: side
                        height: side
                        radius: side / 2
                        anchors.verticalCenter: parent.verticalCenter
                        x: control.checked ? parent.width - side - 3 : 5
                        color: Theme.tokens.colors[FormRules.switchThumb(control.hovered, control.visualFocus, control.checked)]
                        Behavior on x { NumberAnimation { duration: 120 } }
                    }
                }
                contentItem: Item {}
            }
        }
    }
}
