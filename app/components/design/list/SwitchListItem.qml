// A row with a switch. With `name` the switch shows and sets that boolean field of the enclosing form;
// otherwise it shows `value` and reports flips to `changeHandler`.
import QtQuick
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
        // Placed by the row itself rather than through its trailing Loader: a settings page has many.
        trailingReserve: toggle.width
        trailingReserveHeight: toggle.height
        DesignSwitch {
            id: toggle
            readonly property bool interactive: !row.resolvedDisabled && typeof row.report === "function"
            objectName: "switch"
            x: row.width - row.spacer - width
            anchors.verticalCenter: parent.verticalCenter
            checked: row.on
            enabled: interactive
            opacity: row.resolvedDisabled ? 0.5 : 1
            onClicked: if (interactive) row.report(!row.on)
        }
    }
}
